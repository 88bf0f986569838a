#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "waveform/peaks.h"

namespace quillmar::waveform {
namespace {

Point level(float peak, double loudness, std::uint64_t samples = 4) {
  return {loudness * loudness * static_cast<double>(samples), samples, peak};
}

TEST(WaveformBuckets, FewerPointsThanBucketsRepeatNeighbours) {
  // 500 points: bucket k covers point k / 2.
  std::vector<Point> points;
  for (int i = 0; i < 500; ++i) points.push_back(level(i / 499.0f, i / 499.0));
  const Peaks peaks = buckets_from_points(points);
  for (std::size_t k = 0; k < kBucketCount; ++k) {
    const auto expected = static_cast<int>(std::round(255.0 * static_cast<double>(k / 2) / 499.0));
    ASSERT_EQ(peaks[2 * k], expected) << k;
    ASSERT_EQ(peaks[2 * k + 1], expected) << k;
  }
}

TEST(WaveformBuckets, OnePointFillsEveryBucket) {
  const Peaks peaks = buckets_from_points({level(0.5f, 0.25)});
  for (std::size_t k = 0; k < kBucketCount; ++k) {
    ASSERT_EQ(peaks[2 * k], 128);
    ASSERT_EQ(peaks[2 * k + 1], 64);
  }
}

TEST(WaveformBuckets, PoolsThePointsOfABucket) {
  // 2000 points, two per bucket: the louder peak wins, the loudness pools
  // both points' sums and counts.
  std::vector<Point> points;
  for (int i = 0; i < 1000; ++i) {
    points.push_back({0.0, 2, 0.1f});
    points.push_back({2.0, 6, 0.5f});  // mean square over both: 2 / 8
  }
  const Peaks peaks = buckets_from_points(points);
  EXPECT_EQ(peaks[0], 128);  // 0.5 × 255 = 127.5, halves away from zero
  EXPECT_EQ(peaks[1], 128);  // √0.25 × 255 = 127.5
}

TEST(WaveformBuckets, OutOfRangeLevelsClamp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Point point;
    int peak, loudness;
  };
  const Case cases[] = {
      {level(1.5f, 2.0), 255, 255},
      {{std::numeric_limits<double>::infinity(), 1, std::numeric_limits<float>::infinity()}, 255, 255},
      {{std::numeric_limits<double>::quiet_NaN(), 1, nan}, 0, 255},
      {{0.0, 0, 0.0f}, 0, 0},
  };
  for (const auto& c : cases) {
    const Peaks peaks = buckets_from_points({c.point});
    EXPECT_EQ(peaks[0], c.peak);
    EXPECT_EQ(peaks[1], c.loudness);
  }
}

TEST(WaveformPointCollector, ClosesAPointEveryFramesPerPointFrames) {
  PointCollector collector(3);
  // 7 stereo frames: two whole points and an open one of a single frame.
  const float samples[7][2] = {{0.1f, -0.2f}, {0.3f, 0}, {0, 0}, {-0.9f, 0}, {0, 0}, {0, 0.4f}, {0.5f, 0.5f}};
  collector.add(4, 2, [&](std::size_t i, std::size_t c) { return samples[i][c]; });
  collector.add(3, 2, [&](std::size_t i, std::size_t c) { return samples[4 + i][c]; });
  const std::vector<Point> points = collector.finish();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FLOAT_EQ(points[0].peak, 0.3f);
  EXPECT_EQ(points[0].samples, 6u);
  EXPECT_NEAR(points[0].sum_of_squares, 0.01 + 0.04 + 0.09, 1e-6);
  EXPECT_FLOAT_EQ(points[1].peak, 0.9f);
  EXPECT_EQ(points[2].samples, 2u);
  EXPECT_FLOAT_EQ(points[2].peak, 0.5f);
}

TEST(WaveformPointCollector, FileLongerThanItsHeaderClaimsMergesPointsInPairs) {
  // One frame per point and room for four: ten frames end as three points of
  // four, four and two frames, every sample still counted once.
  PointCollector collector(1, 4);
  collector.add(10, 1, [](std::size_t i, std::size_t) { return static_cast<float>(i) / 10; });
  const std::vector<Point> points = collector.finish();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].samples, 4u);
  EXPECT_EQ(points[1].samples, 4u);
  EXPECT_EQ(points[2].samples, 2u);
  EXPECT_FLOAT_EQ(points[0].peak, 0.3f);
  EXPECT_FLOAT_EQ(points[1].peak, 0.7f);
  EXPECT_FLOAT_EQ(points[2].peak, 0.9f);
  EXPECT_NEAR(points[0].sum_of_squares + points[1].sum_of_squares + points[2].sum_of_squares, 2.85, 1e-6);
}

TEST(WaveformPointCollector, NothingAddedGivesNoPoints) {
  PointCollector collector(256);
  EXPECT_TRUE(collector.finish().empty());
}

}  // namespace
}  // namespace quillmar::waveform
