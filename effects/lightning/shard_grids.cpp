// Shard grids: lightning shards laid on grids of cells (Shards 2 from the four
// corners, the Virtual Shards about the centre) or one per call at a point
// that the frame value decides (Shards 3). Every shard is a ColorLightning
// bolt from a point to itself with the displacement Int(x) or 200.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/lightning/Lightning.h"
#include "effects/lightning/TileLoops.h"
#include "effects/lightning/bolts.h"
#include "platform/Numeric.h"

void DrawShards2(EffectState& w, Graphics& g, double x) {
  // A random CMY colour whose lower bound follows the frame value: black from
  // 100, a reversed range from 200, components below 0 for negative values.
  const int64_t lo = Int(x / 100);
  const int64_t cyan = w.Randy.InRange(lo, 1);
  const int64_t magenta = w.Randy.InRange(lo, 1);
  const int64_t yellow = w.Randy.InRange(lo, 1);
  const Color c = Color::CMY(static_cast<double>(cyan), static_cast<double>(magenta),
                             static_cast<double>(yellow), 0);

  // The pen position only moves here; other effects read it.
  w.lastx = w.lastx + 1;
  w.lasty = w.lasty + 1;
  if (w.lastx > g.Width()) w.lastx = 1;
  if (w.lasty > g.Height()) w.lasty = 1;

  forEachCell<int64_t>(g, 1, 225, [&](int64_t i, int64_t j) {
    const double t = Tan(x);
    const int64_t d = Int(x);
    const double fi = static_cast<double>(i), fj = static_cast<double>(j);
    // The horizontal offset is subtracted at all four corners; only the
    // vertical one changes sign.
    colorShard(w, g, Int(0 - t * fi), Int(0 - t * fj), d, c);
    colorShard(w, g, Int(g.Width() - t * fi), Int(g.Height() - t * fj), d, c);
    colorShard(w, g, Int(0 - t * fi), Int(g.Height() + t * fj), d, c);
    colorShard(w, g, Int(g.Width() - t * fi), Int(0 + t * fj), d, c);
  });
  endChannel(w);
}

namespace {

// The Virtual Shards: two points per 125-pixel cell, left or right of the
// centre by the sine of the frame value, each with two independent shards,
// in a counter colour of `angle1` advanced once per call.
template <class CounterColour>
void virtualShards(EffectState& w, Graphics& g, double x, CounterColour colour) {
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  w.angle1 = wrapAdd(w.angle1, 1);
  const Color c = colour(static_cast<double>(w.angle1));
  const double fcx = static_cast<double>(cx), fcy = static_cast<double>(cy);
  forEachCell<int64_t>(g, 1, 125, [&](int64_t i, int64_t j) {
    const double s = Sin(x);
    const int64_t d = Int(x);
    const double fi = static_cast<double>(i), fj = static_cast<double>(j);
    const int64_t px = Int(fcx - s * fi);
    const int64_t above = Int(fcy - s * fj), below = Int(fcy + s * fj);
    colorShard(w, g, px, above, d, c);
    colorShard(w, g, px, above, d, c);
    colorShard(w, g, px, below, d, c);
    colorShard(w, g, px, below, d, c);
  });
}

}  // namespace

void DrawVirtualShards(EffectState& w, Graphics& g, double x) {
  virtualShards(w, g, x, [](double a) {
    return counterColour(a, sine(255, 245), cosine(255, 255), cosine(255, 255), 200);
  });
  lastChannel(w);
}

void DrawVirtualShards2(EffectState& w, Graphics& g, double x) {
  virtualShards(w, g, x, [](double a) {
    return counterColour(a, cosine(255, 255), sine(255, 255), cosine(255, 255), 200);
  });
  endChannel(w);
}

void DrawShards3(EffectState& w, Graphics& g, double x) {
  const Color c = randomCMY(w, 0);
  const int64_t X0 = Int(g.Width() / 2 + Tan(x * phi) * x);
  const int64_t Y0 = Int(g.Height() - Log(x * phi) * x);
  // A fixed offset of radius 7 at 0.8 pi radians.
  const double angle = 0.8 * pi;
  const int64_t X = Int(static_cast<double>(X0) + 7 * Cos(angle));
  const int64_t Y = Int(static_cast<double>(Y0) + 7 * Sin(angle));
  colorShard(w, g, X, Y, 200, c);
}
