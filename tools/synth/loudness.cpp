/*
 * Measures loudness the way EBU R128 does and scales a clip to a wanted level. Samples pass
 * through two filters, their power is averaged over overlapping blocks, and two gates drop the
 * quiet blocks before the final mean. match_loudness turns the distance from the target into a
 * single gain for all samples.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace pw::synth {
namespace {

// One second-order section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  // The last two inputs and outputs carry over between calls, so one filter must see one channel's
  // samples in order.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The K-weighting's two stages (a high shelf for the head, a high pass), designed for any
// sample rate from the analogue prototypes of the standard's 48 kHz coefficients.
Biquad head_shelf(double rate) {
  const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
  // The tangent makes up for the bilinear transform's warping of frequencies, so f0 stays in place
  // at any rate.
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gain_db / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // Dividing by a0 lets the filter leave it out. The gain is 1 at 0 Hz and rises to vh, about
  // 1.58, at the top.
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad low_cut(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  // 1, -2 and 1 add up to 0, so a constant offset does not count as loudness.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double to_lufs(double mean_square) { return -0.691 + 10.0 * std::log10(mean_square); }

}  // namespace

double integrated_loudness(const Signal& signal) {
  const std::size_t frames = signal.frames();
  const auto channels = static_cast<std::size_t>(signal.channels);
  if (frames == 0) return -INFINITY;

  // K-weighted power of each frame, summed over the channels (all weighted 1: mono or stereo).
  std::vector<double> power(frames, 0.0);
  for (std::size_t c = 0; c < channels; ++c) {
    // New filters for each channel, or one channel's history would leak into the next.
    Biquad shelf = head_shelf(signal.rate), cut = low_cut(signal.rate);
    for (std::size_t i = 0; i < frames; ++i) {
      const double y = cut(shelf(signal.samples[i * channels + c]));
      power[i] += y * y;
    }
  }

  // A clip shorter than 0.4 s becomes a single block. At 48 kHz a block is 19200 frames and the
  // step 4800, so one second gives 7 blocks.
  const std::size_t block = std::min(frames, static_cast<std::size_t>(0.4 * signal.rate));
  const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(0.1 * signal.rate));
  std::vector<double> blocks;
  for (std::size_t start = 0; start + block <= frames; start += step) {
    double sum = 0;
    for (std::size_t i = start; i < start + block; ++i) sum += power[i];
    blocks.push_back(sum / static_cast<double>(block));
  }

  const auto gated_mean = [&](double gate_lufs) {
    double sum = 0;
    std::size_t count = 0;
    for (double z : blocks)
      if (z > 0 && to_lufs(z) > gate_lufs) {
        sum += z;
        ++count;
      }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
  };
  const double absolute = gated_mean(-70.0);
  if (absolute == 0) return -INFINITY;
  // The second gate lies 10 below the first mean: -20 gives -30. The loudest block is never below
  // that mean, so at least one passes.
  const double relative = gated_mean(to_lufs(absolute) - 10.0);
  return to_lufs(relative);
}

void match_loudness(Signal& signal, double lufs) {
  const double measured = integrated_loudness(signal);
  if (!std::isfinite(measured)) throw std::runtime_error("cannot set the loudness of a silent clip");
  const double gain = std::pow(10.0, (lufs - measured) / 20.0);
  // Checked before any sample changes. Going from -29 to -23 is a gain of about 2, so a peak of
  // 0.6 would reach 1.2 and throws.
  if (peak(signal) * gain > 1.0) {
    throw std::runtime_error("reaching " + std::to_string(lufs) + " LUFS would clip (the clip measures " +
                             std::to_string(measured) + " LUFS with its peak at " +
                             std::to_string(peak_dbfs(signal)) + " dBFS)");
  }
  for (float& s : signal.samples) s = static_cast<float>(s * gain);
}

}  // namespace pw::synth
