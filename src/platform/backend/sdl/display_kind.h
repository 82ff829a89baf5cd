#pragma once
// Whether the window system can draw with the graphics hardware at all.
namespace pw {

// True when OpenGL could only be a software rasterizer: an X server without direct
// rendering (no DRI2 nor DRI3: Xvfb, Xvnc, remote displays). There SDL's own software
// renderer on a shared-memory framebuffer is the cheaper way to draw, and loading the
// rasterizer (tens of megabytes, a tenth of a second) is avoided. Asks SDL's X11 library
// directly, before any window exists; false for every other video driver.
bool DisplayWithoutDirectRendering();

}  // namespace pw
