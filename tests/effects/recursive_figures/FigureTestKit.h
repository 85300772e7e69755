#pragma once
// Helpers for the recursive figure tests: reading the picture back, the
// colour a pixel plot leaves, and pinning the vines' uniform source.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "effects/recursive_figures/VineStep.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "tests/effects/lightning/LatticeTestKit.h"
#include "tests/support/TestSupport.h"

using PixelSet = std::set<latticekit::Point>;

// Every pixel of the picture that is not black.
inline PixelSet litSet(const EffectFixture& f) { return latticekit::litPoints(*f.w.myPicture); }

// A fixture whose recorder only records: the figures' pixel plots still go
// to the picture through its pixel surface, but shapes are not drawn, which
// keeps the checked build fast.
struct FigureFixture : EffectFixture {
  explicit FigureFixture(uint64_t seed = 12345) : EffectFixture(seed) { rec.drawOnto(nullptr); }
};

// What a pixel plot of colour c reads back as: the picture keeps
// premultiplied bytes, so a translucent colour comes back rounded.
inline Color plotted(Color c) {
  Picture one(1, 1);
  one.RGBSurface().Pixel(0, 0, c);
  return one.RGBSurface().Pixel(0, 0);
}

inline Color pixelAt(const EffectFixture& f, int64_t x, int64_t y) { return f.w.surf->Pixel(x, y); }

// Pins the vines' uniform source to a script, then a fixed value, and
// counts the values taken. Restores `Rnd` when it goes.
struct PinnedUniform {
  explicit PinnedUniform(std::vector<double> script, double then = 0.5) {
    script_() = std::move(script);
    next_() = 0;
    then_() = then;
    taken_() = 0;
    vineUniform = &draw;
  }
  ~PinnedUniform() { vineUniform = &Rnd; }
  int64_t taken() const { return taken_(); }

 private:
  static double draw() {
    ++taken_();
    return next_() < script_().size() ? script_()[next_()++] : then_();
  }
  static std::vector<double>& script_() {
    static std::vector<double> s;
    return s;
  }
  static size_t& next_() {
    static size_t n = 0;
    return n;
  }
  static double& then_() {
    static double v = 0.5;
    return v;
  }
  static int64_t& taken_() {
    static int64_t t = 0;
    return t;
  }
};
