#pragma once
// The point cloud sweep that most point clouds share: one long loop per call
// whose step k gives a radius fraction s and a sweep angle h, both rounded to
// single precision, from which each member places one or more cloud points
// around an anchor and sets them as single pixels in one colour per call.
//
// Two rules fix the sweep's length N, and the members name theirs:
//  - LengthGrowsWithX: N = Int(x / B * 2 * (W + H)). The frame value sets how
//    many steps run (none for x < 0); the angle at a given k hardly depends
//    on x, so x fills the cloud more densely and reaches further out.
//  - LengthFixedBySize: N = K * (W + H). Every call runs the same steps and
//    x only scales the angle, so the figure turns (and flips with x's sign).
// Single precision decides pixels: a Double h would put some points one row
// or column away, or outside the picture.
#include <cstdint>
#include <functional>
#include <vector>

#include "effects/common/JitterLevel.h"
#include "effects/common/PixelGuards.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "state/EffectState.h"

namespace cloud {

// Test seam: while set, every pixel this family writes is also reported here,
// coordinates outside the picture included. Unset in the program.
using PixelSpy = std::function<void(int64_t X, int64_t Y, Color colour)>;
inline const PixelSpy*& pixelSpy() {
  static const PixelSpy* spy = nullptr;
  return spy;
}

// The pixel writes of one call: the guard is insideFromOne, with the width
// and height read once, as they do not change during a call.
struct Pixels {
  RGBSurface& surf;
  double width, height;

  void set(int64_t X, int64_t Y, Color c) const {
    if (const PixelSpy* spy = pixelSpy()) (*spy)(X, Y, c);
    surf.Pixel(X, Y, c);
  }
  bool inside(int64_t X, int64_t Y) const { return insideFromOne(PictureSize{width, height}, X, Y); }
  void guarded(int64_t X, int64_t Y, Color c) const {
    if (inside(X, Y)) set(X, Y, c);
  }
};

inline Pixels pixelsOf(EffectState& w, const Graphics& g) { return Pixels{*w.surf, g.Width(), g.Height()}; }

// The sizes a call reads once: W and H for the length, the anchors Wc and Hc
// that scale a cloud point.
struct Sizes {
  int64_t W, H;
  double Wc, Hc;
  int64_t sum() const { return wrapAdd(W, H); }
};
// Whole sizes: the truncated width and height, anchored at their halves.
inline Sizes wholeSizes(const Graphics& g) {
  const int64_t W = Int(g.Width());
  const int64_t H = Int(g.Height());
  return {W, H, static_cast<double>(W) / 2, static_cast<double>(H) / 2};
}
// Whole sizes anchored at the bottom edge: clouds that rise from it.
inline Sizes bottomAnchored(const Graphics& g) {
  Sizes s = wholeSizes(g);
  s.Hc = static_cast<double>(s.H);
  return s;
}
// Half sizes: the truncated halves serve as the anchors and in the length.
inline Sizes halfSizes(const Graphics& g) {
  const int64_t W = Int(g.Width() / 2);
  const int64_t H = Int(g.Height() / 2);
  return {W, H, static_cast<double>(W), static_cast<double>(H)};
}

inline int64_t LengthGrowsWithX(double x, double B, const Sizes& z) {
  return Int(x / B * 2 * static_cast<double>(z.sum()));
}
inline int64_t LengthFixedBySize(int64_t K, const Sizes& z) { return wrapMul(K, z.sum()); }

// How a step's radius fraction comes from k.
enum class Radius {
  KOverN,        // Single(k / N)
  XKOverN,       // Single((x * k) / N): the frame value scales the fraction too
  KOverNMinus07  // Single(k / N - 0.7): the sprays, rising from below the anchor
};

// The parameters of one sweep: the first k, the step, and the angle
// h = Single(((x / A) * k * C) / (N / D)).
struct SweepTerms {
  int64_t start = 0;
  int64_t S = 150;
  double A = 1000;
  double C = pi;
  double D = 10;
  Radius radius = Radius::KOverN;
};

// One step as the points see it: k, s and h as Doubles (s and h widened
// from single precision).
struct Step {
  double k, s, h;
};

// Runs `point(step)` for k = start, start + S, ... while k <= N. N is at most
// 2^63 - 1024, so k + S cannot overflow. A negative N runs no step; N = 0
// runs k = 0 with s and h NaN (0 / 0).
template <class Point>
inline void sweep(int64_t N, double x, const SweepTerms& p, Point&& point) {
  const double n = static_cast<double>(N);
  const double xOverA = x / p.A;
  const double nOverD = n / p.D;
  for (int64_t k = p.start; k <= N; k += p.S) {
    const double kd = static_cast<double>(k);
    const double h = Single(xOverA * kd * p.C / nOverD);
    const double s = p.radius == Radius::KOverN    ? Single(kd / n)
                     : p.radius == Radius::XKOverN ? Single(x * kd / n)
                                                   : Single(kd / n - 0.7);
    point(Step{kd, s, h});
  }
}

// One cloud point per step, marked in one colour, guarded or not; returns the
// last point computed ((0, 0) when no step ran).
struct Point {
  int64_t X, Y;
};
template <class PointFn>
inline Point plotCloud(const Pixels& px, int64_t N, double x, const Sizes& z, const SweepTerms& terms, bool guard,
                       Color c, PointFn&& point) {
  Point last{0, 0};
  sweep(N, x, terms, [&](const Step& t) {
    last = point(t, z);
    if (guard) px.guarded(last.X, last.Y, c);
    else px.set(last.X, last.Y, c);
  });
  return last;
}

// Sin and Cos of the sweep counter k = 0, S, 2S, ... up to N, for a sweep
// whose steps are the same in every call: computed once per length and then
// looked up, the very values Sin(k) and Cos(k) give.
class CounterTrig {
 public:
  // False when the sweep is too long to keep (a drawing argument far larger
  // than the picture): the caller then computes the values itself.
  bool prepare(int64_t N, int64_t S) {
    if (N == n_ && S == s_) return true;
    if (N / S > kMaxKept) return false;
    n_ = N;
    s_ = S;
    sin_.clear();
    cos_.clear();
    for (int64_t k = 0; k <= N; k += S) {
      sin_.push_back(Sin(static_cast<double>(k)));
      cos_.push_back(Cos(static_cast<double>(k)));
    }
    return true;
  }
  double sinOf(double k) const { return sin_[static_cast<size_t>(k) / static_cast<size_t>(s_)]; }
  double cosOf(double k) const { return cos_[static_cast<size_t>(k) / static_cast<size_t>(s_)]; }

 private:
  static constexpr int64_t kMaxKept = 1 << 20;
  int64_t n_ = -1, s_ = 1;
  std::vector<double> sin_, cos_;
};

// A cloud point's coordinate: Int(anchor * (1 + term)), the term already
// signed and evaluated left to right by the caller.
inline int64_t at(double anchor, double bracket) { return Int(anchor * bracket); }

// The colour rules of the family, made once per call.
inline Color hsvRamp(double v, double a, double b, double c, double transparency = 0) {
  return HSV(v / a, v / b, v / c, transparency);
}
// White-minus ramp: each channel Int(255 - f * v), unclamped.
inline Color whiteMinus(double v, double fr, double fg, double fb, double transparency = 0) {
  return Color::RGB(static_cast<double>(Int(255 - fr * v)), static_cast<double>(Int(255 - fg * v)),
                    static_cast<double>(Int(255 - fb * v)), transparency);
}
// Fire ramp: red and green grow with v, no blue.
inline Color fireRamp(double v, double fr, double fg) {
  return Color::RGB(static_cast<double>(Int(fr * v)), static_cast<double>(Int(fg * v)), 0);
}
// Opaque black: the closing mark some members set after their sweep.
inline Color black() { return Color::RGB(0, 0, 0, 0); }

// Advances the first animation counter for a counter colour and returns the
// new value as the colour's angle.
inline double advanceCounter(EffectState& w) {
  w.angle1 = wrapAdd(w.angle1, 1);
  return static_cast<double>(w.angle1);
}

}  // namespace cloud
