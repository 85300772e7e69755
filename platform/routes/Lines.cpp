// Lines: a line upright or flat in Cairo's fixed point is blended from a
// three-column mask along its length (straight lines); any other line that
// no small-shape mask takes has its stroked quadrilateral scanned (slanted
// lines). drawLine (FastRaster.cpp) tries them in that order.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/BlendQueue.h"
#include "platform/FastRaster.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/SampleGrid.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"
#include "platform/routes/Shared.h"

using fastroutes::addStrokedSegment;
using fastroutes::bitsOf;

namespace {

// Whether two coordinates are one in Cairo's 24.8 fixed point, and clear of
// a rounding tie, so that every point between them is that value too.
bool sameFixed(double a, double b) {
  const double fa = a * samplegrid::kGridX, fb = b * samplegrid::kGridX;
  if (!(std::fabs(fa) < 1e9 && std::fabs(fb) < 1e9)) return false;
  auto nearTie = [](double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; };
  if (nearTie(fa) || nearTie(fb)) return false;
  return std::floor(fa + 0.5) == std::floor(fb + 0.5);
}

}  // namespace

// A line that is horizontal or vertical in Cairo's fixed point is stroked as
// a box: every pixel column (row) between its end pixels is covered alike.
// Cairo draws a short stand-in with the same sub-pixel ends once; its end
// columns and one middle column are blended along the whole line. The ends
// beyond the picture are pulled in, which leaves the visible pixels as
// they are, so lines that cross the whole picture are cheap.
Route FastRaster::drawStraight(const Graphics& g, double x1, double y1, double x2, double y2, double pen) {
  if (!routes_.has(Route::StraightLine)) return Route::Cairo;
  if (!(pen <= kMaxStraightPen)) return Route::Cairo;
  // Ends one in fixed point lie within 1/256 of each other: most lines are
  // turned away here, before the rounding tests below.
  if (!(std::fabs(y1 - y2) < 0.01) && !(std::fabs(x1 - x2) < 0.01)) return Route::Cairo;
  const bool horizontal = sameFixed(y1, y2) && std::fabs(y1) < kSafeCoordinate;
  const bool vertical = !horizontal && sameFixed(x1, x2) && std::fabs(x1) < kSafeCoordinate;
  if (!horizontal && !vertical) return Route::Cairo;
  const double along = double(horizontal ? pic_.Width() : pic_.Height());
  const double across = double(horizontal ? pic_.Height() : pic_.Width());
  double a = horizontal ? x1 : y1, b = horizontal ? x2 : y2;
  const double c = horizontal ? y1 : x1;
  if (a > b) std::swap(a, b);
  if (!(a < along + 4 && b > -4)) return Route::Cairo;  // NaN, or wholly beside the picture
  if (a < -4) a = -4;
  if (b > along + 4) b = along + 4;
  if (!(b - a >= 3)) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const int aa = antialiasFor(g);
  const double fa = a - std::floor(a), fb = b - std::floor(b), fc = c - std::floor(c);
  const int pad = static_cast<int>(std::ceil(pen / 2)) + 2;
  const int64_t across0 = Int(std::floor(c)) - pad;
  if (across0 + 2 * pad + 1 <= 0 || across0 >= int64_t(across)) return Route::Nothing;  // beside the picture
  const uint64_t kind = horizontal ? 5 : 6, wa = bitsOf(fa), wb = bitsOf(fb), wc = bitsOf(fc), wpen = bitsOf(pen);
  // Lines drawn one after another mostly share their mask (the same pen
  // and ends on the same fractions): the last one found is kept at hand.
  // It is compared word by word before any key is built: loads just after
  // a key is stored on the stack can be held up by those stores.
  const Key& last = lastStraight_.key;
  const Mask* found = lastStraight_.mask && last[0] == kind && last[1] == wa && last[2] == wb && last[3] == wc &&
                              last[5] == uint64_t(aa) && last[6] == wpen
                          ? lastStraight_.mask
                          : nullptr;
  if (!found) {
    lastStraight_.mask = nullptr;
    const Key key{kind, wa, wb, wc, 0, static_cast<uint64_t>(aa), wpen, 0, 0, 0};
    // The stand-in runs along nine pixels: its first end in the third, its
    // last in the seventh. The mask keeps, per pixel across, the coverage of
    // the first end, the middle and the last end.
    const Mask& made = lookup(masks_, maskBytes_, key, [&](Mask& k) {
      k.dense = true;
      const int n = 2 * pad + 1;
      Geom geom;
      const double s0 = 2 + fa, s1 = 6 + fb, t = pad + fc;
      if (horizontal) {
        geom.moveTo(s0, t);
        geom.lineTo(s1, t);
      } else {
        geom.moveTo(t, s0);
        geom.lineTo(t, s1);
      }
      std::vector<uint8_t> cov;
      renderCoverage(geom, horizontal ? 9 : n, horizontal ? n : 9, aa, cov, pen);
      auto at = [&](int i, int j) { return horizontal ? cov[size_t(j) * 9 + i] : cov[size_t(i) * n + j]; };
      k.w = 3;
      k.h = n;
      k.a.assign(size_t(3) * n, 0);
      bool ok = true;
      for (int j = 0; j < n && ok; ++j) {
        for (int i : {0, 1, 7, 8}) ok = ok && at(i, j) == 0;
        ok = ok && at(3, j) == at(4, j) && at(4, j) == at(5, j);
        k.a[size_t(j) * 3] = at(2, j);
        k.a[size_t(j) * 3 + 1] = at(4, j);
        k.a[size_t(j) * 3 + 2] = at(6, j);
      }
      for (int i = 0; i < 9 && ok; ++i) ok = at(i, 0) == 0 && at(i, n - 1) == 0;
      if (!ok) {
        k.w = k.h = 0;
        k.a.clear();
      }
    });
    found = &made;
    // Kept at hand for the lines after it, with the lines across it that it
    // covers (what a queued line counts).
    if (made.w != 0 && made.h <= kMaxStraightColumns) {
      int lo = 0, hi = made.h;
      const auto covered = [&](int j) {
        const uint8_t* c = &made.a[size_t(j) * 3];
        return (c[0] | c[1] | c[2]) != 0;
      };
      while (lo < hi && !covered(lo)) ++lo;
      while (hi > lo && !covered(hi - 1)) --hi;
      lastStraight_ = {key, &made, lo, hi};
    }
  }
  const Mask& m = *found;
  if (m.w == 0 || m.h > kMaxStraightColumns) return Route::Cairo;
  const uint32_t src = sourcePixel(g.DrawingColor, alpha);
  const int64_t A = Int(std::floor(a)), B = Int(std::floor(b));
  const int64_t H = pic_.Height();
  if (workers::count() > 1) {
    // It waits with the other blends (its mask stays in the cache). Only
    // the lines across it that its mask covers count: a thin pen covers one
    // or two of the mask's seven, and counting all of them would settle the
    // queue, waking the worker threads, several times as often.
    const int lo = lastStraight_.lo, hi = lastStraight_.hi;
    const int64_t W = pic_.Width();
    const int64_t y0 = horizontal ? std::max<int64_t>(across0 + lo, 0) : std::max<int64_t>(A, 0);
    const int64_t y1 = horizontal ? std::min<int64_t>(across0 + hi, H) : std::min<int64_t>(B + 1, H);
    const int64_t length = horizontal ? std::min<int64_t>(B + 1, W) - std::max<int64_t>(A, 0) : hi - lo;
    if (y0 >= y1 || length <= 0) {
      pic_.markDrawn();  // as a blend done at once would
      return Route::StraightLine;
    }
    Command c{horizontal ? Command::Kind::AlongRows : Command::Kind::DownColumns, &m, A, B, src, 0, false, y0, y1};
    c.across0 = across0;
    takePending(c, (y1 - y0) * length);
    return Route::StraightLine;
  }
  const Target target = beginWrites();
  blendqueue::blendStraight(m, horizontal, A, B, across0, src, target.data, target.stride, pic_.Width(), H, 0, H);
  return Route::StraightLine;
}

// A slanted line of any length, rasterised here: Cairo strokes a line as the
// quadrilateral of its two ends moved half the pen either way across it
// (butt caps), every corner in fixed point, and the layer covers that
// quadrilateral's pixels as Cairo's rasteriser does.
Route FastRaster::drawSlanted(const Graphics& g, double x1, double y1, double x2, double y2, double pen) {
  if (!routes_.has(Route::SlantedLine)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (coarseAntialias(aa)) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  scan_.reset(pic_.Width(), pic_.Height());
  if (!addStrokedSegment(scan_, x1, y1, x2, y2, pen)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(g.DrawingColor, alpha));
  return Route::SlantedLine;
}
