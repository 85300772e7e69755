// Shard spirals: lightning shards along spiral curves about a centre. Shard
// Spiral, Waves and Clouds share one loop whose angle grows with the square
// root of a running parameter; Fuzzball is an Archimedes 1.0009 spiral, The
// Gathering a twin ring spiral on the fixed 1024 x 768 frame, and Cube Star a
// three-step burst spiral with a mirrored pair of shards per step.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/lightning/Lightning.h"
#include "effects/lightning/bolts.h"
#include "platform/Numeric.h"

namespace {

// The shared loop: off runs 0, 5, 10, ... up to x (nothing for negative x),
// the factor gr grows by 0.0009 per step, and `place` draws the member's
// shards for the parameter h and the distance m.
template <class Place>
void sqrtSpiral(Graphics& g, double x, Place place) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  double gr = 0.8;
  for (int64_t off = 0; static_cast<double>(off) <= x; off = wrapAdd(off, 5)) {
    gr = gr + 0.0009;
    const double h = gr * static_cast<double>(off) + x;
    const double m = 0.5 + gr * h;
    place(cx, cy, h, m);
  }
}

}  // namespace

void DrawShardSpiral(EffectState& w, Graphics& g, double x) {
  const Color c = randomCMY(w, 0);
  const int64_t d = Int(x / 2);
  sqrtSpiral(g, x, [&](double cx, double cy, double h, double m) {
    colorShard(w, g, Int(cx + m * Cos(Sqrt(h))), Int(cy + m * Sin(Sqrt(h))), d, c);
  });
}

void DrawShardWaves(EffectState& w, Graphics& g, double x) {
  const Color c = randomCMY(w, 0);
  const int64_t d = Int(x / 2);
  sqrtSpiral(g, x, [&](double cx, double cy, double h, double m) {
    const double sign = static_cast<double>(Sign(Sqrt(h)));
    colorShard(w, g, Int(cx + m * sign), Int(cy + m * Sin(Sqrt(h))), d, c);
    colorShard(w, g, Int(cx - m * sign), Int(cy - m * Sin(Sqrt(h))), d, c);
  });
}

void DrawShardClouds(EffectState& w, Graphics& g, double x) {
  // `angle1` is read, never advanced: the colour holds until the next effect change.
  const double a = static_cast<double>(w.angle1);
  const Color c = counterColour(a, cosine(55), sine(155, 85), sine(255, 255), 230);
  const int64_t d = Int(x / 2);
  sqrtSpiral(g, x, [&](double cx, double cy, double h, double m) {
    const double sign = static_cast<double>(Sign(Sqrt(h)));
    colorShard(w, g, Int(cx + m * Tan(Sqrt(h))), Int(cy + m * sign), d, c);
    colorShard(w, g, Int(cx - m * Tan(Sqrt(h))), Int(cy - m * sign), d, c);
  });
}

void DrawFuzzball(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const int64_t d = Int(pi * Sqrt(0.6) + x / 1000);
  const double fd = static_cast<double>(d);
  for (int64_t i = 0; static_cast<double>(i) <= x / 2; i = wrapAdd(i, 1)) {
    w.angle1 = wrapAdd(w.angle1, 1);
    const double a = static_cast<double>(w.angle1);
    const Color c = counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 200);
    const double h = 1.0009 * static_cast<double>(i) + x / fd;
    const double k = 1 + 1.0009 * h;
    colorShard(w, g, Int(k * Cos(h) * (fd / 2) + cx), Int(k * Sin(h) * (fd / 2) + cy), 200, c);
  }
  endChannel(w);
}

void DrawTheGathering(EffectState& w, Graphics& g) {
  // The fixed reference frame, not the picture's own size.
  constexpr int64_t W0 = 1024, H0 = 768;
  constexpr int64_t n = (W0 + H0) * 50;
  const Color c = randomCMY(w, 0);
  const double fn = static_cast<double>(n);
  for (int64_t off = 0; off <= n; off += 2000) {
    const double foff = static_cast<double>(off);
    // Angle and radius fraction are kept in single precision.
    const float A = Single(static_cast<double>(2 * off) * pi / (fn / 25));
    float e = Single(foff / fn);
    colorShard(w, g, Int(W0 / 1.7 * (1 + double(e) * Cos(double(A)))),
               Int(H0 / 2.2 * (1 + double(e) * Sin(double(A)))), 100, c);
    e = Single(1 - foff / fn);
    colorShard(w, g, Int(W0 / 1.7 * (1 + double(e) * Cos(double(A)))),
               Int(H0 / 2.2 * (1 + double(e) * Sin(double(A)))), 100, c);
  }
  endChannel(w);
}

void DrawCubeStar(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = randomCMY(w, 0);
  double sum = 0;
  for (double gs = 1; gs <= g.Width(); gs += 500) {
    const double l = gs / x;
    sum = l * 0.01 + sum;
    // The vertical offset has the same sign in both shards of the pair.
    colorShard(w, g, Int(cx - Sqrt(l) * sum), Int(cy + Tan(l) * sum), 300, c);
    colorShard(w, g, Int(cx + Sqrt(l) * sum), Int(cy + Tan(l) * sum), 300, c);
  }
}
