#include "waveform/peaks.h"

#include <algorithm>
#include <cmath>

namespace quillmar::waveform {
namespace {

// 255 × level for a level already within 0 … 1, halves away from zero.
std::uint8_t level_byte(double level) {
  return static_cast<std::uint8_t>(std::min(255.0, std::round(255.0 * level)));
}

}  // namespace

Peaks buckets_from_points(const std::vector<Point>& points) {
  const std::uint64_t n = points.size();
  Peaks peaks{};
  for (std::uint64_t k = 0; k < kBucketCount; ++k) {
    const std::uint64_t start = n * k / kBucketCount;
    const std::uint64_t end = std::min(n, std::max(n * (k + 1) / kBucketCount, start + 1));
    double sum_of_squares = 0;
    std::uint64_t samples = 0;
    float peak = 0;
    for (std::uint64_t i = start; i < end; ++i) {
      sum_of_squares += points[i].sum_of_squares;
      samples += points[i].samples;
      peak = std::max(peak, points[i].peak);
    }
    const double loudness = samples > 0 ? std::sqrt(sum_of_squares / static_cast<double>(samples)) : 0.0;
    // fmin/fmax drop a NaN in favour of the bound, so damaged samples clamp.
    peaks[2 * k] = level_byte(std::fmin(1.0, std::fmax(0.0, static_cast<double>(peak))));
    peaks[2 * k + 1] = level_byte(std::fmin(1.0, loudness));
  }
  return peaks;
}

}  // namespace quillmar::waveform
