#pragma once
// What a backend gives the engine: the screen, input, drawing, sound and the system.
// The headless backend serves tests and scripted play; the SDL backend a person.
#include <optional>
#include <string>
#include <string_view>

namespace pw {

class Engine;
struct RgbaImage;
class Input;
class AudioOutput;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual float dpi() const = 0;
  // Seconds of the frame about to run (the headless backend: exactly 1/60).
  virtual double FrameSeconds() = 0;
  // Feeds the window's events into the input state; false when the user closed the window.
  virtual bool PollEvents(Input& input) = 0;
  // Draws the current frame of the engine.
  virtual void Present(Engine& engine) = 0;
  // Renders the current frame into a PNG of the screen size; false when it cannot.
  virtual bool Screenshot(Engine& engine, const std::string& png) = 0;
  // Sound output; null when sound is only modelled.
  virtual AudioOutput* audio() { return nullptr; }
  virtual void OpenURL(const std::string& url) = 0;
  // The whole of a file of the game's content or generated assets, or nothing when it cannot
  // be read. Every read of content goes through here, so that a package's assets (Android)
  // are read the same way as files.
  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  // Decodes a downloaded PNG or JPEG into `out`; false with `error` set when the bytes are no
  // such picture or the picture is larger than the game takes (checked before decoding).
  virtual bool DecodePicture(std::string_view bytes, RgbaImage& out, std::string& error) = 0;
};

}  // namespace pw
