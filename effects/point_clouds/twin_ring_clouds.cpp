// Twin ring spirals: one ray swept round a centre in a long loop, two points
// on it at every step, at the radius fractions s and 1 - s, so one spiral
// winds outwards while its twin winds inwards. Most take their centre and
// sizes from a fixed 1024 by 768 design frame, so on the 1280 by 720 picture
// their figures sit off the picture's centre. Streams keeps one fraction and
// stamps four rows of ovals per step instead.
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

constexpr int64_t kDesignW = 1024, kDesignH = 768;

enum class Colouring {
  PerCall,        // one colour for the call
  PerPoint,       // three fresh draws for every point
  PerPlotted      // three fresh draws for every point that passes the guard
};

struct TwinRing {
  int64_t N, start, S;
  double D;
  bool fractionFromX;  // q = (D * k) / (N * x); otherwise q = k / N
  double Ax, Ay, Ox, Oy;
  bool guard;
  Colouring colouring;
};

void drawTwinRing(EffectState& w, Graphics& g, double x, const TwinRing& m, Color callColour) {
  const Pixels px = pixelsOf(w, g);
  const double n = static_cast<double>(m.N);
  const double nOverD = n / m.D;
  const double nTimesX = n * x;
  auto mark = [&](int64_t X, int64_t Y) {
    switch (m.colouring) {
      case Colouring::PerCall:
        if (m.guard) px.guarded(X, Y, callColour);
        else px.set(X, Y, callColour);
        break;
      case Colouring::PerPoint:
        px.set(X, Y, randomCMY(w));
        break;
      case Colouring::PerPlotted:
        if (px.inside(X, Y)) px.set(X, Y, randomCMY(w));
        break;
    }
  };
  for (int64_t k = m.start; k <= m.N; k += m.S) {
    const double t = Single(static_cast<double>(2 * k) * pi / nOverD);
    // The second fraction comes from the unrounded quotient, not from s.
    const double q = m.fractionFromX ? static_cast<double>(Int(m.D) * k) / nTimesX : static_cast<double>(k) / n;
    const double s = Single(q);
    const double cosT = Cos(t), sinT = Sin(t);
    mark(Int(m.Ox + m.Ax * (1 + s * cosT)), Int(m.Oy + m.Ay * (1 + s * sinT)));
    const double s2 = Single(1 - q);
    mark(Int(m.Ox + m.Ax * (1 + s2 * cosT)), Int(m.Oy + m.Ay * (1 + s2 * sinT)));
  }
}

// Pinwheel and Stargate: one ramp colour per call, then the channel ended.
void drawPinwheelRing(EffectState& w, Graphics& g, double x, const TwinRing& m) {
  drawTwinRing(w, g, x, m, whiteMinus(jitterLevel(x), 3.5, 2, 1.07));
  endChannel(w);
}

}  // namespace

// Petals: nothing in its geometry depends on x, so every call sets the same
// 2,205 positions in fresh colours; the peak colour rule is all x decides.
void DrawPetals(EffectState& w, Graphics& g, double x) {
  peakColour(w, x);
  w.LastPeek = x;
  constexpr int64_t N = (kDesignW + kDesignH) * 200;
  static const TwinRing m{N, 0, 325, 200, false, kDesignW / 1.6, kDesignH / 2.2, 0, 0, true, Colouring::PerPlotted};
  drawTwinRing(w, g, x, m, Color{});
  skipBands(w, 3);
}

void DrawPinWheel(EffectState& w, Graphics& g, double x) {
  static const TwinRing m{80 * (kDesignW + kDesignH), 1, 275, 40, true, kDesignW / 1.6, kDesignH / 2.1, 0, 0,
                          false, Colouring::PerCall};
  drawPinwheelRing(w, g, x, m);
}

// Every point has its own random colour, even off the picture.
void DrawPetals2(EffectState& w, Graphics& g, double x) {
  peakColour(w, x);
  w.LastPeek = x;
  static const TwinRing m{50 * (kDesignW + kDesignH), 0, 400, 25, false, kDesignW / 1.7, kDesignH / 2.2, 0, 0,
                          false, Colouring::PerPoint};
  drawTwinRing(w, g, x, m, Color{});
}

// The only twin ring on the picture's own size.
void DrawTurbine(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75);
  const int64_t pw = Int(g.Width()), ph = Int(g.Height());
  const TwinRing m{wrapMul(10, wrapAdd(pw, ph)), 1, 75, 5, true, static_cast<double>(pw) / 2,
                   static_cast<double>(ph) / 2, 0, 0, true, Colouring::PerCall};
  drawTwinRing(w, g, x, m, c);
  endChannel(w);
}

void DrawStargate(EffectState& w, Graphics& g, double x) {
  static const TwinRing m{80 * (kDesignW + kDesignH), 1, 275, 40, true, kDesignW / 2.5, kDesignH / 2.5, 250, 50,
                          true, Colouring::PerCall};
  drawPinwheelRing(w, g, x, m);
}

// One call per frame: four rows of 10 by 10 ovals per step on an 840 by 300
// design frame, each oval's top at twice its row value.
void DrawStreams(EffectState& w, Graphics& g, double x) {
  endFrame(w);
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
  constexpr int64_t sw = 840, sh = 300;
  constexpr int64_t N = 80 * (sw + sh);
  const double n = static_cast<double>(N);
  const double nOverD = n / 40;
  const double nTimesX = n * x;
  constexpr int64_t kRows[] = {50, 0, 100, 150};
  for (int64_t k = 1; k <= N; k += 40) {
    const double t = Single(static_cast<double>(2 * k) * phi / nOverD);
    g.DrawingColor = counterColour(t, signWave(255, 255), cosine(255, 100), sine(255, 255), 0);
    const double s = Single(static_cast<double>(40 * k) / nTimesX);
    const int64_t X = Int(sw / 2.5 * (1 + s * Sqrt(t)));
    for (int64_t row : kRows) {
      const int64_t Y = Int(static_cast<double>(row) + sh / 2.5 * (1 + s * Sin(t)));
      // The doubling wraps for the most negative row value (x = 0).
      g.FillOval(static_cast<double>(X), static_cast<double>(wrapMul(2, Y)), 10, 10);
    }
  }
  g.ShadowBrush.reset();
}
