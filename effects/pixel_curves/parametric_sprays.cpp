// Parametric sprays: one long sweep per call over a step k up to a point
// count N proportional to the frame value. Each step stores a slowly turning
// parameter h and a radius fraction s in single precision and sets one pixel
// (four in Broadcast, a 10 by 10 disc in Spider Spiral) at products of trig,
// log and sign functions of h and k, with no bounds test. Every member writes
// a pass counter when its sweep ends, also when the sweep runs no step.
#include <cstdint>
#include <vector>

#include "effects/common/ColourRules.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/PassEnds.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/KeptMemory.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

// Sin, Cos, Tan and Log of the whole step numbers, kept from call to call:
// every call of a spray asks for the same steps again, and working them out
// took most of a frame. Each entry is the function's own value, bit for bit;
// steps past the kept range (frame values far beyond what the renderer hands
// out) are worked out directly. The values are given back when the effect
// changes, like the drawing layer's caches.
class StepTable : public keptmemory::Keeper {
 public:
  explicit StepTable(double (*fn)(double)) : fn_(fn) {}
  // Keeps the values of 0..last (up to the kept range) and returns itself.
  const StepTable& upTo(int64_t last) {
    const int64_t end = last < kMaxKept ? last + 1 : kMaxKept;
    // Room at once for the steps of frame values up to about 10 on the
    // 1280 x 720 picture: a table that grew as larger values came along
    // took new memory in the middle of later frames.
    if (values_.capacity() == 0) values_.reserve(kFirstRoom);
    for (int64_t k = static_cast<int64_t>(values_.size()); k < end; ++k)
      values_.push_back(fn_(static_cast<double>(k)));
    return *this;
  }
  double operator()(int64_t k) const {
    return k < static_cast<int64_t>(values_.size()) ? values_[static_cast<size_t>(k)] : fn_(static_cast<double>(k));
  }
  size_t keptBytes() const override { return keptmemory::storageOf(values_); }
  void releaseKept() override { std::vector<double>().swap(values_); }

 private:
  static constexpr int64_t kMaxKept = int64_t{1} << 20;
  static constexpr size_t kFirstRoom = size_t{1} << 14;
  double (*fn_)(double);
  std::vector<double> values_;
};

StepTable& sinOfStep() {
  static StepTable t(Sin);
  return t;
}
StepTable& cosOfStep() {
  static StepTable t(Cos);
  return t;
}
StepTable& tanOfStep() {
  static StepTable t(Tan);
  return t;
}
StepTable& logOfStep() {
  static StepTable t(Log);
  return t;
}

// The sweep: k = k0, k0 + by, ... while k <= N. h and s are kept in single
// precision and widened back where used; s = k / N - sOffset.
template <class HOf, class Step>
void sweep(int64_t k0, int64_t N, int64_t by, double sOffset, HOf&& hOf, Step&& step) {
  const double n = static_cast<double>(N);
  for (int64_t k = k0; k <= N; k += by) {
    const double kd = static_cast<double>(k);
    const double h = Single(hOf(kd));
    const double s = Single(kd / n - sOffset);
    step(k, kd, h, s);
  }
}

constexpr double kTowardsCentre = 0.7;

// The two whole sizes of the picture, and halves truncated.
struct Sizes {
  int64_t WI, HI;
};
Sizes wholeSizes(Graphics& g) { return {Int(g.Width()), Int(g.Height())}; }
Sizes halfSizes(Graphics& g) { return {Int(g.Width() / 2), Int(g.Height() / 2)}; }

int64_t countFor(double x, Sizes z) { return Int(x / 2.5 * 2 * static_cast<double>(wrapAdd(z.WI, z.HI))); }

// (Int(Sqrt(x)) + 1) / 2; a negative x gives a NaN square root that no step uses.
double spreadOf(double x) { return static_cast<double>(wrapAdd(Int(Sqrt(x)), 1)) / 2; }

Color blueWhite(double L) { return Color::RGB(Int(255 - L * 3.2), Int(255 - L * 3.2), Int(255 - L * 0.01), 0); }

// What a call works out once, before its sweep: the point count, the
// centre sizes A and B and the divisor N / 4 of h.
struct Extent {
  int64_t N;
  double A, B, quarter;
};

// The whole-size members: A = WI / 2 and B = HI / 2, or the full HI for the
// members that rise from the bottom edge.
Extent wholeExtent(Graphics& g, double x, bool fullHeight) {
  const Sizes z = wholeSizes(g);
  const int64_t N = countFor(x, z);
  const double HI = static_cast<double>(z.HI);
  return {N, static_cast<double>(z.WI) / 2, fullHeight ? HI : HI / 2, static_cast<double>(N) / 4};
}

// h of the members that turn with x and the spread C.
auto spreadTurn(double x, const Extent& e) {
  const double C = spreadOf(x);
  return [=](double k) { return k * (x / 100) * C / e.quarter; };
}

// One pixel at (Int(A * (1 - fx)), Int(B * (1 + gy))).
inline void plotAt(EffectState& w, double A, double B, double fx, double gy, Color c) {
  w.surf->Pixel(Int(A * (1 - fx)), Int(B * (1 + gy)), c);
}

}  // namespace

void DrawHero(EffectState& w, Graphics& g, double x) {
  const Color c = randomRGB(w, 1, 255, 245);
  const Extent e = wholeExtent(g, x, false);
  const StepTable& sinK = sinOfStep().upTo(e.N);
  sweep(1, e.N, 8, kTowardsCentre, [&](double k) { return k * (x / 100) * pi / e.quarter; },
        [&](int64_t k, double kd, double h, double s) {
          plotAt(w, e.A, e.B, s * Log(h) * sinK(k), s * Sin(h) * double(Sign(kd)), c);
        });
  endChannel(w);
}

void DrawTornadoTop(EffectState& w, Graphics& g, double x) {
  const double grey = static_cast<double>(Int(255 - jitterLevel(x) * 3));
  const Color c = Color::RGB(grey, grey, grey, 200);
  const Extent e = wholeExtent(g, x, false);
  const StepTable& sinK = sinOfStep().upTo(e.N);
  const StepTable& cosK = cosOfStep().upTo(e.N);
  sweep(1, e.N, 8, kTowardsCentre, [&](double k) { return k * (x / 1000) * pi / e.quarter; },
        [&](int64_t k, double, double h, double s) {
          plotAt(w, e.A, e.B, s * Log(h) * cosK(k), s * Cos(h) * sinK(k), c);
        });
  endChannel(w);
}

namespace {

// The spouts rise from the bottom edge; they differ in the function of h
// that sets the horizontal spread, and in colour.
void spout(EffectState& w, Graphics& g, double x, Color c, double (*spread)(double)) {
  const Extent e = wholeExtent(g, x, true);
  const StepTable& sinK = sinOfStep().upTo(e.N);
  const StepTable& tanK = tanOfStep().upTo(e.N);
  sweep(1, e.N, 8, kTowardsCentre, spreadTurn(x, e), [&](int64_t k, double, double h, double s) {
    plotAt(w, e.A, e.B, s * spread(h) * sinK(k), s * Sin(h) * tanK(k), c);
  });
  endChannel(w);
}

}  // namespace

void DrawWaterSpout(EffectState& w, Graphics& g, double x) { spout(w, g, x, blueWhite(jitterLevel(x)), Log); }

void DrawFireSpout(EffectState& w, Graphics& g, double x) {
  const double L = jitterLevel(x);
  spout(w, g, x, Color::RGB(Int(L * 5.5), Int(L * 3), 0, 0), Sqrt);
}

void DrawWaterMain(EffectState& w, Graphics& g, double x) {
  const Color c = blueWhite(jitterLevel(x));
  const Extent e = wholeExtent(g, x, true);
  // Random columns along the top edge, each one to ten pixels right of W - k.
  // The upper bound of the row draw often falls below -30; the generator
  // then draws from the reversed range.
  for (int64_t k = 1; static_cast<double>(k) <= g.Width(); k += 2) {
    const double kd = static_cast<double>(k);
    const int64_t py = w.Randy.InRange(-30, Int(1 + Pow(Log(kd), 2) * Tan(kd) * x * 5));
    const double W = g.Width();
    const int64_t r = w.Randy.InRange(1, 10);
    w.surf->Pixel(Int(static_cast<double>(r) + (W - kd)), py, c);
  }
  const StepTable& cosK = cosOfStep().upTo(e.N);
  const StepTable& logK = logOfStep().upTo(e.N);
  // Log(1) = 0 puts the first pixel on row HI, one below the picture.
  sweep(1, e.N, 16, kTowardsCentre, spreadTurn(x, e), [&](int64_t k, double, double h, double s) {
    plotAt(w, e.A, e.B, s * double(Sign(h)) * cosK(k), s * double(Sign(h)) * logK(k), c);
  });
  endChannel(w);
}

void DrawSwirl(EffectState& w, Graphics& g, double x) {
  const Color c = blueWhite(jitterLevel(x));
  const Extent e = wholeExtent(g, x, false);
  const StepTable& sinK = sinOfStep().upTo(e.N);
  const StepTable& cosK = cosOfStep().upTo(e.N);
  sweep(1, e.N, 8, kTowardsCentre, spreadTurn(x, e), [&](int64_t k, double, double h, double s) {
    plotAt(w, e.A, e.B, s * double(Sign(h)) * cosK(k), s * double(Sign(h)) * sinK(k), c);
  });
  lastChannel(w);
}

// Mist Fountain and Broadcast use the half sizes, and h holds no x, so the
// frame value sets only how densely the same figure is drawn.
void DrawMistFountain(EffectState& w, Graphics& g, double x) {
  const Color c = blueWhite(jitterLevel(x));
  const Sizes z = halfSizes(g);
  const int64_t N = countFor(x, z);
  const StepTable& cosK = cosOfStep().upTo(N);
  const StepTable& tanK = tanOfStep().upTo(N);
  const double A = static_cast<double>(z.WI), B = static_cast<double>(z.HI);
  const double quarter = static_cast<double>(N) / 4;
  sweep(1, N, 8, kTowardsCentre, [&](double k) { return k * phi / quarter; },
        [&](int64_t k, double, double h, double s) {
          plotAt(w, A, B, s * double(Sign(h)) * cosK(k), s * Sin(h) * tanK(k), c);
        });
  endChannel(w);
}

void DrawBroadcast(EffectState& w, Graphics& g, double x) {
  const Sizes z = halfSizes(g);
  const int64_t N = countFor(x, z);
  const double W2 = static_cast<double>(z.WI), H2 = static_cast<double>(z.HI);
  const double tenth = static_cast<double>(N) / 10;
  // N = 0 still runs k = 0, where h and s are 0 / 0: all four pixels go to
  // the most negative whole number, outside the picture.
  sweep(0, N, 150, 0, [&](double k) { return k * pi / tenth; }, [&](int64_t, double k, double h, double s) {
    const Color c = randomRGB(w, 1, 255, 235);
    const double a = s * double(Sign(h)) * double(Sign(k));
    const double b = s * Sin(h) * Sin(k);
    w.surf->Pixel(Int(W2 * (1 - a)), Int(H2 * (1 + b)), c);
    w.surf->Pixel(Int(W2 * (1 + b)), Int(H2 * (1 - a)), c);
    w.surf->Pixel(Int(W2 * (1 - b)), Int(H2 * (1 + a)), c);
    w.surf->Pixel(Int(W2 * (1 + a)), Int(H2 * (1 - b)), c);
  });
  endChannel(w);
}

void DrawSpiderSprial(EffectState& w, Graphics& g, double x) {
  const Sizes z = halfSizes(g);
  g.DrawingColor = randomRGB(w, 1, 255, 230);
  const int64_t N = Int(x / pi * phi * static_cast<double>(wrapAdd(z.WI, z.HI)));
  const double A = static_cast<double>(z.WI), B = static_cast<double>(z.HI);
  const double eighth = static_cast<double>(N) / 8;
  sweep(1, N, 8, 0, [&](double k) { return k * (x / 1000) * pi / eighth; },
        [&](int64_t, double k, double h, double s) {
          const double px = static_cast<double>(Int(A * (1 - s * Log(h) * Cos(k))));
          const double py = static_cast<double>(Int(B * (1 + s * Log(h) * Sin(k))));
          g.FillOval(px, py, 10, 10);
        });
  lastChannel(w);
}
