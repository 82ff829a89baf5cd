#pragma once
// Picture files made in memory for the download tests.
#include <string>

namespace pw::test {

// A PNG or a JPEG of one colour, width x height pixels.
std::string PngBytes(int width, int height);
std::string JpegBytes(int width, int height);

}  // namespace pw::test
