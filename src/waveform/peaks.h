#pragma once
// The waveform of one file: 1000 buckets, each a peak byte and a loudness
// (root mean square) byte, reduced from the points the decoder collects.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillmar::waveform {

inline constexpr std::size_t kBucketCount = 1000;

// Peak 0, loudness 0, peak 1, loudness 1, ...
using Peaks = std::array<std::uint8_t, 2 * kBucketCount>;

// The sums of a run of frames-per-point frames, all channels together.
struct Point {
  double sum_of_squares = 0;
  std::uint64_t samples = 0;
  float peak = 0;
};

// Walks decoded samples frame by frame and closes a point every
// frames-per-point frames, so memory stays small however long the file.
class PointCollector {
 public:
  explicit PointCollector(std::uint64_t frames_per_point) : frames_per_point_(frames_per_point) {}

  // `sample_at(frame, channel)` gives one sample as a float in -1 … 1.
  template <class SampleAt>
  void add(std::size_t frames, std::size_t channels, SampleAt sample_at) {
    // Locals, so stores through the sample pointers cannot alias the sums.
    Point open = open_;
    std::uint64_t frames_in_point = frames_in_point_;
    for (std::size_t i = 0; i < frames; ++i) {
      for (std::size_t c = 0; c < channels; ++c) {
        const float sample = sample_at(i, c);
        open.sum_of_squares += static_cast<double>(sample) * static_cast<double>(sample);
        const float magnitude = std::fabs(sample);
        if (magnitude > open.peak) open.peak = magnitude;
      }
      open.samples += channels;
      if (++frames_in_point == frames_per_point_) {
        points_.push_back(open);
        open = Point{};
        frames_in_point = 0;
      }
    }
    open_ = open;
    frames_in_point_ = frames_in_point;
  }

  // Every closed point and the open one when it holds samples.
  std::vector<Point> finish() {
    if (open_.samples > 0) points_.push_back(open_);
    open_ = Point{};
    frames_in_point_ = 0;
    return std::move(points_);
  }

 private:
  std::uint64_t frames_per_point_;
  std::uint64_t frames_in_point_ = 0;
  Point open_;
  std::vector<Point> points_;
};

// Spreads the points over the buckets; with fewer than 1000 points a point
// fills several neighbouring buckets. `points` must not be empty.
Peaks buckets_from_points(const std::vector<Point>& points);

}  // namespace quillmar::waveform
