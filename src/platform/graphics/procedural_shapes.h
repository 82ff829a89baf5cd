#pragma once
// The procedural pictures of "shape:" sprites and their anti-aliased rasterizers. Every edge is
// drawn by coverage from a signed distance with a one-pixel feather. A shape is rendered to
// fill the picture it is asked for, at any size, so it stays sharp at the size it is drawn.
//
// Shapes and their options (besides w and h, the sprite's own pixel size). Colours are
// #RRGGBB or #RRGGBBAA. Lengths given in options are in the sprite's pixels (multiplied by
// the render's length scale); lengths left out are the stated fractions of the picture.
// Single-colour shapes default to white, so that the colour of the Image or SpriteRenderer
// tints them.
//   rect            color
//   rounded_panel   color, radius (18% of the smaller side), border (0), border_color (white)
//   circle          color (an ellipse filling the picture)
//   ring            color, thickness (15% of the smaller side)
//   arc_band        color, start and end (degrees counter-clockwise from 3 o'clock, default 0
//                   and 270; the band runs counter-clockwise from start to end, all round
//                   when they are equal), thickness (15%), radius of the band's centre line
//                   (default: the band touches the picture's edge); round caps. For tracing
//                   stroke outlines.
//   star            color, points (5), inner (0.5: inner radius over outer radius)
//   hand            color (skin, #FFD3A8), outline (#8A5634), sleeve (#5B8DEF): a cartoon hand
//                   pointing up with its index finger
//   counting_hand   fingers (0 to 5; 5), side (right or left; right), color, outline, sleeve: the
//                   back of an open hand with that many fingers raised (thumb last)
//   balloon_string  color, thickness (3): a wavy string hanging from the top centre
//   cloud           color
//   heart           color
//   check           color, thickness (13% of the smaller side)
//   cross           color, thickness (13% of the smaller side)
//   arrow           color, direction (right, left, up or down; right): fills the picture
//   gradient        top (#6EC6FF), bottom (#E3F6FF): a vertical gradient for backgrounds
//   car_body, wheel, house_roof, house_window, house_door, rocket_body, rocket_fin (side: left or
//                   right; left), porthole, flame: the parts of a car, a house and a rocket, in
//                   their own colours; color changes the main one
//   vase            color (#3A86FF): a round vase with a lighter band
//   silhouette      of (the key of another sprite without options, e.g. emoji:1F34E), color
//                   (#000000): that sprite's picture in one colour. It needs the other picture,
//                   so the backend renders it with RenderSilhouette.
//   count           of (the key of another sprite without options, e.g. emoji:1F34E), n (0 to
//                   100): n of that sprite in groups of ten (see counted_group.h), drawn by
//                   the backend like a silhouette.
// Star, hand, counting_hand, cloud, heart, check, cross and the parts keep their proportions, centred
// in the picture;
// the others stretch with it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/graphics/sprite.h"

namespace pw {

// RGBA8 pixels with straight (not premultiplied) alpha, rows from the top. Fully transparent
// pixels beside drawn ones carry the colour of their neighbours, so that linear filtering
// adds no dark fringe.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool IsKnownShape(std::string_view name);

// The colour of a sprite that is that one colour out to its edges (a rect), so that it can be
// drawn without a picture; none for any other sprite, and for a malformed colour (rendering
// the picture reports it).
std::optional<Color> SolidColor(const Sprite& sprite);
// The width a sprite's picture needs to look the same drawn stretched to `width` pixels: a
// gradient changes down its height only, so a few columns serve any width.
int RenderedWidth(const Sprite& sprite, int width);

// The sprite's picture at its own pixel size. Throws std::invalid_argument for a malformed
// option value. Returns an empty image for a silhouette or a count.
RgbaImage RenderShape(const Sprite& sprite);
// The shape rendered to fill width x height pixels, the lengths of its options (radius,
// border, thickness) multiplied by lengthScale.
RgbaImage RenderShape(const Sprite& sprite, int width, int height, float lengthScale);

// The picture's alpha in one colour.
RgbaImage RenderSilhouette(const RgbaImage& source, Color color);

// Parses #RRGGBB or #RRGGBBAA (the '#' may be left out); throws std::invalid_argument.
Color ParseHexColor(std::string_view text);

// Gives fully transparent pixels the mean colour of their drawn neighbours (see RgbaImage).
void BleedEdgeColors(RgbaImage& image);

}  // namespace pw
