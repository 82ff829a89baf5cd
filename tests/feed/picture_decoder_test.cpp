// Downloaded pictures: PNG and JPEG decode; anything else, and pictures too large by their
// header, are refused before decoding.
#include <gtest/gtest.h>

#include "feed/pictures.h"
#include "platform/backend/sdl/picture_decoder.h"
#include "platform/graphics/sprite.h"

namespace pw::test {
namespace {

// A PNG that claims a size in its header and holds nothing decodable after it.
std::string PngHeaderOnly(unsigned width, unsigned height) {
  // The explicit length 16 keeps the embedded zero bytes: 8 bytes of signature, 4 of chunk length
  // (0x0d is 13) and 4 of "IHDR". Without it the string would end at the first zero.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores width, then height, high byte first: 4096 becomes 00 00 10 00.
  for (unsigned v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  // The zeros cover the last 5 bytes of IHDR, its checksum and a little more, so the size can be
  // read while decoding fails.
  return b + std::string(20, '\0');
}

TEST(PictureDecoder, DecodesPngAndJpegAtTheirSize) {
  for (const std::string& bytes : {PngBytes(40, 30), JpegBytes(40, 30)}) {
    PictureHeader header = ReadPictureHeader(bytes);
    // Fatal, because the type is printed in the message further down.
    ASSERT_NE(header.type, nullptr);
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 30);
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(DecodePictureBytes(bytes, image, error)) << header.type << ": " << error;
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 30);
    // Four bytes a pixel make 4800; fatal, so that at(5, 5) is not read from a shorter buffer.
    ASSERT_EQ(image.pixels.size(), 40u * 30u * 4u);
    EXPECT_EQ(image.at(5, 5)[3], 255);  // opaque
    // 160 is the green that the test pictures are filled with; JPEG is lossy, hence the tolerance.
    EXPECT_NEAR(image.at(5, 5)[1], 160, 8);
  }
}

TEST(PictureDecoder, RefusesWhatIsNoPictureOrTooLarge) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Half of a real PNG still has its size of 16 x 16, so that case gets past the size check and
  // fails in decoding.
  std::string png = PngBytes(16, 16);
  for (const Case& c : {Case{"text", "<html>not found</html>", "not a PNG or JPEG"},
                        Case{"empty", "", "not a PNG or JPEG"},
                        Case{"a GIF", "GIF89a\x10\0\x10\0", "not a PNG or JPEG"},
                        Case{"a huge PNG header", PngHeaderOnly(100000, 100000), "more than the game takes"},
                        Case{"too many pixels", PngHeaderOnly(4096, 4096), "more than the game takes"},
                        Case{"a zero size", PngHeaderOnly(0, 10), "more than the game takes"},
                        Case{"a cut PNG", png.substr(0, png.size() / 2), "cannot be decoded"},
                        Case{"a header and no data", PngHeaderOnly(64, 64), "cannot be decoded"}}) {
    RgbaImage image;
    std::string error;
    EXPECT_FALSE(DecodePictureBytes(c.bytes, image, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PictureDecoder, ATextureSpriteHoldsTheWholePicture) {
  RgbaImage image;
  std::string error;
  ASSERT_TRUE(DecodePictureBytes(PngBytes(50, 20), image, error)) << error;
  auto a = Sprite::FromTexture(image);
  auto b = Sprite::FromTexture(image);
  EXPECT_EQ(a->kind, "texture");
  EXPECT_NE(a->key, b->key);  // each keeps its own picture in the render caches
  EXPECT_EQ(a->width, 50);
  EXPECT_EQ(a->height, 20);
  EXPECT_EQ(a->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(a->pixelsPerUnit, 100);
  // Fatal, since the next line dereferences it.
  ASSERT_TRUE(a->pixels);
  EXPECT_EQ(a->pixels->width, 50);
}

}  // namespace
}  // namespace pw::test
