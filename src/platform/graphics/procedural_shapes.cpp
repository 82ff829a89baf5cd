/*
 * Draws named vector shapes into RGBA pictures, and also provides solid and silhouette pictures,
 * hex colour parsing and edge colour bleeding. RenderShape looks the sprite's name up in the shape
 * table, makes a blank Raster, and hands it with an Options reader to that shape's painter. A
 * painter describes its parts as signed distances, usually in a small design box that Fit maps
 * onto the picture, and Raster turns those distances into feathered pixels. Parts are painted back
 * to front, so their order in a painter matters. Pixels are stored with straight alpha, and Finish
 * gives transparent pixels beside drawn ones a matching colour before the picture leaves.
 */
#include "platform/graphics/procedural_shapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pw {
namespace {

constexpr float kPi = 3.14159265358979f;

// ---- signed distances (negative inside), in whatever units their arguments are ----

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Circle(Vec2 p, Vec2 c, float r) { return Length(p - c) - r; }

// Projects p onto the line through a and b and clamps the projection to the stretch between them.
// The floor on the divisor covers a == b, where the result is the distance to that one point.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(Vec2::Dot(pa, ba) / std::max(Vec2::Dot(ba, ba), 1e-12f), 0.f, 1.f);
  return Length(pa - ba * h);
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) { return Segment(p, a, b) - r; }

// The radius is cut to the smaller half side, so half sizes of 10 and 4 with r = 6 give corners of
// 4. The first term measures outside the box shrunk by r, the second inside it, and subtracting r
// grows it back with round corners.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
  r = std::min({r, half.x, half.y});
  float qx = std::fabs(p.x - centre.x) - half.x + r, qy = std::fabs(p.y - centre.y) - half.y + r;
  return Length({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - r;
}

// A first-order estimate, exact on the boundary, which is all the feather needs.
float Ellipse(Vec2 p, Vec2 c, Vec2 r) {
  Vec2 d = p - c;
  // For a circle of radius R at distance d, k0 is d/R and k1 is d/R², so the result reduces to
  // exactly d - R. Both radii must be above zero.
  float k0 = Length({d.x / r.x, d.y / r.y});
  float k1 = Length({d.x / (r.x * r.x), d.y / (r.y * r.y)});
  // At the centre k1 is zero and the quotient has no value, so the depth there is taken as the
  // smaller radius.
  if (k1 < 1e-9f) return -std::min(r.x, r.y);
  return k0 * (k0 - 1) / k1;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The list must not
// be empty and neighbouring points must differ, because each edge's squared length is a divisor.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(Vec2::Dot(w, e) / Vec2::Dot(e, e), 0.f, 1.f);
    d = std::min(d, Vec2::Dot(b, b));
    // The sign flips for each edge that a ray from p crosses, so an odd number of crossings means
    // inside. The half-open test on y counts a corner shared by two edges once, and the points may
    // run in either direction.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// The classic heart: tip at the origin, y up, about 1.21 wide and 1.10 high.
float Heart(Vec2 p) {
  // The shape is symmetric, so only the right half is worked out. Above the line x + y = 1 the
  // edge is the lobe's circle round (0.25, 0.75); below it the nearest edge point is either the
  // notch at (0, 1) or a point on the diagonal x = y, which also decides the sign.
  p.x = std::fabs(p.x);
  if (p.y + p.x > 1) return Length(p - Vec2{0.25f, 0.75f}) - std::sqrt(2.f) / 4;
  float m = std::max(p.x + p.y, 0.f) * 0.5f;
  float d = std::min(Vec2::Dot(p - Vec2{0, 1}, p - Vec2{0, 1}), Vec2::Dot(p - Vec2{m, m}, p - Vec2{m, m}));
  return std::sqrt(d) * (p.x - p.y > 0 ? 1.f : -1.f);
}

// With fewer than two points the result stays huge, so nothing gets painted.
float PolylineDistance(Vec2 p, const std::vector<Vec2>& points) {
  float d = 1e30f;
  for (size_t i = 1; i < points.size(); ++i) d = std::min(d, Segment(p, points[i - 1], points[i]));
  return d;
}

// ---- the raster: the picture's pixels, painted over with feathered coverage ----

// A colour premultiplied by its alpha and a coverage.
struct Premul {
  // The colour channels already include a, so adding two of these mixes them correctly; dividing
  // by a gives the straight colour back.
  float r = 0, g = 0, b = 0, a = 0;
};

Premul Premultiply(Color c, float coverage) {
  float a = c.a * coverage;
  return {c.r * a, c.g * a, c.b * a, a};
}

// Adding a half rounds to nearest: 0.5 becomes 128. The clamp keeps small overshoots from the
// blending arithmetic from wrapping round.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

// Owns the picture while it is painted. Distances handed to it must be in pixels, since the
// feather and the tile test both compare them with pixel sizes.
class Raster {
 public:
  // The vector starts zeroed, so the picture begins fully transparent, which Over and PaintTiles
  // use as their sign of an untouched pixel.
  Raster(int w, int h) : image_{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)} {}
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Paints `fill` where `sdf` (pixels) is negative, with a one-pixel feather.
  template <class Sdf>
  void Paint(const Sdf& sdf, Color fill) {
    PaintTiles(sdf, 0, [&](Vec2 p, uint8_t* dst) { Over(dst, Premultiply(fill, Coverage(sdf(p)))); }, fill);
  }

  // Paints a shape filled with `fill` inside an outline `width` pixels wide; the two split
  // the coverage, so no seam shows between them.
  template <class Sdf>
  void PaintOutlined(const Sdf& sdf, Color fill, Color outline, float width) {
    // The width goes in as the inset so that tiles reaching into the outline are worked out pixel
    // by pixel; with 0, tiles deep in a broad outline would be filled with the inner colour.
    PaintTiles(
        sdf, width,
        [&](Vec2 p, uint8_t* dst) {
          float d = sdf(p);
          // The inner coverage is that of the same shape shrunk by the outline's width. With width
          // 3, d = -1 gives outer 1 and inner 0, all outline; d = -3 gives 1 and 0.5, half of
          // each.
          float outer = Coverage(d), inner = Coverage(d + width);
          Premul o = Premultiply(outline, outer - inner), f = Premultiply(fill, inner);
          Over(dst, {o.r + f.r, o.g + f.g, o.b + f.b, o.a + f.a});
        },
        fill);
  }

  // Rows take the colour the function gives for their vertical position 0..1 (top to bottom).
  template <class RowColor>
  void PaintRows(const RowColor& rowColor) {
    for (int y = 0; y < height(); ++y) {
      // Samples at row centres: a picture 4 high asks for 0.125, 0.375, 0.625 and 0.875, so
      // neither 0 nor 1 itself is reached.
      Premul c = Premultiply(rowColor((y + 0.5f) / height()), 1);
      for (int x = 0; x < width(); ++x) Over(Pixel(x, y), c);
    }
  }

  // Moves the picture out, so the raster must not be painted on afterwards.
  RgbaImage Finish() {
    BleedEdgeColors(image_);
    return std::move(image_);
  }

 private:
  // Falls from 1 at half a pixel inside to 0 at half a pixel outside; a pixel centre exactly on
  // the edge gets one half.
  static float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }
  uint8_t* Pixel(int x, int y) { return &image_.pixels[(static_cast<size_t>(y) * image_.width + x) * 4]; }
  // Composites a premultiplied colour over a straight pixel.
  static void Over(uint8_t* dst, Premul src) {
    // Leaves the pixel untouched, and guards the divisions by alpha below.
    if (src.a <= 0) return;
    // Nothing underneath shows in either case, so the source replaces the pixel. This also keeps a
    // faint feather pixel in the fill's own colour rather than mixing it with the black of an
    // empty one.
    if (dst[3] == 0 || src.a >= 1) {
      float straight = 1 / src.a;
      dst[0] = Byte(src.r * straight);
      dst[1] = Byte(src.g * straight);
      dst[2] = Byte(src.b * straight);
      dst[3] = Byte(src.a);
      return;
    }
    // da is the share of the old pixel that still shows. A source of alpha 0.5 over an opaque
    // pixel gives da = 0.5 and a = 1, an even mix that stays opaque.
    float da = dst[3] / 255.f * (1 - src.a), a = src.a + da;
    float straight = 1 / a;
    dst[0] = Byte((src.r + dst[0] / 255.f * da) * straight);
    dst[1] = Byte((src.g + dst[1] / 255.f * da) * straight);
    dst[2] = Byte((src.b + dst[2] / 255.f * da) * straight);
    dst[3] = Byte(a);
  }
  // Paints tile by tile: a tile whose centre lies far enough from the edge is wholly
  // outside (left alone) or wholly at least `inset` inside (painted `inside`); the others
  // go pixel by pixel. The margin allows for distances that are only estimates.
  template <class Sdf, class PerPixel>
  void PaintTiles(const Sdf& sdf, float inset, const PerPixel& perPixel, Color inside) {
    constexpr int kTile = 8;
    const Premul solid = Premultiply(inside, 1);
    // The fill as straight bytes, ready to copy without compositing.
    const uint8_t solidBytes[4] = {Byte(inside.r), Byte(inside.g), Byte(inside.b), Byte(inside.a)};
    for (int ty = 0; ty < height(); ty += kTile)
      for (int tx = 0; tx < width(); tx += kTile) {
        int x1 = std::min(tx + kTile, width()), y1 = std::min(ty + kTile, height());
        // A full 8 x 8 tile has a half diagonal of about 5.66, so the margin is about 12.3 pixels,
        // over twice the way to its farthest pixel. A distance function that overstates by more
        // than this slack would lose or flood whole tiles. Tiles cut off by the picture's edge use
        // their own smaller size.
        float margin = 2 * std::hypot((x1 - tx) / 2.f, (y1 - ty) / 2.f) + 1;
        float d = sdf(Vec2{(tx + x1) / 2.f, (ty + y1) / 2.f});
        if (d > margin) continue;
        bool deep = d + inset < -margin;
        for (int y = ty; y < y1; ++y)
          for (int x = tx; x < x1; ++x) {
            uint8_t* dst = Pixel(x, y);
            // Copying is right only where nothing lies underneath or the fill is opaque; a
            // translucent fill over earlier paint has to be blended.
            if (deep && (dst[3] == 0 || solidBytes[3] == 255))
              std::copy(solidBytes, solidBytes + 4, dst);
            else if (deep)
              Over(dst, solid);
            else
              perPixel(Vec2{x + 0.5f, y + 0.5f}, dst);
          }
      }
  }

  RgbaImage image_;
};

// Places a design drawn in a box of dw x dh units (y down) in the middle of the picture,
// as large as fits with a one-pixel margin.
struct Fit {
  // Pixels per design unit, the same in both directions, so a design keeps its proportions.
  float scale;
  Vec2 offset;
  Fit(const Raster& r, float dw, float dh) {
    float m = 1;
    // A picture 102 x 52 with a design of 1 x 0.5 gets scale 100 and offset (1, 1). The floor
    // keeps the scale positive in pictures too small for the margin, since ToDesign divides by it.
    scale = std::max(std::min((r.width() - 2 * m) / dw, (r.height() - 2 * m) / dh), 1e-3f);
    offset = {(r.width() - dw * scale) / 2, (r.height() - dh * scale) / 2};
  }
  Vec2 ToDesign(Vec2 pixel) const { return (pixel - offset) / scale; }
  // A distance in design units as a function of pixels, measured in pixels.
  template <class Sdf>
  auto InPixels(const Sdf& sdf) const {
    // Scaling the result back matters: Raster's feather would otherwise be one design unit wide
    // instead of one pixel. The function holds a pointer to this Fit, which must outlive it, but
    // its own copy of sdf.
    return [this, sdf](Vec2 p) { return sdf(ToDesign(p)) * scale; };
  }
};

// ---- options ----

// The sprite's options for a picture of a given size: explicit lengths are in the sprite's
// pixels, multiplied by the render's length scale; default lengths are fractions of the
// picture.
class Options {
 public:
  // Keeps a reference to the sprite, so it must not outlive it.
  Options(const Sprite& s, const Raster& r, float lengthScale)
      : sprite_(s), scale_(lengthScale), minSide_(static_cast<float>(std::min(r.width(), r.height()))) {}

  // Null when the option is not given; otherwise it points into the sprite's own options.
  const std::string* Find(const char* name) const {
    auto it = sprite_.options.find(name);
    return it == sprite_.options.end() ? nullptr : &it->second;
  }
  float Number(const char* name, float fallback) const {
    const std::string* v = Find(name);
    if (!v) return fallback;
    float out = 0;
    auto [end, err] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be a finite number: "5px", an empty text, "inf" and "nan" are refused,
    // so painters can compare the result without minding NaN.
    if (err != std::errc() || end != v->data() + v->size() || !std::isfinite(out)) Fail(name, *v, "is not a number");
    return out;
  }
  // In pixels of the picture.
  float Length(const char* name, float fallbackPixels) const {
    // The fallback is already in picture pixels and is returned unscaled, while a given length is
    // multiplied: "4" at a length scale of 2 means 8 pixels.
    if (!Find(name)) return fallbackPixels;
    float v = Number(name, 0);
    if (v < 0) Fail(name, *Find(name), "is negative");
    return v * scale_;
  }
  Color Colour(const char* name, Color fallback) const {
    const std::string* v = Find(name);
    if (!v) return fallback;
    try {
      return ParseHexColor(*v);
    } catch (const std::invalid_argument&) {
      // Replaces the parser's message with one that names the shape and the option. Fail does not
      // return, so no path runs off the end of the function.
      Fail(name, *v, "is not a colour #RRGGBB or #RRGGBBAA");
    }
  }
  // Accepts whatever text is given; painters that know a fixed set of words check it themselves.
  std::string Word(const char* name, const char* fallback) const {
    const std::string* v = Find(name);
    return v ? *v : fallback;
  }
  // The smaller side of the picture in pixels.
  float minSide() const { return minSide_; }
  // For painters whose default length is in sprite pixels, since Length does not scale its
  // fallback.
  float scale() const { return scale_; }
  [[noreturn]] void Fail(const char* name, const std::string& value, const char* why) const {
    throw std::invalid_argument("shape " + sprite_.name + ": option " + name + " '" + value + "' " + why);
  }

 private:
  const Sprite& sprite_;
  float scale_, minSide_;
};

constexpr Color kWhite{1, 1, 1, 1};

Vec2 Centre(const Raster& r) { return {r.width() / 2.f, r.height() / 2.f}; }

// ---- the shapes ----

using ShapePainter = void (*)(Raster&, const Options&);

void PaintRect(Raster& r, const Options& o) {
  // The centre doubles as the half size, so the box meets the picture's edges. Border pixel
  // centres lie half a pixel inside and get full coverage, leaving no feathered rim.
  Vec2 c = Centre(r);
  r.Paint([c](Vec2 p) { return RoundBox(p, c, c, 0); }, o.Colour("color", kWhite));
}

void PaintRoundedPanel(Raster& r, const Options& o) {
  Vec2 c = Centre(r);
  float radius = o.Length("radius", 0.18f * o.minSide());
  float border = o.Length("border", 0);
  auto box = [c, radius](Vec2 p) { return RoundBox(p, c, c, radius); };
  Color fill = o.Colour("color", kWhite);
  // The border is taken from the inside of the panel, so its outer size is the same with or
  // without one.
  if (border > 0)
    r.PaintOutlined(box, fill, o.Colour("border_color", kWhite), border);
  else
    r.Paint(box, fill);
}

// One pixel is left free on each side for the feather. The floor of 0.5 keeps Ellipse from
// dividing by zero in tiny pictures.
Vec2 EllipseRadii(const Raster& r) { return {std::max(r.width() / 2.f - 1, 0.5f), std::max(r.height() / 2.f - 1, 0.5f)}; }

void PaintCircle(Raster& r, const Options& o) {
  Vec2 c = Centre(r), radii = EllipseRadii(r);
  r.Paint([c, radii](Vec2 p) { return Ellipse(p, c, radii); }, o.Colour("color", kWhite));
}

void PaintRing(Raster& r, const Options& o) {
  Vec2 c = Centre(r), radii = EllipseRadii(r);
  float t = std::min(o.Length("thickness", 0.15f * o.minSide()), std::min(radii.x, radii.y) * 2);
  // The ellipse along the middle of the band, whose distance without its sign, less half the
  // thickness, gives the ring. In a 100 x 100 picture the radii are 49 and the default thickness
  // 15, so the middle is at 41.5 and the band runs from 34 to 49.
  Vec2 mid{radii.x - t / 2, radii.y - t / 2};
  r.Paint([c, mid, t](Vec2 p) { return std::fabs(Ellipse(p, c, mid)) - t / 2; }, o.Colour("color", kWhite));
}

void PaintArcBand(Raster& r, const Options& o) {
  Vec2 c = Centre(r);
  float t = o.Length("thickness", 0.15f * o.minSide());
  // The default radius leaves one pixel between the band's outer edge and the nearer side of the
  // picture.
  float radius = o.Length("radius", std::max(o.minSide() / 2 - t / 2 - 1, 0.f));
  float start = o.Number("start", 0), end = o.Number("end", 270);
  // Angles are in degrees, counterclockwise from the right. The sweep ends up above 0 and at most
  // 360: from 300 to 30 is -270, which becomes 90, and equal angles give a full ring.
  float sweep = std::fmod(end - start, 360.f);
  if (sweep <= 0) sweep += 360;
  // Without this, a span of 450 would be reduced to an arc of 90 instead of closing the ring.
  if (end - start >= 360) sweep = 360;
  auto pointAt = [c, radius](float deg) {
    return c + Vec2{std::cos(deg * kDegToRad), -std::sin(deg * kDegToRad)} * radius;
  };
  Vec2 a = pointAt(start), b = pointAt(start + sweep);
  r.Paint(
      [=](Vec2 p) {
        Vec2 d = p - c;
        // Measured from the start angle and wrapped to run upward from 0, so one comparison with
        // the sweep tells whether p lies beside the arc. The y is negated because pictures count
        // it downward.
        float angle = std::atan2(-d.y, d.x) / kDegToRad - start;
        angle = std::fmod(angle, 360.f);
        if (angle < 0) angle += 360;
        // Beyond the ends the nearest part of the arc is an end point, which gives the band round
        // caps.
        float dist = angle <= sweep ? std::fabs(Length(d) - radius) : std::min(Length(p - a), Length(p - b));
        return dist - t / 2;
      },
      o.Colour("color", kWhite));
}

void PaintStar(Raster& r, const Options& o) {
  float pointsValue = o.Number("points", 5);
  // Checked before the fraction is dropped: 5.7 draws five points, while 64.5 is refused.
  if (pointsValue < 3 || pointsValue > 64) o.Fail("points", std::to_string(pointsValue), "is not between 3 and 64");
  int points = static_cast<int>(pointsValue);
  float inner = o.Number("inner", 0.5f);
  if (inner <= 0 || inner > 1) o.Fail("inner", std::to_string(inner), "is not in (0, 1]");
  std::vector<Vec2> v;
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (int k = 0; k < 2 * points; ++k) {
    // Starts at the top, as y runs down, and alternates outer and inner corners: five points make
    // ten corners, 36 degrees apart.
    float angle = (-90.f + k * 180.f / points) * kDegToRad, rad = k % 2 ? inner : 1.f;
    Vec2 q{std::cos(angle) * rad, std::sin(angle) * rad};
    v.push_back(q);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  // Moves the bounding box to the origin, where Fit expects a design. A five-pointed star is not
  // centred in its circle, so fitting the measured box rather than the circle lets it fill the
  // picture.
  for (Vec2& q : v) q = q - lo;
  Fit fit(r, hi.x - lo.x, hi.y - lo.y);
  r.Paint(fit.InPixels([&v](Vec2 q) { return Polygon(q, v); }), o.Colour("color", kWhite));
}

// The back of an open hand, fingers up, as a child sees its own hand, with `fingers` of them
// raised (0 to 5, the thumb last): the right hand has its thumb on the left of the picture.
void PaintCountingHand(Raster& r, const Options& o) {
  Fit fit(r, 1, 1);
  float raisedValue = o.Number("fingers", 5);
  // Checked before conversion, so 5.5 is refused while 2.5 raises two fingers.
  if (raisedValue < 0 || raisedValue > 5) o.Fail("fingers", std::to_string(raisedValue), "is not between 0 and 5");
  int raised = static_cast<int>(raisedValue);
  std::string side = o.Word("side", "right");
  if (side != "right" && side != "left") o.Fail("side", side, "is not right or left");
  float flip = side == "left" ? -1.f : 1.f;
  // The point looked up is mirrored about x = 0.5, so the finger, palm and cuff coordinates are
  // written once, for the right hand.
  auto mirror = [flip](Vec2 q) { return Vec2{0.5f + (q.x - 0.5f) * flip, q.y}; };
  Color skin = o.Colour("color", ParseHexColor("#FFD3A8"));
  Color outline = o.Colour("outline", ParseHexColor("#8A5634"));
  Color sleeve = o.Colour("sleeve", ParseHexColor("#5B8DEF"));
  // At least a pixel, so that the outline does not fade away in small pictures.
  float line = std::max(0.03f * fit.scale, 1.f);
  auto part = [&](auto sdf, Color fill) {
    r.PaintOutlined(fit.InPixels([sdf, mirror](Vec2 q) { return sdf(mirror(q)); }), fill, outline, line);
  };
  // Index, middle, ring and little finger, then the thumb: base, raised tip, folded tip.
  struct Finger { Vec2 base, up, down; float radius; };
  // The array's order is the order of raising: 1 raises the index finger alone, 4 leaves only the
  // thumb folded. Reordering it changes which fingers a count shows.
  const Finger kFingers[5] = {
      {{0.40f, 0.50f}, {0.37f, 0.17f}, {0.40f, 0.43f}, 0.066f},
      {{0.53f, 0.49f}, {0.53f, 0.11f}, {0.53f, 0.42f}, 0.068f},
      {{0.65f, 0.50f}, {0.68f, 0.17f}, {0.65f, 0.43f}, 0.064f},
      {{0.75f, 0.55f}, {0.82f, 0.29f}, {0.75f, 0.48f}, 0.056f},
      {{0.34f, 0.68f}, {0.15f, 0.47f}, {0.42f, 0.60f}, 0.066f},
  };
  // The folded ones first, so that the palm covers their roots and raised fingers lie on top.
  for (int i = 0; i < 5; ++i) {
    if (i < raised) continue;
    const Finger& f = kFingers[i];
    part([f](Vec2 q) { return Capsule(q, f.base, f.down, f.radius); }, skin);
  }
  part([](Vec2 q) { return RoundBox(q, {0.57f, 0.65f}, {0.23f, 0.19f}, 0.13f); }, skin);  // palm
  // Painted after the palm, so each raised finger's outlined root shows on it.
  for (int i = 0; i < raised; ++i) {
    const Finger& f = kFingers[i];
    part([f](Vec2 q) { return Capsule(q, f.base, f.up, f.radius); }, skin);
  }
  part([](Vec2 q) { return RoundBox(q, {0.57f, 0.91f}, {0.19f, 0.07f}, 0.04f); }, sleeve);  // cuff
}

void PaintHand(Raster& r, const Options& o) {
  Fit fit(r, 1, 1);
  Color skin = o.Colour("color", ParseHexColor("#FFD3A8"));
  Color outline = o.Colour("outline", ParseHexColor("#8A5634"));
  Color sleeve = o.Colour("sleeve", ParseHexColor("#5B8DEF"));
  float line = std::max(0.035f * fit.scale, 1.f);
  auto part = [&](auto sdf, Color fill) { r.PaintOutlined(fit.InPixels(sdf), fill, outline, line); };
  auto crease = [&](Vec2 a, Vec2 b) {
    // The outline's width is in pixels but the capsule's radius is in design units, hence the
    // division by the scale; the creases then match the outlines.
    r.Paint(fit.InPixels([a, b, half = line / fit.scale / 2](Vec2 q) { return Capsule(q, a, b, half); }), outline);
  };
  part([](Vec2 q) { return RoundBox(q, {0.53f, 0.66f}, {0.24f, 0.2f}, 0.14f); }, skin);    // fist
  part([](Vec2 q) { return Capsule(q, {0.39f, 0.13f}, {0.39f, 0.56f}, 0.088f); }, skin);   // index finger
  crease({0.55f, 0.585f}, {0.74f, 0.585f});                                                  // curled fingers
  crease({0.55f, 0.70f}, {0.75f, 0.70f});
  // Comes after the creases because it covers the left end of the lower one.
  part([](Vec2 q) { return Capsule(q, {0.31f, 0.79f}, {0.56f, 0.72f}, 0.07f); }, skin);    // thumb
  part([](Vec2 q) { return RoundBox(q, {0.54f, 0.905f}, {0.2f, 0.065f}, 0.04f); }, sleeve); // cuff
}

void PaintBalloonString(Raster& r, const Options& o) {
  // The default is three sprite pixels and is scaled here, since Length returns its fallback as it
  // is.
  float t = o.Length("thickness", 3 * o.scale());
  // Uses four fifths of the room beside the centre line, and none when the picture is too narrow,
  // which leaves a straight string.
  float amplitude = std::max(r.width() / 2.f - t - 1, 0.f) * 0.8f;
  std::vector<Vec2> path;
  constexpr int kSteps = 40;
  for (int i = 0; i <= kSteps; ++i) {
    float u = static_cast<float>(i) / kSteps;
    float y = t / 2 + 0.5f + u * (r.height() - t - 1);
    // The swing grows with u, so the string leaves the top centre without a sideways jump and
    // sways more towards its end. 2.5 pi is one and a quarter waves, which ends it at its full
    // swing to the right.
    path.push_back({r.width() / 2.f + amplitude * u * std::sin(u * 2.5f * kPi), y});
  }
  r.Paint([&path, t](Vec2 p) { return PolylineDistance(p, path) - t / 2; }, o.Colour("color", kWhite));
}

void PaintCloud(Raster& r, const Options& o) {
  Fit fit(r, 1, 0.62f);
  auto cloud = [](Vec2 q) {
    // Taking the smallest distance joins the base and the three puffs into one outline, so a
    // translucent colour shows no overlaps.
    float d = RoundBox(q, {0.5f, 0.47f}, {0.42f, 0.13f}, 0.13f);
    d = std::min(d, Circle(q, {0.28f, 0.40f}, 0.18f));
    d = std::min(d, Circle(q, {0.50f, 0.28f}, 0.24f));
    return std::min(d, Circle(q, {0.72f, 0.40f}, 0.17f));
  };
  r.Paint(fit.InPixels(cloud), o.Colour("color", kWhite));
}

void PaintHeart(Raster& r, const Options& o) {
  // Heart's lobe circles have radius sqrt(2)/4, about 0.35355, round (0.25, 0.75); adding it to
  // each coordinate gives the half width and the height.
  constexpr float kHalfWidth = 0.25f + 0.35356f, kHeight = 0.75f + 0.35356f;
  Fit fit(r, 2 * kHalfWidth, kHeight);
  // Turns y upward and puts the tip at the bottom centre of the box, as Heart expects.
  r.Paint(fit.InPixels([](Vec2 q) { return Heart({q.x - kHalfWidth, kHeight - q.y}); }), o.Colour("color", kWhite));
}

// Strokes through design points in a unit box, as thick as the option says.
void PaintStrokes(Raster& r, const Options& o, const std::vector<std::vector<Vec2>>& lines) {
  Fit fit(r, 1, 1);
  // Halved to a radius and divided by the scale, because the distance is taken in design units
  // while the option is in pixels.
  float half = o.Length("thickness", 0.13f * o.minSide()) / 2 / fit.scale;
  r.Paint(fit.InPixels([&lines, half](Vec2 q) {
            float d = 1e30f;
            for (const auto& line : lines) d = std::min(d, PolylineDistance(q, line));
            return d - half;
          }),
          o.Colour("color", kWhite));
}

void PaintCheck(Raster& r, const Options& o) {
  PaintStrokes(r, o, {{{0.16f, 0.55f}, {0.40f, 0.79f}, {0.84f, 0.25f}}});
}

void PaintCross(Raster& r, const Options& o) {
  PaintStrokes(r, o, {{{0.2f, 0.2f}, {0.8f, 0.8f}}, {{0.8f, 0.2f}, {0.2f, 0.8f}}});
}

void PaintArrow(Raster& r, const Options& o) {
  std::string direction = o.Word("direction", "right");
  bool horizontal = direction == "right" || direction == "left";
  if (!horizontal && direction != "up" && direction != "down") o.Fail("direction", direction, "is not right, left, up or down");
  float along = static_cast<float>(horizontal ? r.width() : r.height());
  float across = static_cast<float>(horizontal ? r.height() : r.width());
  // The head takes up to half the length, but no more than nine tenths of the breadth, so a long
  // arrow gets a longer shaft rather than a stretched head. At 100 x 100 the head is 50 long and
  // the shaft's radius 18.
  float m = 1.5f, head = std::min(along * 0.5f, across * 0.9f), shaft = across * 0.18f;
  float base = along - m - head;
  std::vector<Vec2> tip{{base, m}, {along - m, across / 2}, {base, across - m}};
  // The shaft runs 30 percent into the head, so the two overlap and no gap shows where they meet.
  float endOfShaft = base + head * 0.3f;
  // Coordinates along the arrow (from tail to tip) and across it.
  auto local = [&](Vec2 p) -> Vec2 {
    // The arrow is designed pointing right. For "up", a pixel near the top gets a large first
    // coordinate and so falls near the tip.
    if (direction == "right") return p;
    if (direction == "left") return {along - p.x, p.y};
    if (direction == "down") return {p.y, p.x};
    return {along - p.y, p.x};
  };
  r.Paint(
      [&](Vec2 p) {
        Vec2 q = local(p);
        // Starting the capsule one radius past the margin puts its round tail exactly at the
        // margin.
        return std::min(Polygon(q, tip), Capsule(q, {m + shaft, across / 2}, {endOfShaft, across / 2}, shaft));
      },
      o.Colour("color", kWhite));
}

void PaintGradient(Raster& r, const Options& o) {
  Color top = o.Colour("top", ParseHexColor("#6EC6FF")), bottom = o.Colour("bottom", ParseHexColor("#E3F6FF"));
  // The colour depends on the row alone, which is what allows the table to give this shape a small
  // column count.
  r.PaintRows([top, bottom](float v) { return Color::Lerp(top, bottom, v); });
}

// ---- the parts of matching game 3's builds: a car, a house and a rocket, drawn in their own
// colours (the option `color` changes the main one), each keeping its proportions ----

// Paints `sdf` of a design in a dw x dh box (y down), fitted into the picture.
template <class Sdf>
void PaintPart(Raster& r, const Fit& fit, const Sdf& sdf, Color fill) {
  // Each part is blended separately, so a part painted later covers those before it.
  r.Paint(fit.InPixels(sdf), fill);
}

void PaintCarBody(Raster& r, const Options& o) {
  Fit fit(r, 1, 0.5f);
  auto arch = [](Vec2 q) { return std::min(Circle(q, {0.24f, 0.5f}, 0.12f), Circle(q, {0.76f, 0.5f}, 0.12f)); };
  std::vector<Vec2> cabin{{0.22f, 0.26f}, {0.33f, 0.03f}, {0.67f, 0.03f}, {0.8f, 0.26f}};
  auto body = [arch, cabin](Vec2 q) {
    float d = std::min(RoundBox(q, {0.5f, 0.36f}, {0.49f, 0.12f}, 0.07f), Polygon(q, cabin));
    // The larger of the body's distance and the negated arches cuts the arches out of the body,
    // leaving transparent gaps for separate wheels.
    return std::max(d, -arch(q));
  };
  PaintPart(r, fit, body, o.Colour("color", ParseHexColor("#E63946")));
  Color glass = ParseHexColor("#BDE0FE");
  for (std::vector<Vec2> pane : {std::vector<Vec2>{{0.29f, 0.24f}, {0.36f, 0.08f}, {0.48f, 0.08f}, {0.48f, 0.24f}},
                                 std::vector<Vec2>{{0.53f, 0.24f}, {0.53f, 0.08f}, {0.65f, 0.08f}, {0.74f, 0.24f}}})
    PaintPart(r, fit, [pane](Vec2 q) { return Polygon(q, pane); }, glass);
  PaintPart(r, fit, [](Vec2 q) { return RoundBox(q, {0.95f, 0.33f}, {0.03f, 0.025f}, 0.01f); }, ParseHexColor("#FFD60A"));
}

void PaintWheel(Raster& r, const Options& o) {
  Fit fit(r, 1, 1);
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.49f); }, o.Colour("color", ParseHexColor("#2B2D42")));
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.27f); }, ParseHexColor("#CED4DA"));
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.09f); }, ParseHexColor("#6C757D"));
}

void PaintHouseRoof(Raster& r, const Options& o) {
  Fit fit(r, 1, 0.55f);
  PaintPart(r, fit, [](Vec2 q) { return RoundBox(q, {0.76f, 0.16f}, {0.05f, 0.12f}, 0.01f); }, ParseHexColor("#6D4C41"));
  std::vector<Vec2> roof{{0.01f, 0.54f}, {0.5f, 0.01f}, {0.99f, 0.54f}};
  PaintPart(r, fit, [roof](Vec2 q) { return Polygon(q, roof); }, o.Colour("color", ParseHexColor("#C1121F")));
}

void PaintHouseWindow(Raster& r, const Options& o) {
  Fit fit(r, 1, 1);
  Color frame = o.Colour("color", ParseHexColor("#FFFFFF"));
  PaintPart(r, fit, [](Vec2 q) { return RoundBox(q, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.06f); }, frame);
  PaintPart(r, fit, [](Vec2 q) { return RoundBox(q, {0.5f, 0.5f}, {0.4f, 0.4f}, 0.03f); }, ParseHexColor("#8ECAE6"));
  // The bars are joined before painting, so a translucent frame colour is not doubled where they
  // cross.
  PaintPart(r, fit, [](Vec2 q) { return std::min(RoundBox(q, {0.5f, 0.5f}, {0.04f, 0.42f}, 0), RoundBox(q, {0.5f, 0.5f}, {0.42f, 0.04f}, 0)); }, frame);
}

void PaintHouseDoor(Raster& r, const Options& o) {
  Fit fit(r, 0.6f, 1);
  // The circle's radius equals the box's half width and its centre lies just below the box's top
  // edge, so the sides run smoothly into a round top.
  auto door = [](Vec2 q) { return std::min(RoundBox(q, {0.3f, 0.64f}, {0.29f, 0.35f}, 0), Circle(q, {0.3f, 0.3f}, 0.29f)); };
  PaintPart(r, fit, door, o.Colour("color", ParseHexColor("#8D5524")));
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.46f, 0.62f}, 0.045f); }, ParseHexColor("#FFD60A"));
}

void PaintRocketBody(Raster& r, const Options& o) {
  Fit fit(r, 0.5f, 1);
  PaintPart(r, fit, [](Vec2 q) { return Ellipse(q, {0.25f, 0.55f}, {0.24f, 0.44f}); }, o.Colour("color", ParseHexColor("#F1F3F5")));
  // The nose is the hull's own ellipse cut off below y = 0.25, so its sides follow the hull
  // exactly; a change to one ellipse must be made to both.
  PaintPart(r, fit, [](Vec2 q) { return std::max(Ellipse(q, {0.25f, 0.55f}, {0.24f, 0.44f}), q.y - 0.25f); }, ParseHexColor("#E63946"));
  PaintPart(r, fit, [](Vec2 q) { return RoundBox(q, {0.25f, 0.94f}, {0.13f, 0.05f}, 0.02f); }, ParseHexColor("#6C757D"));
}

void PaintRocketFin(Raster& r, const Options& o) {
  std::string side = o.Word("side", "left");
  if (side != "left" && side != "right") o.Fail("side", side, "is not left or right");
  float flip = side == "right" ? -1.f : 1.f;
  Fit fit(r, 0.5f, 0.8f);
  std::vector<Vec2> fin{{0.49f, 0.01f}, {0.49f, 0.6f}, {0.01f, 0.79f}, {0.05f, 0.35f}};
  PaintPart(r, fit,
            [flip, fin](Vec2 q) {
              // Mirrors about 0.25, the middle of the 0.5 wide box, so the right fin is the exact
              // reflection of the left one.
              q.x = 0.25f + (q.x - 0.25f) * flip;
              return Polygon(q, fin);
            },
            o.Colour("color", ParseHexColor("#E63946")));
}

void PaintPorthole(Raster& r, const Options& o) {
  Fit fit(r, 1, 1);
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.49f); }, o.Colour("color", ParseHexColor("#457B9D")));
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.5f, 0.5f}, 0.36f); }, ParseHexColor("#A8DADC"));
  PaintPart(r, fit, [](Vec2 q) { return Circle(q, {0.38f, 0.38f}, 0.1f); }, ParseHexColor("#FFFFFF"));
}

// A round vase with a wide mouth, a lighter band round its belly.
void PaintVase(Raster& r, const Options& o) {
  Fit fit(r, 0.8f, 1);
  Color main = o.Colour("color", ParseHexColor("#3A86FF"));
  auto vase = [](Vec2 q) {
    float d = std::min(Ellipse(q, {0.4f, 0.62f}, {0.39f, 0.37f}), RoundBox(q, {0.4f, 0.2f}, {0.3f, 0.12f}, 0.02f));
    return std::min(d, RoundBox(q, {0.4f, 0.07f}, {0.37f, 0.06f}, 0.04f));
  };
  PaintPart(r, fit, vase, main);
  Color band = Color::Lerp(main, kWhite, 0.45f);
  // The part of the vase within 0.05 of y = 0.62, so the band ends at the vase's own outline. Its
  // colour is mixed from the main one and follows the option.
  PaintPart(r, fit, [vase](Vec2 q) { return std::max(vase(q), std::fabs(q.y - 0.62f) - 0.05f); }, band);
}

// A flame pointing down, as under a rocket.
void PaintFlame(Raster& r, const Options& o) {
  Fit fit(r, 0.6f, 1);
  // A disc joined with a triangle pointing down, both scaled by s about (0.3, 0.3). The tip is at
  // y = 0.99 for s = 1 and near 0.68 for 0.55, so the inner flame sits within the outer one.
  auto drop = [](float s) {
    std::vector<Vec2> tip{{0.3f - 0.27f * s, 0.36f}, {0.3f, 0.3f + 0.69f * s}, {0.3f + 0.27f * s, 0.36f}};
    return [s, tip](Vec2 q) { return std::min(Circle(q, {0.3f, 0.3f}, 0.28f * s), Polygon(q, tip)); };
  };
  PaintPart(r, fit, drop(1), o.Colour("color", ParseHexColor("#FB8500")));
  PaintPart(r, fit, drop(0.55f), ParseHexColor("#FFD60A"));
}

// Ties a sprite's shape name to the function that paints it.
struct ShapeEntry {
  std::string_view name;
  ShapePainter paint;  // null: drawn by the backend
  int columns = 0;     // what serves any width, for shapes that change only down their height; 0: none
};

// A gradient stretched from a few columns is the gradient at any width, even filtered.
constexpr int kGradientColumns = 4;

// FindShape searches only this table, so a new painter can be reached once it has an entry here.
// Give a column count only to a shape whose rows are each one colour.
constexpr ShapeEntry kShapes[] = {
    {"rect", PaintRect},
    {"rounded_panel", PaintRoundedPanel},
    {"circle", PaintCircle},
    {"ring", PaintRing},
    {"arc_band", PaintArcBand},
    {"star", PaintStar},
    {"hand", PaintHand},
    {"counting_hand", PaintCountingHand},
    {"balloon_string", PaintBalloonString},
    {"cloud", PaintCloud},
    {"heart", PaintHeart},
    {"check", PaintCheck},
    {"cross", PaintCross},
    {"arrow", PaintArrow},
    {"gradient", PaintGradient, kGradientColumns},
    {"car_body", PaintCarBody},
    {"wheel", PaintWheel},
    {"house_roof", PaintHouseRoof},
    {"house_window", PaintHouseWindow},
    {"house_door", PaintHouseDoor},
    {"rocket_body", PaintRocketBody},
    {"rocket_fin", PaintRocketFin},
    {"porthole", PaintPorthole},
    {"flame", PaintFlame},
    {"vase", PaintVase},
    {"silhouette", nullptr},
    {"count", nullptr},
};

// The result points into the constant table and stays valid; null means the name is unknown.
const ShapeEntry* FindShape(std::string_view name) {
  for (const ShapeEntry& e : kShapes)
    if (e.name == name) return &e;
  return nullptr;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Also true for the entries without a painter, for which RenderShape returns an empty picture.
bool IsKnownShape(std::string_view name) { return FindShape(name) != nullptr; }

// Lets a caller learn that a sprite is one plain colour without rendering it. A malformed colour
// gives no value rather than an exception; rendering the same sprite is what reports the error.
std::optional<Color> SolidColor(const Sprite& sprite) {
  if (sprite.kind != "shape" || sprite.name != "rect") return std::nullopt;
  try {
    return ParseHexColor(sprite.Option("color", "#FFFFFF"));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// The narrowest width worth rendering: a gradient 800 wide needs 4 columns, and one 3 wide keeps
// its 3. Unknown names and other kinds keep the full width.
int RenderedWidth(const Sprite& sprite, int width) {
  const ShapeEntry* shape = sprite.kind == "shape" ? FindShape(sprite.name) : nullptr;
  return shape && shape->columns > 0 ? std::min(width, shape->columns) : width;
}

RgbaImage RenderShape(const Sprite& sprite) { return RenderShape(sprite, sprite.width, sprite.height, 1); }

// Throws std::invalid_argument for an unknown name, even at zero size, and passes on what painters
// throw for bad options. An entry without a painter or a size that is not positive gives an empty
// picture.
RgbaImage RenderShape(const Sprite& sprite, int width, int height, float lengthScale) {
  const ShapeEntry* shape = FindShape(sprite.name);
  if (!shape) throw std::invalid_argument("unknown shape '" + sprite.name + "'");
  if (!shape->paint || width <= 0 || height <= 0) return {};
  Raster raster(width, height);
  // Options takes its default lengths from the raster's size, so the raster has to exist first. A
  // length scale that is not positive counts as 1.
  shape->paint(raster, Options(sprite, raster, lengthScale > 0 ? lengthScale : 1));
  return raster.Finish();
}

RgbaImage RenderSilhouette(const RgbaImage& source, Color color) {
  RgbaImage out{source.width, source.height, std::vector<uint8_t>(source.pixels.size())};
  const uint8_t rgb[3] = {Byte(color.r), Byte(color.g), Byte(color.b)};
  float alpha = std::clamp(color.a, 0.f, 1.f);
  for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    // Transparent pixels get the colour too, so this picture needs no bleeding.
    std::copy(rgb, rgb + 3, &out.pixels[i]);
    // The source's alpha times the colour's: 200 at alpha 0.5 gives 100, so soft edges stay soft.
    out.pixels[i + 3] = static_cast<uint8_t>(source.pixels[i + 3] * alpha + 0.5f);
  }
  return out;
}

// The leading # may be left out, and digits may be in either case. Anything but six or eight
// digits throws std::invalid_argument.
Color ParseHexColor(std::string_view text) {
  std::string_view hex = text;
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) throw std::invalid_argument("colour '" + std::string(text) + "' is not #RRGGBB or #RRGGBBAA");
  // Alpha starts at 1 and stays there when only six digits are given.
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument("colour '" + std::string(text) + "' has a character that is not hexadecimal");
    // Each pair of digits fills one channel: "80" is 128, or about 0.502.
    channel[i / 2] = (hi * 16 + lo) / 255.f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

// Gives a transparent pixel the average colour of its drawn neighbours, so that filtering a
// straight-alpha picture does not pull the black of empty pixels into the edges.
void BleedEdgeColors(RgbaImage& image) {
  // Only transparent pixels change, and only drawn ones are read: no copy is needed.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.width - 1); ++nx) {
          const uint8_t* n = image.at(nx, ny);
          // Alpha stays 0 on the pixels filled in here, so they are skipped as sources too and the
          // colour spreads one pixel, whatever the scan order.
          if (n[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += n[c];
          ++count;
        }
      }
      // With no drawn neighbour the pixel keeps its colour, and the division below never meets a
      // zero count.
      if (count == 0) continue;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
}

}  // namespace pw
