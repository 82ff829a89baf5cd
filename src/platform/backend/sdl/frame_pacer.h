#pragma once
// Paces the window's frames at the display's refresh whether or not presenting waits for it:
// the loop sleeps until the next refresh is due. The clock is the system's, or a simulated one.
namespace pw {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double Now() = 0;  // seconds, from any origin
  virtual void SleepUntil(double seconds) = 0;
};

// The system's clock: SDL's performance counter, sleeping in SDL_Delay.
class SystemClock : public FrameClock {
 public:
  double Now() override;
  void SleepUntil(double seconds) override;
};

class FramePacer {
 public:
  static constexpr double kFallbackHz = 60;       // when the display's refresh cannot be read
  static constexpr double kLongestFrame = 0.1;    // seconds; a longer stall counts as this

  // refreshHz <= 0: kFallbackHz.
  FramePacer(FrameClock& clock, double refreshHz);
  // Waits until the next refresh is due; returns the seconds since the previous frame began
  // (1/refresh for the first).
  double NextFrame();
  double period() const { return period_; }

 private:
  FrameClock& clock_;
  double period_;
  double due_ = 0, last_ = 0;
  bool started_ = false;
};

}  // namespace pw
