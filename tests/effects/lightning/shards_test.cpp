// Shard grids and shard spirals: where the shards stand for the worked frame
// values, how many a call draws, their colours and the state they advance.
#include <gtest/gtest.h>

#include <functional>

#include "effects/lightning/Lightning.h"
#include "platform/Numeric.h"
#include "tests/effects/lightning/BoltTestKit.h"
#include "tests/support/TestSupport.h"

using namespace boltkit;

namespace {

using Routine = std::function<void(EffectState&, Graphics&, double)>;

// The start points of the shards of a call whose shards all have `perShard`
// segments: a shard's first segment leaves its point.
std::vector<std::pair<double, double>> shardPoints(const RecordingGraphics& rec, size_t perShard) {
  // perShard has to be at least 1, because with 0 the index would not move on. A wrong count would
  // pick points from the middle of shards, and a short last group still adds a point, so exact
  // totals need a check of lines(rec) as well.
  std::vector<std::pair<double, double>> out;
  const auto s = lines(rec);
  for (size_t i = 0; i < s.size(); i += perShard) out.push_back({s[i].x1, s[i].y1});
  return out;
}

// A dot is a segment that ends where it starts. A recording without lines also passes, so the
// callers check the number of shards too.
bool allDots(const RecordingGraphics& rec) {
  for (const auto& s : lines(rec))
    if (s.x1 != s.x2 || s.y1 != s.y2) return false;
  return true;
}

}  // namespace

// At 0 a shard is a single segment of no length, hence one segment per shard. The four shards of a
// cell fall on the picture corners in a fixed order: top left, bottom right, bottom left, top
// right.
TEST(ShardGrids, ZeroFrameValueDotsOnCornersOrCentre) {
  EffectFixture f;
  DrawShards2(f.w, f.rec, 0);
  auto pts = shardPoints(f.rec, 1);
  ASSERT_EQ(pts.size(), 96u);  // 6 columns by 4 rows, four shards each
  EXPECT_TRUE(allDots(f.rec));
  const std::pair<double, double> corners[4] = {{0, 0}, {1280, 720}, {0, 720}, {1280, 0}};
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_EQ(pts[i], corners[i % 4]) << i;
  EXPECT_EQ(f.w.band, 3);

  for (auto routine : {&DrawVirtualShards, &DrawVirtualShards2}) {
    EffectFixture v;
    routine(v.w, v.rec, 0);
    pts = shardPoints(v.rec, 1);
    ASSERT_EQ(pts.size(), 264u);  // 11 columns by 6 rows, four shards each
    EXPECT_TRUE(allDots(v.rec));
    for (const auto& p : pts) EXPECT_EQ(p, std::make_pair(640.0, 360.0));
  }
}

// Negative values still give the full number of shards, as dots. Band and channel start at 0, so a
// 0 in the table means that the routine left that counter alone: DrawVirtualShards sets channel to
// 32, the other two set band to 3.
TEST(ShardGrids, NegativeFrameValueDotsAndCountersStillWritten) {
  struct Row {
    void (*routine)(EffectState&, Graphics&, double);
    size_t shards;
    int64_t band, channel;
  };
  const Row rows[] = {{&DrawShards2, 96, 3, 0}, {&DrawVirtualShards, 264, 0, 32}, {&DrawVirtualShards2, 264, 3, 0}};
  for (const Row& r : rows) {
    EffectFixture f;
    f.w.band = 0;
    f.w.channel = 0;
    r.routine(f.w, f.rec, -42.5);
    EXPECT_EQ(lines(f.rec).size(), r.shards);
    EXPECT_TRUE(allDots(f.rec));
    EXPECT_EQ(f.w.band, r.band);
    EXPECT_EQ(f.w.channel, r.channel);
  }
}

// The pen position moves on by one per call and goes back to 1 once it passes the picture size.
// The size itself is still allowed: 1279 becomes 1280, while 720 would become 721 and so turns
// into 1.
TEST(ShardGrids, Shards2IsBlackFrom100AndMovesThePenPosition) {
  EffectFixture f;
  f.w.lastx = 1280;
  f.w.lasty = 5;
  DrawShards2(f.w, f.rec, 150);
  for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, Color::RGB(0, 0, 0, 0));
  EXPECT_EQ(f.w.lastx, 1);  // 1281 exceeds the width
  EXPECT_EQ(f.w.lasty, 6);

  EffectFixture g;
  g.w.lastx = 1279;
  g.w.lasty = 720;
  DrawShards2(g.w, g.rec, 1);
  EXPECT_EQ(g.w.lastx, 1280);
  EXPECT_EQ(g.w.lasty, 1);
}

TEST(ShardGrids, VirtualShardsStandOnOneSideOfTheCentreInPairs) {
  struct Row {
    double x;
    bool left;  // Sin(x) > 0
  };
  // The sine of 1 is about 0.84 and puts the shards left of the centre. For 4 it is about -0.76,
  // which puts them right, and -4 turns the sign round again.
  for (const Row& r : {Row{1, true}, Row{4, false}, Row{-4, true}}) {
    EffectFixture f;
    DrawVirtualShards(f.w, f.rec, r.x);
    const auto pts = shardPoints(f.rec, 1);
    ASSERT_EQ(pts.size(), 264u);
    for (size_t i = 0; i < pts.size(); i += 2) {
      EXPECT_EQ(pts[i], pts[i + 1]);  // two shards on each point
      if (r.left) {
        EXPECT_LE(pts[i].first, 640);
      } else {
        EXPECT_GE(pts[i].first, 640);
      }
    }
  }
}

TEST(ShardGrids, VirtualShardsAdvanceTheCounterFirst) {
  // After an effect change angle1 is 1; the first call colours with 2.
  EffectFixture f;
  f.w.angle1 = 1;
  DrawVirtualShards(f.w, f.rec, 0);
  // The counter moves once per call, not once per shard, although the call draws 264 of them. At
  // angle 2, 255 cos 2 + 255 = 148.88, which matches the 148 in the colour.
  EXPECT_EQ(f.w.angle1, 2);
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(255, 148, 148, 200));

  EffectFixture g;
  g.w.angle1 = 1;
  DrawVirtualShards2(g.w, g.rec, 0);
  EXPECT_EQ(g.w.angle1, 2);
  EXPECT_EQ(g.rec.ops[0].color, Color::RGB(148, 255, 148, 200));
}

TEST(ShardGrids, Shards3WorkedPoints) {
  struct Row {
    double x, px, py;
  };
  // The point is not held inside the picture: at 100 it lies far off the left edge, at -8154.
  for (const Row& r : {Row{10, 639, 696}, Row{100, -8154, 215}}) {
    EffectFixture f;
    DrawShards3(f.w, f.rec, r.x);
    const auto pts = shardPoints(f.rec, 16);  // displacement 200
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0].first, r.px) << r.x;
    EXPECT_EQ(pts[0].second, r.py) << r.x;
  }
}

TEST(ShardSpirals, WorkedFirstShards) {
  // The segment count per shard depends on the routine and the frame value, so it is given per
  // row. `first` lists the leading points to compare and may be empty, which leaves just the
  // counts; it must not be longer than `shards`.
  struct Row {
    const char* name;
    Routine routine;
    double x;
    size_t perShard, shards;
    std::vector<std::pair<double, double>> first;
  };
  // The counts fit one place at 0 and a further one per 5 of the value for the spirals, 100 / 5 +
  // 1 = 21, or per 2 for the fuzzball, 100 / 2 + 1 = 51. Waves and clouds put two shards on
  // opposite sides of the centre: truncation turns 640 plus and minus 80-odd into 720 and 559.
  const std::vector<Row> rows = {
      {"spiral 0", DrawShardSpiral, 0, 1, 1, {{640, 360}}},
      {"waves 0", DrawShardWaves, 0, 1, 2, {{640, 360}, {640, 360}}},
      {"clouds 0", DrawShardClouds, 0, 1, 2, {{640, 360}, {640, 360}}},
      {"fuzzball 0", DrawFuzzball, 0, 16, 1, {{641, 360}}},
      {"fuzzball 1.99", DrawFuzzball, 1.99, 16, 1, {}},
      {"spiral 100", DrawShardSpiral, 100, 4, 21, {{572, 316}}},
      {"waves 100", DrawShardWaves, 100, 4, 42, {{720, 316}, {559, 403}}},
      {"clouds 100", DrawShardClouds, 100, 4, 42, {{692, 440}, {587, 279}}},
      {"fuzzball 100", DrawFuzzball, 100, 16, 51, {{689, 346}}},
      // The divisor Int(pi Sqrt(0.6) + x / 1000) is 3 from x = 567 on: at x =
      // 600 the first shard has h = 200, k = 201.18 and lies at (640 + 1.5 k
      // Cos 200, 360 + 1.5 k Sin 200) = (787.02, 96.47).
      {"fuzzball 600", DrawFuzzball, 600, 16, 301, {{787, 96}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectFixture f;
    r.routine(f.w, f.rec, r.x);
    const auto pts = shardPoints(f.rec, r.perShard);
    ASSERT_EQ(pts.size(), r.shards);
    EXPECT_EQ(lines(f.rec).size(), r.shards * r.perShard);
    for (size_t i = 0; i < r.first.size(); ++i) EXPECT_EQ(pts[i], r.first[i]) << i;
  }
}

TEST(ShardSpirals, NegativeFrameValueDrawsNothing) {
  for (Routine r : {Routine(DrawShardSpiral), Routine(DrawShardWaves), Routine(DrawShardClouds), Routine(DrawFuzzball)}) {
    EffectFixture f;
    f.w.band = 1;
    const int64_t angle = f.w.angle1;
    // A value just below 0 is enough to stop the drawing, and the colour counter must then stay
    // where it was.
    r(f.w, f.rec, -0.001);
    EXPECT_TRUE(f.rec.ops.empty());
    EXPECT_EQ(f.w.angle1, angle);
  }
  EffectFixture f;
  DrawFuzzball(f.w, f.rec, -300);
  // Fuzzball leaves band at 3 even when it draws nothing.
  EXPECT_EQ(f.w.band, 3);
}

TEST(ShardSpirals, CounterColours) {
  // Shard Clouds reads angle1 without advancing it.
  struct Row {
    int64_t angle1;
    Color colour;
  };
  for (const Row& r : {Row{1, Color::RGB(29, 215, 255, 230)}, Row{0, Color::RGB(55, 85, 255, 230)}}) {
    EffectFixture f;
    f.w.angle1 = r.angle1;
    DrawShardClouds(f.w, f.rec, 60);
    // The recorder keeps both calls, so the colour loop below also proves that the second call
    // repeats the colour of the first.
    DrawShardClouds(f.w, f.rec, 60);
    EXPECT_EQ(f.w.angle1, r.angle1);
    for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, r.colour);
  }
  // Fuzzball advances angle1 per shard; the first shard after an effect change uses 2.
  EffectFixture f;
  f.w.angle1 = 1;
  DrawFuzzball(f.w, f.rec, 100);
  // 51 shards at a value of 100 take the counter from 1 to 52.
  EXPECT_EQ(f.w.angle1, 52);
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(255, 148, 148, 200));
  EXPECT_EQ(f.w.band, 3);
}

TEST(ShardSpirals, TheGatheringSameNinetyPlacesEveryCall) {
  EffectFixture f;
  DrawTheGathering(f.w, f.rec);
  const auto first = shardPoints(f.rec, 8);  // displacement 100
  ASSERT_EQ(first.size(), 90u);
  EXPECT_EQ(first[0], std::make_pair(602.0, 349.0));
  EXPECT_EQ(first[1], std::make_pair(1204.0, 349.0));
  EXPECT_EQ(f.w.band, 3);
  // Without the clear the second recording would hold 180 shards and could not equal the first 90.
  // Start points alone are compared, not the paths of the shards.
  f.rec.clear();
  DrawTheGathering(f.w, f.rec);
  EXPECT_EQ(shardPoints(f.rec, 8), first);
  for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, f.rec.ops[0].color);
}

TEST(ShardSpirals, CubeStarWorkedPairs) {
  EffectFixture f;
  DrawCubeStar(f.w, f.rec, 100);
  auto pts = shardPoints(f.rec, 32);  // displacement 300
  const std::vector<std::pair<double, double>> at100 = {{639, 360}, {640, 360}, {639, 359},
                                                        {640, 359}, {639, 360}, {640, 360}};
  EXPECT_EQ(pts, at100);

  EffectFixture g;
  DrawCubeStar(g.w, g.rec, 1);
  pts = shardPoints(g.rec, 32);
  ASSERT_EQ(pts.size(), 6u);
  // The pair is mirrored about the centre column: an offset of 475 and a fraction truncates to 164
  // on the left and to 1115 on the right. At 100 the offsets are below one pixel, which gives the
  // 639 and 640 above.
  EXPECT_EQ(pts[4], std::make_pair(164.0, 324.0));
  EXPECT_EQ(pts[5], std::make_pair(1115.0, 324.0));
}
