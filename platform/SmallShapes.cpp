/*
 * Works out the 0..255 coverage of filled ovals and axis-aligned boxes in 1/256 pixel units. An
 * oval becomes a short list of curve points, which PolygonBuilder flattens into edges;
 * SmallSampler collects these between reset and render, then walks the mask downwards, sweeping
 * its edges from left to right. A pixel row is sampled on 15 sub-rows or, where no edge starts,
 * ends or changes order inside it, covered by area. Both ways fill the same two arrays of cells,
 * which finishRow turns into bytes. The curve list and the sampler are kept per thread.
 */
#include "platform/SmallShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/CairoPath.h"
#include "platform/Geometry.h"
#include "platform/Numeric.h"

namespace smallshapes {

namespace {

using Point = ScanConverter::Point;

// Cairo's conversion to 24.8 fixed point: to the nearest 1/256, ties to even.
int64_t toFixed(double v) { return Int(std::nearbyint(v * 256)); }
double toDouble(int64_t f) { return double(f) / 256.0; }

// A cubic curve's four points, halved in fixed point as Cairo halves them
// (the shift floors), so the flattened polygon has Cairo's very corners.
struct Knots {
  Point a, b, c, d;
};

Point half(Point p, Point q) { return {p.x + ((q.x - p.x) >> 1), p.y + ((q.y - p.y) >> 1)}; }

void deCasteljau(Knots& s1, Knots& s2) {
  const Point ab = half(s1.a, s1.b), bc = half(s1.b, s1.c), cd = half(s1.c, s1.d);
  const Point abbc = half(ab, bc), bccd = half(bc, cd), mid = half(abbc, bccd);
  // s1 comes in as the whole curve and leaves as its first half. s2 must be filled first, as it
  // needs the end point that the next line overwrites.
  s2 = {mid, bccd, cd, s1.d};
  s1 = {s1.a, ab, abbc, mid};
}

// The squared distance of the control points from the chord, the bound
// the flattening compares with the tolerance.
double errorSquared(const Knots& k) {
  double bdx = toDouble(k.b.x - k.a.x), bdy = toDouble(k.b.y - k.a.y);
  double cdx = toDouble(k.c.x - k.a.x), cdy = toDouble(k.c.y - k.a.y);
  if (k.a.x != k.d.x || k.a.y != k.d.y) {
    const double dx = toDouble(k.d.x - k.a.x), dy = toDouble(k.d.y - k.a.y);
    const double v = dx * dx + dy * dy;
    // u / v is how far along the chord the control point projects; outside 0..1 the nearer end is
    // measured instead. With a chord from (0, 0) to (4, 0) and b at (1, 2), u is 4 and v is 16, so
    // bdx drops to 0 and the squared distance is 4.
    double u = bdx * dx + bdy * dy;
    if (u <= 0) {
    } else if (u >= v) {
      bdx -= dx;
      bdy -= dy;
    } else {
      bdx -= u / v * dx;
      bdy -= u / v * dy;
    }
    u = cdx * dx + cdy * dy;
    if (u <= 0) {
    } else if (u >= v) {
      cdx -= dx;
      cdy -= dy;
    } else {
      cdx -= u / v * dx;
      cdy -= u / v * dy;
    }
  }
  const double berr = bdx * bdx + bdy * bdy, cerr = cdx * cdx + cdy * cdy;
  return berr > cerr ? berr : cerr;
}

// Builds the polygon's edges point by point; repeated points add nothing.
template <class Sink>
struct PolygonBuilder {
  Sink& scan;
  Point current{0, 0}, start{0, 0};
  bool started = false;

  void lineTo(Point p) {
    if (!started) {
      start = current = p;
      started = true;
      return;
    }
    scan.addEdge(current, p);
    current = p;
  }
  // Puts out only the start of each flat piece, since the next piece begins at its end and curveTo
  // adds the final point. s is overwritten by the halving, and the depth limit bounds the
  // recursion whatever the error.
  void flatten(Knots& s, double toleranceSquared, Point& last, int depth) {
    if (depth > 24 || errorSquared(s) < toleranceSquared) {
      if (s.a.x != last.x || s.a.y != last.y) {
        last = s.a;
        lineTo(s.a);
      }
      return;
    }
    Knots s2;
    deCasteljau(s, s2);
    flatten(s, toleranceSquared, last, depth + 1);
    flatten(s2, toleranceSquared, last, depth + 1);
  }
  void curveTo(Point b, Point c, Point d) {
    Knots s{current, b, c, d};
    // No tangent at either end: a straight line to Cairo.
    if (s.a.x == s.b.x && s.a.y == s.b.y && s.c.x == s.d.x && s.c.y == s.d.y) return lineTo(d);
    Point last = s.a;
    flatten(s, kTolerance * kTolerance, last, 0);
    lineTo(d);
  }
  void close() {
    if (started) lineTo(start);
  }
};

// The scan converter's sampling for a polygon that lies wholly inside a
// small mask: the same rows, sub-rows, edge stepping and exact-area rows,
// with the edges in one small array and no cutting at the picture's sides.
// A frame covers thousands of small ovals, and each is only a few edges
// over a few rows, where the general converter's bookkeeping dominates.
class SmallSampler {
 public:
  static constexpr int64_t kSub = 15;

  // Must come before the first addEdge, which cuts edges at the height set here.
  void reset(int mw, int mh) {
    w_ = mw;
    h_ = mh;
    edges_.clear();
  }
  void addEdge(Point p1, Point p2) {
    if (p1.y == p2.y) return;
    int dir = 1;
    if (p1.y > p2.y) {
      std::swap(p1, p2);
      dir = -1;
    }
    const int64_t ytop = toSubRows(p1.y), ybot = std::min(toSubRows(p2.y), int64_t(h_) * kSub);
    // Sub-rows above the mask are cut off, so ytop is never negative. An edge that passes no
    // sub-row centre is dropped: y = 0 and y = 8 both round to sub-row 0.
    const int64_t first = std::max<int64_t>(ytop, 0);
    if (ybot <= first) return;
    Edge e{};
    e.ytop = first;
    e.heightLeft = ybot - first;
    e.dir = dir;
    if (p2.x == p1.x) {
      e.x = {p1.x, 0};
      e.cell = p1.x;
      e.dy = 0;
    } else {
      const int64_t ex = (p2.x - p1.x) * 256;
      // The factors cancel to leave dxdy as the slope times 256 / 15, the height of a sub-row. An
      // edge from (0, 0) to (256, 256) gets 17 with remainder 131072 of 1966080, about 17.07.
      const int64_t ey = (p2.y - p1.y) * kSub * 512;
      divRem(ex * 512, ey, e.dxdy);
      // t is 30 times the height from p1 to the centre of sub-row `first`, and dividing gives x
      // there. For the same edge that is 8 with a remainder above ey / 2, so cell becomes 9.
      int64_t t = (2 * first + 1) << 8;
      t -= p1.y * kSub * 2;
      t *= ex;
      divRem(t, ey, e.x);
      e.x.quo += p1.x;
      normalise(e.x, ey);
      // A shorter edge needs no full-row step, because canDoFullRow turns it down before reading
      // one.
      if (e.heightLeft >= kSub) divRem(ex * (2 * kSub << 8), ey, e.dxdyFull);
      e.dy = ey;
      e.cell = e.x.quo + (e.x.rem >= ey / 2);
    }
    edges_.push_back(e);
  }

  // Coverage rows into out (w x h, cleared).
  void render(uint8_t* out) {
    if (edges_.empty()) return;
    std::stable_sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.ytop < b.ytop; });
    covered_.assign(size_t(w_) + 2, 0);
    uncovered_.assign(size_t(w_) + 2, 0);
    active_.clear();
    size_t next = 0;
    const size_t count = edges_.size();
    int64_t y = edges_[0].ytop / kSub;
    while (y < h_) {
      size_t freshEnd = next;
      int64_t lastSub = 0;
      while (freshEnd < count && edges_[freshEnd].ytop < (y + 1) * kSub) {
        lastSub = std::max(lastSub, edges_[freshEnd].ytop - y * kSub);
        ++freshEnd;
      }
      bool full = false;
      // The row can be done in one go only if its new edges, if any, start on its first sub-row; a
      // later start forces sampling.
      if (lastSub == 0) {
        for (; next < freshEnd; ++next) merge(int(next));
        if (active_.empty()) {
          if (next == count) break;
          y = edges_[next].ytop / kSub;
          continue;
        }
        full = canDoFullRow();
      }
      lo_ = w_ + 1;
      hi_ = -2;
      if (full) {
        fullRow();
      } else {
        for (int64_t sub = 0; sub < kSub; ++sub) {
          while (next < freshEnd && edges_[next].ytop == y * kSub + sub) merge(int(next++));
          subRow();
        }
        next = freshEnd;
      }
      if (y >= 0) finishRow(out + size_t(y) * size_t(w_));
      ++y;
      if (active_.empty() && next == count) break;
    }
  }

 private:
  struct QuoRem {
    int64_t quo, rem;
  };
  // x is the edge's place at the centre of its current sub-row, held as quo + rem / dy with 0 <=
  // rem < dy, and cell is x rounded to a whole 1/256. dxdy moves it by one sub-row, dxdyFull by a
  // pixel row. A dy of 0 marks a vertical edge, which step leaves alone.
  struct Edge {
    int64_t ytop, heightLeft;
    int dir;
    int64_t cell;
    QuoRem x, dxdy, dxdyFull;
    int64_t dy;
  };

  static int64_t toSubRows(int64_t y) { return (kSub * y + 128) >> 8; }
  static void divRem(int64_t a, int64_t b, QuoRem& q) {
    q.quo = a / b;
    q.rem = a % b;
  }
  static void normalise(QuoRem& v, int64_t dy) {
    // Division rounds towards zero, so a leftward edge has a negative remainder. Sums stay between
    // -dy and 2 * dy, so one correction is enough.
    if (v.rem < 0) {
      --v.quo;
      v.rem += dy;
    } else if (v.rem >= dy) {
      ++v.quo;
      v.rem -= dy;
    }
  }
  static void step(Edge& e, const QuoRem& by) {
    if (e.dy == 0) return;
    e.x.quo += by.quo;
    e.x.rem += by.rem;
    normalise(e.x, e.dy);
    e.cell = e.x.quo + (e.x.rem >= e.dy / 2);
  }
  int64_t clampCell(int64_t ix) const { return ix < -1 ? -1 : (ix > w_ ? w_ : ix); }
  void touch(int64_t ix) {
    if (ix < lo_) lo_ = ix;
    if (ix > hi_) hi_ = ix;
  }
  int32_t& covered(int64_t ix) { return covered_[size_t(clampCell(ix) + 1)]; }
  int32_t& uncovered(int64_t ix) { return uncovered_[size_t(clampCell(ix) + 1)]; }

  // New edges go after the active ones with the same x.
  void merge(int e) {
    size_t i = active_.size();
    active_.push_back(e);
    while (i > 0 && edges_[size_t(active_[i - 1])].cell > edges_[size_t(e)].cell) {
      active_[i] = active_[i - 1];
      --i;
    }
    active_[i] = e;
  }
  // Needs 15 sub-rows left on every active edge, then looks ahead, without moving them, to their
  // cells on the next row. A changed order means edges cross on the way, and fullRow's pairing
  // would not hold.
  bool canDoFullRow() const {
    for (int i : active_)
      if (edges_[size_t(i)].heightLeft < kSub) return false;
    int64_t prev = INT64_MIN;
    for (int i : active_) {
      const Edge& e = edges_[size_t(i)];
      int64_t cell = e.cell;
      if (e.dy) {
        QuoRem x{e.x.quo + e.dxdyFull.quo, e.x.rem + e.dxdyFull.rem};
        normalise(x, e.dy);
        cell = x.quo + (x.rem >= e.dy / 2);
      }
      if (cell < prev) return false;
      prev = cell;
    }
    return true;
  }
  // A pixel's area is the running sum of covered times 512, less its own uncovered. A span from
  // 128 to 512 puts 1 and 256 in cell 0, leaving 512 - 256 = 256 there, half a sub-row, and takes
  // the 1 off again in cell 2.
  void addSubspan(int64_t x1, int64_t x2) {
    if (x1 == x2) return;
    const int64_t ix1 = x1 >> 8, fx1 = x1 & 255, ix2 = x2 >> 8, fx2 = x2 & 255;
    touch(clampCell(ix1));
    touch(clampCell(ix2));
    if (ix1 != ix2) {
      uncovered(ix1) += int32_t(2 * fx1);
      ++covered(ix1);
      uncovered(ix2) -= int32_t(2 * fx2);
      --covered(ix2);
    } else {
      uncovered(ix1) += int32_t(2 * (fx1 - fx2));
    }
  }
  void subRow() {
    int64_t xstart = INT64_MIN;
    int winding = 0;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      Edge& e = edges_[size_t(active_[i])];
      const int64_t xend = e.cell;
      // An edge on its last sub-row is not stepped; sortActive drops it before its cell is read
      // again.
      if (--e.heightLeft) step(e, e.dxdy);
      winding += e.dir;
      if (winding == 0) {
        const int64_t nextCell = i + 1 < n ? edges_[size_t(active_[i + 1])].cell : INT64_MAX;
        // If the next edge stands at the same place, the span stays open and runs on through it.
        if (nextCell != xend) {
          addSubspan(xstart, xend);
          xstart = INT64_MIN;
        }
      } else if (xstart == INT64_MIN) {
        xstart = xend;
      }
    }
    sortActive();
  }
  // Drops finished edges and restores the order by cell that the sweeps and merge rely on; equal
  // cells keep their order.
  void sortActive() {
    size_t k = 0;
    for (int i : active_)
      if (edges_[size_t(i)].heightLeft) active_[k++] = i;
    active_.resize(k);
    for (size_t i = 1; i < k; ++i) {
      const int e = active_[i];
      size_t j = i;
      while (j > 0 && edges_[size_t(active_[j - 1])].cell > edges_[size_t(e)].cell) {
        active_[j] = active_[j - 1];
        --j;
      }
      active_[j] = e;
    }
  }
  // Pairs each left edge with the one where the winding returns to 0 and renders just those two.
  // Edges between them lie inside the shape and are only moved on.
  void fullRow() {
    const size_t n = active_.size();
    size_t left = 0;
    while (left < n) {
      Edge& l = edges_[size_t(active_[left])];
      l.heightLeft -= kSub;
      int winding = l.dir;
      size_t right = left + 1;
      for (; right < n; ++right) {
        Edge& r = edges_[size_t(active_[right])];
        r.heightLeft -= kSub;
        winding += r.dir;
        const int64_t nextCell = right + 1 < n ? edges_[size_t(active_[right + 1])].cell : INT64_MAX;
        if (winding == 0 && nextCell != r.cell) break;
        step(r, r.dxdyFull);
      }
      if (right >= n) {
        step(l, l.dxdyFull);
        break;
      }
      renderEdge(l, +1);
      renderEdge(edges_[size_t(active_[right])], -1);
      left = right + 1;
    }
    sortActive();
  }
  // The exact area an edge leaves on the cells of the row it crosses.
  void renderEdge(Edge& e, int sign) {
    QuoRem x1 = e.x;
    step(e, e.dxdyFull);
    QuoRem x2 = e.x;
    if (e.dy) {
      // x is held at sub-row centres, so half a sub-row step is taken off to come to about the
      // row's top and bottom.
      x1.quo -= e.dxdy.quo / 2;
      x1.rem -= e.dxdy.rem / 2;
      normalise(x1, e.dy);
      x2.quo -= e.dxdy.quo / 2;
      x2.rem -= e.dxdy.rem / 2;
      normalise(x2, e.dy);
    }
    int64_t ix1 = x1.quo >> 8, fx1 = x1.quo & 255, ix2 = x2.quo >> 8, fx2 = x2.quo & 255;
    touch(clampCell(ix1));
    touch(clampCell(ix2));
    if (ix1 == ix2) {
      covered(ix1) += int32_t(sign * kSub);
      // fx1 + fx2 is twice the mean distance from the cell's left side. From 64 to 192 this leaves
      // 7680 - 3840 = 3840, half a pixel.
      uncovered(ix1) += int32_t(sign * (fx1 + fx2) * kSub);
      return;
    }
    if (ix2 < ix1) {
      std::swap(ix1, ix2);
      std::swap(fx1, fx2);
      std::swap(x1, x2);
    }
    const int64_t dx = (x2.quo - x1.quo) * e.dy + (x2.rem - x1.rem);
    int64_t t = (ix1 + 1) * 256 * e.dy;
    t -= x1.quo * e.dy + x1.rem;
    t *= kSub;
    // y counts the sub-rows spent before the edge leaves its first cell. Remainders are carried
    // from cell to cell so that the heights add up to 15: from x = 0 to x = 768, cells 0, 1 and 2
    // get 5 each and cell 3 gets 0.
    QuoRem y{t / dx, t % dx};
    uncovered(ix1) += int32_t(sign * y.quo * (256 + fx1));
    covered(ix1) += int32_t(sign * y.quo);
    int64_t yLast = y.quo;
    int64_t cell = ix1 + 1;
    if (ix1 + 1 < ix2) {
      const QuoRem whole{kSub * 256 * e.dy / dx, kSub * 256 * e.dy % dx};
      do {
        y.quo += whole.quo;
        y.rem += whole.rem;
        if (y.rem >= dx) {
          ++y.quo;
          y.rem -= dx;
        }
        uncovered(cell) += int32_t(sign * (y.quo - yLast) * 256);
        covered(cell) += int32_t(sign * (y.quo - yLast));
        yLast = y.quo;
        ++cell;
      } while (cell != ix2);
    }
    uncovered(cell) += int32_t(sign * (kSub - yLast) * fx2);
    covered(cell) += int32_t(sign * (kSub - yLast));
  }
  // Turns the row's cells into coverage bytes and clears them.
  void finishRow(uint8_t* row) {
    if (hi_ < lo_) return;
    // Spans that begin left of the mask still cover pixels inside it, so the sum starts with cell
    // -1.
    int64_t cover = int64_t(covered(-1)) * 512;
    covered(-1) = 0;
    uncovered(-1) = 0;
    const int64_t from = std::max<int64_t>(lo_, 0), to = std::min<int64_t>(hi_, w_ - 1);
    int64_t x = from;
    for (; x <= to; ++x) {
      cover += int64_t(covered(x)) * 512;
      const int64_t area = cover - uncovered(x);
      // Multiplies by 17 / 512 and rounds: a full 15 * 512 = 7680 gives 255, and 3840 gives 128.
      row[x] = static_cast<uint8_t>((area + (area << 4) + 256) >> 9);
      covered(x) = 0;
      uncovered(x) = 0;
    }
    if (cover != 0)
      for (x = std::max(x, from); x < w_; ++x) row[x] = static_cast<uint8_t>((cover + (cover << 4) + 256) >> 9);
    // Clears the touched cell right of the mask too, so the next row starts from zeros.
    for (int64_t c = std::max<int64_t>(to + 1, 0); c <= hi_ && c <= w_; ++c) {
      covered(c) = 0;
      uncovered(c) = 0;
    }
  }

  int w_ = 0, h_ = 0;
  std::vector<Edge> edges_;
  std::vector<int> active_;
  std::vector<int32_t> covered_, uncovered_;
  int64_t lo_ = 0, hi_ = -1;
};

}  // namespace

bool ovalOutline(double left, double top, double w, double h, OvalOutline& out) {
  // Kept between calls: a frame covers thousands of ovals.
  static thread_local Geom curves;
  curves.clear();
  appendArcCurves(curves, left + w / 2, top + h / 2, w / 2, h / 2, 0, 2 * 3.14159265358979323846, false,
                  kTolerance);
  out.n = 0;
  for (const Geom::Step& s : curves.steps) {
    const double* a = s.a;
    if (s.op == Geom::Curve) {
      if (out.n == 0 || out.n + 3 > OvalOutline::kMaxPoints) return false;
      for (int i = 0; i < 3; ++i) out.p[out.n++] = {toFixed(a[2 * i]), toFixed(a[2 * i + 1])};
      continue;
    }
    const Point p{toFixed(a[0]), toFixed(a[1])};
    if (out.n == 0) {
      out.p[out.n++] = p;
    } else if (p.x != out.p[out.n - 1].x || p.y != out.p[out.n - 1].y) {
      // A line to a point elsewhere: a curve without tangents, which is a
      // straight line to Cairo too.
      if (out.n + 3 > OvalOutline::kMaxPoints) return false;
      const Point from = out.p[out.n - 1];
      // Stored as three points to keep the grouping by threes that outlineCoverage reads.
      out.p[out.n++] = from;
      out.p[out.n++] = p;
      out.p[out.n++] = p;
    }
  }
  return out.n > 0;
}

// p[0] is read whatever outline.n is, so the outline must hold a point.
void outlineCoverage(const OvalOutline& outline, int64_t dx, int64_t dy, int mw, int mh, std::vector<uint8_t>& out) {
  out.assign(size_t(mw) * size_t(mh), 0);
  if (mw <= 0 || mh <= 0) return;
  static thread_local SmallSampler sampler;
  sampler.reset(mw, mh);
  PolygonBuilder<SmallSampler> poly{sampler};
  auto at = [&](int i) { return Point{outline.p[i].x - dx, outline.p[i].y - dy}; };
  poly.lineTo(at(0));
  for (int i = 1; i + 2 < outline.n; i += 3) poly.curveTo(at(i), at(i + 1), at(i + 2));
  poly.close();
  sampler.render(out.data());
}

bool ovalCoverage(double left, double top, double w, double h, int mw, int mh,
                  std::vector<uint8_t>& out) {
  OvalOutline outline;
  if (!ovalOutline(left, top, w, h, outline)) return false;
  outlineCoverage(outline, 0, 0, mw, mh, out);
  return true;
}

// The overlap of a..b with the pixel's 256 units: from 64 to 300, pixel 0 gets 192 and pixel 1
// gets 44.
int FixedBox::share(int64_t a, int64_t b, int64_t p) {
  const int64_t from = std::max(a, p * 256), to = std::min(b, p * 256 + 256);
  return to > from ? int(to - from) : 0;
}

uint8_t FixedBox::coverage(int row, int column) {
  // Whole pixels come to 256 x 256 / 256, one more than a byte holds.
  const int c = (row * column) >> 8;
  return static_cast<uint8_t>(c > 255 ? 255 : c);
}

}  // namespace smallshapes
