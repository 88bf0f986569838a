#pragma once
// The waveform of one file: 1000 buckets, each a peak byte and a loudness
// (root mean square) byte, reduced from the points the decoder collects.
#include <algorithm>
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
// A file far longer than its header claims would still pile up points, so at
// `max_points` (made even) neighbouring points merge in pairs and points
// grow twice as long.
class PointCollector {
 public:
  static constexpr std::size_t kMaxPoints = std::size_t{1} << 20;

  explicit PointCollector(std::uint64_t frames_per_point, std::size_t max_points = kMaxPoints)
      : frames_per_point_(frames_per_point), max_points_(std::max<std::size_t>(2, max_points & ~std::size_t{1})) {}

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
        close(open);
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
  void close(const Point& point) {
    points_.push_back(point);
    if (points_.size() < max_points_) return;
    for (std::size_t i = 0; i < points_.size() / 2; ++i) {
      const Point& a = points_[2 * i];
      const Point& b = points_[2 * i + 1];
      points_[i] = {a.sum_of_squares + b.sum_of_squares, a.samples + b.samples, std::max(a.peak, b.peak)};
    }
    points_.resize(points_.size() / 2);
    frames_per_point_ *= 2;
  }

  std::uint64_t frames_per_point_;
  std::size_t max_points_;
  std::uint64_t frames_in_point_ = 0;
  Point open_;
  std::vector<Point> points_;
};

// Spreads the points over the buckets; with fewer than 1000 points a point
// fills several neighbouring buckets. `points` must not be empty.
Peaks buckets_from_points(const std::vector<Point>& points);

}  // namespace quillmar::waveform
