#include "platform/SmallOvals.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/CairoPath.h"
#include "platform/FixedCurves.h"
#include "platform/Geometry.h"
#include "platform/Numeric.h"
#include "platform/SampleGrid.h"

namespace {

using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::normalise;
using samplegrid::toAlpha;
using samplegrid::toSubRows;
constexpr double kTurn = 2 * pi;

uint64_t bitsOf(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

void SmallPolygon::reset(int64_t left, int64_t top, int w, int h) {
  left_ = left;
  top_ = top;
  w_ = w;
  h_ = h;
  count_ = 0;
  usable_ = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

// As the scan converter places an edge: its x at the middle of its first
// sub-row kept as an exact fraction. The box's own coordinates move every
// number by whole pixels, which leaves each sample and area as it was, and
// keep the products within 64 bits.
void SmallPolygon::addEdge(Point p1, Point p2, int dir) {
  if (p1.y == p2.y || !usable_) return;
  p1.x -= left_ * kGridX;
  p2.x -= left_ * kGridX;
  p1.y -= top_ * kGridX;
  p2.y -= top_ * kGridX;
  const int64_t xmax = int64_t(w_) * kGridX, ymax = int64_t(h_) * kGridX;
  if (!(p1.x >= 0 && p1.x < xmax && p2.x >= 0 && p2.x < xmax && p1.y >= 0 && p1.y <= ymax && p2.y >= 0 &&
        p2.y <= ymax)) {
    usable_ = false;
    return;
  }
  if (p1.y > p2.y) {
    std::swap(p1, p2);
    dir = -dir;
  }
  const int64_t first = toSubRows(p1.y), ybot = toSubRows(p2.y);
  if (ybot <= first) return;
  if (count_ == kMaxEdges) {
    usable_ = false;
    return;
  }
  Edge& e = edges_[count_++];
  e.ytop = first;
  e.heightLeft = ybot - first;
  e.dir = dir;
  e.done = false;
  e.crossDx = 0;
  if (p2.x == p1.x) {
    e.cell = p1.x;
    e.x = {p1.x, 0};
    e.dxdy = {0, 0};
    e.dxdyFull = {0, 0};
    e.dy = 0;
    e.half = 0;
    return;
  }
  const int64_t ex = (p2.x - p1.x) * kGridX;
  const int64_t ey = (p2.y - p1.y) * kSub * 512;
  e.dxdy = {ex * 512 / ey, ex * 512 % ey};
  int64_t t = (2 * first + 1) << 8;
  t -= p1.y * kSub * 2;
  t *= ex;
  e.x = {t / ey + p1.x, t % ey};
  normalise(e.x.quo, e.x.rem, ey);
  e.dxdyFull = {0, 0};
  if (e.heightLeft >= kSub) e.dxdyFull = {ex * (2 * kSub << 8) / ey, ex * (2 * kSub << 8) % ey};
  e.cell = e.x.quo + (e.x.rem >= ey / 2);
  e.dy = ey;
  e.half = ey / 2;
}

namespace {

// The scan converter's step, without branches.
template <class E>
inline void stepEdge(E& e) {
  if (e.dy == 0) return;
  int64_t quo = e.x.quo + e.dxdy.quo, rem = e.x.rem + e.dxdy.rem;
  const int64_t below = rem >> 63;
  quo += below;
  rem += e.dy & below;
  const int64_t over = ~((rem - e.dy) >> 63);
  quo -= over;
  rem -= e.dy & over;
  e.x.quo = quo;
  e.x.rem = rem;
  e.cell = quo + (rem >= e.half);
}

template <class E>
inline void fullStepEdge(E& e) {
  if (e.dy == 0) return;
  e.x.quo += e.dxdyFull.quo;
  e.x.rem += e.dxdyFull.rem;
  normalise(e.x.quo, e.x.rem, e.dy);
  e.cell = e.x.quo + (e.x.rem >= e.half);
}

// Cairo's merge of two lists sorted by x, ties as the scan converter has
// them (the list taken from last goes on while it ties).
template <class E>
E* mergeSorted(E* a, E* b) {
  bool fromB = !(a->cell <= b->cell);
  E* head = fromB ? b : a;
  E** next = &head;
  for (;;) {
    if (!fromB) {
      const int64_t x = b->cell;
      while (a && a->cell <= x) {
        next = &a->next;
        a = a->next;
      }
      *next = b;
      if (!a) return head;
    }
    fromB = false;
    const int64_t x = a->cell;
    while (b && b->cell <= x) {
      next = &b->next;
      b = b->next;
    }
    *next = a;
    if (!b) return head;
  }
}

template <class E>
E* sortEdges(E* list, unsigned level, E** head) {
  E* other = list->next;
  if (!other) {
    *head = list;
    return nullptr;
  }
  E* remaining = other->next;
  if (list->cell <= other->cell) {
    *head = list;
    other->next = nullptr;
  } else {
    *head = other;
    other->next = list;
    list->next = nullptr;
  }
  for (unsigned i = 0; i < level && remaining; ++i) {
    E* part;
    remaining = sortEdges(remaining, i, &part);
    *head = mergeSorted(*head, part);
  }
  return remaining;
}

}  // namespace

// New edges sorted and merged into the active ones exactly as the scan
// converter merges them: which of two edges at one x comes first decides
// whose slope a full row's coverage follows.
void SmallPolygon::mergeNew(Edge** fresh, int count) {
  if (count == 0) return;
  if (count == 1) {
    // A lone new edge goes after the active ones at its x or left of it.
    Edge* e = fresh[0];
    int p = active_;
    while (p > 0 && act_[p - 1]->cell > e->cell) {
      act_[p] = act_[p - 1];
      --p;
    }
    act_[p] = e;
    ++active_;
    return;
  }
  for (int i = 0; i < count; ++i) fresh[i]->next = i + 1 < count ? fresh[i + 1] : nullptr;
  Edge* head;
  sortEdges(fresh[0], ~0u, &head);
  Edge* sorted[kMaxEdges];
  int at[kMaxEdges];
  int k = 0;
  for (Edge* e = head; e; e = e->next) sorted[k++] = e;
  const int n = active_;
  int p = 0;
  bool afterNew = false;
  for (int j = 0; j < k; ++j) {
    const int64_t c = sorted[j]->cell;
    if (!(afterNew && (p == n || c <= act_[p]->cell)))
      while (p < n && act_[p]->cell <= c) ++p;
    at[j] = p;
    afterNew = true;
  }
  int src = n, dst = n + k;
  for (int j = k; j-- > 0;) {
    const int q = at[j];
    while (src > q) act_[--dst] = act_[--src];
    act_[--dst] = sorted[j];
  }
  active_ = n + k;
}

bool SmallPolygon::canDoFullRow() const {
  for (int i = 0; i < active_; ++i)
    if (act_[i]->heightLeft < kSub) return false;
  int64_t prev = INT64_MIN;
  for (int i = 0; i < active_; ++i) {
    const Edge* e = act_[i];
    int64_t cell = e->cell;
    if (e->dy) {
      int64_t quo = e->x.quo + e->dxdyFull.quo, rem = e->x.rem + e->dxdyFull.rem;
      normalise(quo, rem, e->dy);
      cell = quo + (rem >= e->dy / 2);
    }
    if (cell < prev) return false;
    prev = cell;
  }
  return true;
}

void SmallPolygon::sortActive() {
  bool ordered = true;
  for (int i = 0; i < active_ && ordered; ++i)
    ordered = !act_[i]->done && (i == 0 || act_[i - 1]->cell <= act_[i]->cell);
  if (ordered) return;
  int k = 0;
  for (int i = 0; i < active_; ++i)
    if (!act_[i]->done) act_[k++] = act_[i];
  active_ = k;
  for (int i = 1; i < k; ++i) {
    Edge* e = act_[i];
    int j = i;
    while (j > 0 && act_[j - 1]->cell > e->cell) {
      act_[j] = act_[j - 1];
      --j;
    }
    act_[j] = e;
  }
}

// Up to k sub-rows in which no edge starts. The usual case, a convex
// outline's two edges, stays in registers until one of them ends or they
// change places; anything else takes one sub-row at a time.
int SmallPolygon::subRows(int k) {
  if (active_ == 0) return k;  // nothing to step until the next edge starts
  if (!(active_ == 2 && act_[0]->dir + act_[1]->dir == 0)) return subRowsInOrder(k);
  Edge& l = *act_[0];
  Edge& r = *act_[1];
  // Each edge's shares are summed while it stays in one pixel column (a
  // steep side does for many sub-rows) and added to its cell when it
  // leaves it.
  int cl = -1, cr = -1;
  int32_t ul = 0, nl = 0, ur = 0, nr = 0;
  auto flush = [&] {
    if (cl >= 0) {
      uncovered_[cl] += ul;
      covered_[cl] += nl;
      lo_ = std::min(lo_, cl);
    }
    if (cr >= 0) {
      uncovered_[cr] -= ur;
      covered_[cr] -= nr;
      hi_ = std::max(hi_, cr);
    }
  };
  for (int j = 0; j < k; ++j) {
    // One span from the left edge to the right one.
    const int64_t x1 = l.cell, x2 = r.cell;
    if (--l.heightLeft)
      stepEdge(l);
    else
      l.done = true;
    if (--r.heightLeft)
      stepEdge(r);
    else
      r.done = true;
    if (x1 != x2) {
      const int ix1 = std::clamp(int(x1 >> 8), 0, w_), ix2 = std::clamp(int(x2 >> 8), 0, w_);
      if (ix1 != cl) {
        if (cl >= 0) {
          uncovered_[cl] += ul;
          covered_[cl] += nl;
          lo_ = std::min(lo_, cl);
        }
        cl = ix1;
        ul = nl = 0;
      }
      if (ix2 != cr) {
        if (cr >= 0) {
          uncovered_[cr] -= ur;
          covered_[cr] -= nr;
          hi_ = std::max(hi_, cr);
        }
        cr = ix2;
        ur = nr = 0;
      }
      ul += int32_t(2 * (x1 & 255));
      ++nl;
      ur += int32_t(2 * (x2 & 255));
      ++nr;
    }
    if (l.done || r.done || l.cell > r.cell) {
      flush();
      sortActive();
      return j + 1;
    }
  }
  flush();
  return k;
}

// The scan converter adds a span from where the winding leaves zero to
// where it comes back (joining spans that meet at one x), and a span only
// adds at its two ends' cells: the same sums come from each edge adding at
// its own cell, plus where the winding leaves zero and minus where it
// returns. While the active edges keep their order those signs stay, so
// they are worked out once for up to k sub-rows.
int SmallPolygon::subRowsInOrder(int k) {
  const int n = active_;
  Edge** const act = act_;
  int8_t sign[kMaxEdges];
  int winding = 0;
  for (int i = 0; i < n; ++i) {
    const int before = winding;
    winding += act[i]->dir;
    sign[i] = int8_t(int(before == 0) - int(winding == 0));
  }
  int lo = lo_, hi = hi_;
  int j = 0;
  while (j < k) {
    ++j;
    int64_t prev = INT64_MIN;
    bool ordered = true;
    for (int i = 0; i < n; ++i) {
      Edge& e = *act[i];
      if (sign[i]) {
        const int64_t x = e.cell;
        const int ix = std::clamp(int(x >> 8), 0, w_);
        uncovered_[ix] += sign[i] * 2 * int(x & 255);
        covered_[ix] += sign[i];
        lo = std::min(lo, ix);
        hi = std::max(hi, ix);
      }
      if (--e.heightLeft) {
        stepEdge(e);
      } else {
        e.done = true;
        ordered = false;
      }
      ordered = ordered && prev <= e.cell;
      prev = e.cell;
    }
    if (!ordered) {
      sortActive();
      break;
    }
  }
  lo_ = lo;
  hi_ = hi;
  return j;
}

void SmallPolygon::fullRow() {
  const int n = active_;
  int left = 0;
  while (left < n) {
    Edge& l = *act_[left];
    if ((l.heightLeft -= kSub) == 0) l.done = true;
    int winding = l.dir;
    int right = left + 1;
    for (; right < n; ++right) {
      Edge& r = *act_[right];
      if ((r.heightLeft -= kSub) == 0) r.done = true;
      winding += r.dir;
      const int64_t nextCell = right + 1 < n ? act_[right + 1]->cell : INT64_MAX;
      if (winding == 0 && nextCell != r.cell) break;
      fullStepEdge(r);
    }
    if (right >= n) {
      fullStepEdge(l);
      break;
    }
    renderEdge(l, +1);
    renderEdge(*act_[right], -1);
    left = right + 1;
  }
  sortActive();
}

// The exact area an edge leaves on the cells of the row it crosses, as the
// scan converter works it out.
void SmallPolygon::renderEdge(Edge& e, int sign) {
  QuoRem x1 = e.x;
  fullStepEdge(e);
  QuoRem x2 = e.x;
  if (e.dy) {
    x1.quo -= e.dxdy.quo / 2;
    x1.rem -= e.dxdy.rem / 2;
    normalise(x1.quo, x1.rem, e.dy);
    x2.quo -= e.dxdy.quo / 2;
    x2.rem -= e.dxdy.rem / 2;
    normalise(x2.quo, x2.rem, e.dy);
  }
  int64_t ix1 = x1.quo >> 8, fx1 = x1.quo & 255, ix2 = x2.quo >> 8, fx2 = x2.quo & 255;
  auto cell = [&](int64_t ix) { return int(std::clamp<int64_t>(ix, 0, w_)); };
  if (ix1 == ix2) {
    const int c = cell(ix1);
    lo_ = std::min(lo_, c);
    hi_ = std::max(hi_, c);
    covered_[c] += int32_t(sign * kSub);
    uncovered_[c] += int32_t(sign * (fx1 + fx2) * kSub);
    return;
  }
  if (ix2 < ix1) {
    std::swap(ix1, ix2);
    std::swap(fx1, fx2);
    std::swap(x1, x2);
  }
  lo_ = std::min(lo_, cell(ix1));
  hi_ = std::max(hi_, cell(ix2));
  const int64_t dx = (x2.quo - x1.quo) * e.dy + (x2.rem - x1.rem);
  int64_t t = ((ix1 + 1) * kGridX - x1.quo) * e.dy - x1.rem;
  t *= kSub;
  QuoRem y{t / dx, t % dx};
  uncovered_[cell(ix1)] += int32_t(sign * y.quo * (kGridX + fx1));
  covered_[cell(ix1)] += int32_t(sign * y.quo);
  int64_t yLast = y.quo;
  int64_t c = ix1 + 1;
  if (ix1 + 1 < ix2) {
    if (e.crossDx != dx) {
      e.crossDx = dx;
      e.cross = {kSub * kGridX * e.dy / dx, kSub * kGridX * e.dy % dx};
    }
    const QuoRem full = e.cross;
    do {
      y.quo += full.quo;
      y.rem += full.rem;
      if (y.rem >= dx) {
        ++y.quo;
        y.rem -= dx;
      }
      uncovered_[cell(c)] += int32_t(sign * (y.quo - yLast) * kGridX);
      covered_[cell(c)] += int32_t(sign * (y.quo - yLast));
      yLast = y.quo;
      ++c;
    } while (c != ix2);
  }
  uncovered_[cell(c)] += int32_t(sign * (kSub - yLast) * fx2);
  covered_[cell(c)] += int32_t(sign * (kSub - yLast));
}

// The row's cells to coverage bytes, handed over run by run, and cleared.
void SmallPolygon::finishRow(int64_t y, RowFn fn, void* ctx) {
  if (hi_ < lo_) return;
  int64_t cover = 0;
  int runStart = -1;
  for (int x = lo_; x <= hi_; ++x) {
    cover += int64_t(covered_[x]) * kGridX * 2;
    const uint8_t a = toAlpha(cover - uncovered_[x]);
    covered_[x] = uncovered_[x] = 0;
    coverage_[x] = a;
    if (a == 0) {
      if (runStart >= 0) fn(ctx, top_ + y, left_ + runStart, left_ + x, coverage_ + runStart);
      runStart = -1;
    } else if (runStart < 0) {
      runStart = x;
    }
  }
  if (runStart >= 0) fn(ctx, top_ + y, left_ + runStart, left_ + hi_ + 1, coverage_ + runStart);
}

void SmallPolygon::renderRows(RowFn fn, void* ctx) {
  if (!usable_ || count_ == 0) return;
  // By first sub-row, counted out (the sub-rows of a small box are few);
  // ties keep the order they were added in.
  int64_t first = edges_[0].ytop, last = first;
  for (int i = 1; i < count_; ++i) {
    first = std::min(first, edges_[i].ytop);
    last = std::max(last, edges_[i].ytop);
  }
  int starts[kMaxSide * kSub + 2];
  const int span = int(last - first) + 1;
  std::fill(starts, starts + span + 1, 0);
  for (int i = 0; i < count_; ++i) ++starts[edges_[i].ytop - first + 1];
  for (int i = 1; i <= span; ++i) starts[i] += starts[i - 1];
  for (int i = 0; i < count_; ++i) order_[starts[edges_[i].ytop - first]++] = &edges_[i];
  active_ = 0;
  Edge* fresh[kMaxEdges];
  int next = 0;
  int64_t y = order_[0]->ytop / kSub;
  while (y < h_) {
    int nFresh = 0;
    int64_t lastSub = 0;
    while (next < count_ && order_[next]->ytop < (y + 1) * kSub) {
      fresh[nFresh++] = order_[next];
      lastSub = std::max(lastSub, order_[next]->ytop - y * kSub);
      ++next;
    }
    bool full = false;
    if (lastSub == 0) {
      mergeNew(fresh, nFresh);
      nFresh = 0;
      if (active_ == 0) {
        if (next == count_) break;
        y = order_[next]->ytop / kSub;
        continue;
      }
      full = canDoFullRow();
    }
    lo_ = w_ + 1;
    hi_ = -1;
    if (full) {
      fullRow();
    } else {
      // The fresh edges are in the order of their first sub-rows: between
      // two of those starts the active edges are stepped on their own.
      int from = 0;
      int64_t sub = 0;
      while (sub < kSub) {
        int to = from;
        while (to < nFresh && fresh[to]->ytop == y * kSub + sub) ++to;
        mergeNew(fresh + from, to - from);
        from = to;
        const int64_t nextStart = from < nFresh ? fresh[from]->ytop - y * kSub : kSub;
        sub += subRows(int(nextStart - sub));
      }
    }
    finishRow(y, fn, ctx);
    ++y;
    if (active_ == 0 && next == count_) break;
  }
}

namespace {

// The arc's points as appendArcCurves gives them, parsed into a shape:
// false when the outline is not a point and curves alone.
bool parseArc(const Geom& curves, OvalCurves::Shape& s) {
  s.curves = 0;
  if (curves.bad || curves.steps.empty() || curves.steps[0].op != Geom::Line) return false;
  s.p[0][0] = curves.steps[0].a[0];
  s.p[0][1] = curves.steps[0].a[1];
  int n = 1;
  for (size_t i = 1; i < curves.steps.size(); ++i) {
    const Geom::Step& st = curves.steps[i];
    if (st.op == Geom::Line) {
      // The arc's halves each start with a line to where the last ended.
      if (st.a[0] != s.p[n - 1][0] || st.a[1] != s.p[n - 1][1]) return false;
      continue;
    }
    if (st.op != Geom::Curve || s.curves == OvalCurves::kMaxCurves) return false;
    for (int k = 0; k < 3; ++k) {
      s.p[n][0] = st.a[2 * k];
      s.p[n][1] = st.a[2 * k + 1];
      ++n;
    }
    ++s.curves;
  }
  return s.curves > 0;
}


}  // namespace

// An ellipse's curves come from the unit circle's points at angles that
// depend only on how many pieces the arc takes (Cairo's table of errors
// per angle decides it from the tolerance over the major axis): one piece
// per half turn for radii up to about 5, two up to about 360. The unit
// points of those two kinds are kept, read exactly off arcs whose other
// radius is 1, and each size only scales them as the arc does.
const OvalCurves::Shape& OvalCurves::of(double rx, double ry) {
  if (table_.empty()) table_.resize(shapeSlots_);
  const uint64_t h = (bitsOf(rx) * 0x9e3779b97f4a7c15ull) ^ (bitsOf(ry) * 0xc2b2ae3d27d4eb4full);
  Shape& s = table_[(h >> 56) & (table_.size() - 1)];
  if (bitsOf(s.rx) == bitsOf(rx) && bitsOf(s.ry) == bitsOf(ry)) {
    s.again = true;
    return s;
  }
  s.rx = rx;
  s.ry = ry;
  s.again = false;
  static thread_local Geom curves;
  const double tolerance = kTolerance / majorAxis(Affine{rx, 0, 0, ry, 0, 0});
  const int kind = rx > 0 && ry > 0 ? (tolerance > 0.0185185185185185036127      ? 0
                                       : tolerance > 0.000272567143730179811158 ? 1
                                                                                 : -1)
                                    : -1;
  if (kind >= 0) {
    UnitArc& unit = units_[kind];
    if (!unit.made) {
      // Radii 1 and 2 (one piece a half turn) or 1 and 100 (two): a
      // coordinate scaled by 1 is the unit circle's own.
      const double other = kind == 0 ? 2 : 100;
      Shape wide, tall;
      curves.clear();
      appendArcCurves(curves, 0, 0, 1, other, 0, kTurn, false, kTolerance);
      bool ok = parseArc(curves, wide);
      curves.clear();
      appendArcCurves(curves, 0, 0, other, 1, 0, kTurn, false, kTolerance);
      ok = ok && parseArc(curves, tall) && wide.curves == tall.curves;
      unit.made = true;
      unit.curves = ok ? wide.curves : 0;
      for (int i = 0; ok && i < 1 + 3 * wide.curves; ++i) {
        unit.u[i][0] = wide.p[i][0];
        unit.u[i][1] = tall.p[i][1];
      }
    }
    if (unit.curves > 0) {
      // As the arc's transformation applies: x = rx ux + 0 uy, plus a
      // centre of 0 here (the oval's own is added later).
      s.curves = unit.curves;
      for (int i = 0; i < 1 + 3 * unit.curves; ++i) {
        const double ux = unit.u[i][0], uy = unit.u[i][1];
        const double nx = rx * ux + 0.0 * uy, ny = 0.0 * ux + ry * uy;
        s.p[i][0] = nx + 0.0;
        s.p[i][1] = ny + 0.0;
      }
      s.usable = true;
      return s;
    }
  }
  // About the origin: each point is then the arc's radius times the unit
  // circle's point, to which the oval's centre adds exactly what Cairo adds.
  curves.clear();
  appendArcCurves(curves, 0, 0, rx, ry, 0, kTurn, false, kTolerance);
  s.usable = parseArc(curves, s);
  return s;
}

namespace {

using Point = ScanConverter::Point;

// To the nearest 1/256, ties to even, as Cairo converts: adding 1.5 x 2^52
// leaves no bits below the unit, and the sum rounds as nearbyint does (the
// argument is far below 2^51).
int64_t fixedOf(double v) {
  constexpr double kMagic = 6755399441055744.0;
  const double shifted = v * 256 + kMagic;
  return static_cast<int64_t>(shifted - kMagic);
}
bool same(Point p, Point q) { return p.x == q.x && p.y == q.y; }
using fixedcurves::Knots;

// The oval's path as Cairo keeps it (a move, its curves, lines of no length
// dropped, the closing line implied) and its polygon as Cairo's filler
// builds it: every curve cut in halves until each piece lies within the
// tolerance of its chord. The whole oval lies inside the picture, so no
// curve is drawn as its chord for staying outside.
class OvalFiller {
 public:
  explicit OvalFiller(std::vector<Point>& out) : out_(out) { out_.clear(); }

  void build(const Point* p, int curves) {
    // The path: a move, then per curve either the curve or, when it has
    // shrunk to its end point, a line there (dropped when it goes nowhere).
    struct Step {
      bool curve;
      Point p[3];
    } steps[OvalCurves::kMaxCurves];
    int n = 0;
    bool rectilinear = true;
    const Point start = p[0];
    Point current = start;
    for (int i = 0; i < curves; ++i) {
      const Point a = p[1 + 3 * i], b = p[2 + 3 * i], c = p[3 + 3 * i];
      if (same(current, c) && same(a, c) && same(b, c)) continue;  // a line to the point it is at
      steps[n++] = {true, {a, b, c}};
      current = c;
      rectilinear = false;
    }
    // The close's line back to the start is implied; only a subpath that
    // is one line or nothing stays rectilinear.
    if (rectilinear) {
      rectilinear_ = true;
      return;
    }
    current_ = start;
    for (int i = 0; i < n; ++i) curveTo(steps[i].p[0], steps[i].p[1], steps[i].p[2]);
    lineTo(start);
  }
  bool rectilinear() const { return rectilinear_; }

 private:
  void lineTo(Point p) {
    out_.push_back(p);
    current_ = p;
  }
  void curveTo(Point b, Point c, Point d) {
    const Point a = current_;
    if (same(a, b) && same(c, d)) return lineTo(d);
    if (same(a, b) && same(a, c) && same(a, d)) return lineTo(d);
    if (same(c, d) && same(b, d)) return lineTo(d);
    last_ = a;
    Knots k{a, b, c, d};
    decompose(k);
    lineTo(d);
  }
  void addPoint(Point p) {
    if (same(p, last_)) return;
    last_ = p;
    lineTo(p);
  }
  void decompose(Knots& s1) {
    if (fixedcurves::flatEnough(s1, kTolerance * kTolerance)) return addPoint(s1.a);
    Knots s2 = fixedcurves::splitInHalves(s1);
    decompose(s1);
    decompose(s2);
  }

  std::vector<Point>& out_;  // the polygon's points after the first, edge by edge
  Point current_{0, 0}, last_{0, 0};
  bool rectilinear_ = false;
};

}  // namespace

bool OvalCurves::fill(SmallPolygon& poly, const Shape& shape, double cx, double cy) {
  if (!shape.usable) return false;
  Point p[1 + 3 * kMaxCurves] = {};
  const int n = 1 + 3 * shape.curves;
  for (int i = 0; i < n; ++i) {
    const double x = shape.p[i][0] + cx, y = shape.p[i][1] + cy;
    if (!(std::fabs(x) < ScanConverter::kRange && std::fabs(y) < ScanConverter::kRange)) return false;
    p[i] = {fixedOf(x), fixedOf(y)};
  }
  const Point start = p[0];
  Flat* flat = nullptr;
  int32_t pattern[2 * 3 * kFlatCurves];
  // Ovals of a size drawn once (a spiral's, each its own) would only fill
  // the table with outlines never asked for again.
  if (shape.curves <= kFlatCurves && shape.again) {
    if (flats_.empty()) flats_.resize(flatSlots_);
    uint64_t h = bitsOf(shape.rx) * 0x9e3779b97f4a7c15ull ^ bitsOf(shape.ry);
    for (int i = 1; i < n; ++i) {
      pattern[2 * i - 2] = int32_t(p[i].x - start.x);
      pattern[2 * i - 1] = int32_t(p[i].y - start.y);
      h = (h ^ uint32_t(pattern[2 * i - 2]) ^ uint64_t(uint32_t(pattern[2 * i - 1])) << 32) * 0xff51afd7ed558ccdull;
    }
    flat = &flats_[(h >> 40) & (flats_.size() - 1)];
    if (bitsOf(flat->rx) == bitsOf(shape.rx) && bitsOf(flat->ry) == bitsOf(shape.ry) &&
        flat->curves == shape.curves && std::memcmp(flat->pattern, pattern, sizeof(int32_t) * 2 * (n - 1)) == 0) {
      if (flat->rectilinear) return false;
      Point from = start;
      for (int i = 0; i < flat->count; ++i) {
        const Point to{start.x + flat->points[2 * i], start.y + flat->points[2 * i + 1]};
        poly.addEdge(from, to, 1);
        from = to;
      }
      return poly.usable();
    }
  }
  OvalFiller filler(scratch_);
  filler.build(p, shape.curves);
  if (flat && int(scratch_.size()) <= kFlatPoints) {
    flat->rx = shape.rx;
    flat->ry = shape.ry;
    flat->curves = shape.curves;
    flat->rectilinear = filler.rectilinear();
    std::memcpy(flat->pattern, pattern, sizeof(int32_t) * 2 * (n - 1));
    flat->count = int(scratch_.size());
    for (int i = 0; i < flat->count; ++i) {
      flat->points[2 * i] = int32_t(scratch_[size_t(i)].x - start.x);
      flat->points[2 * i + 1] = int32_t(scratch_[size_t(i)].y - start.y);
    }
  }
  if (filler.rectilinear()) return false;
  Point from = start;
  for (const Point& to : scratch_) {
    poly.addEdge(from, to, 1);
    from = to;
  }
  return poly.usable();
}

void writeOvalPath(PathStroker& stroker, const OvalCurves::Shape& shape, double cx, double cy) {
  stroker.lineTo(shape.p[0][0] + cx, shape.p[0][1] + cy);
  for (int i = 0; i < shape.curves; ++i) {
    const double(*q)[2] = &shape.p[1 + 3 * i];
    stroker.curveTo(q[0][0] + cx, q[0][1] + cy, q[1][0] + cx, q[1][1] + cy, q[2][0] + cx, q[2][1] + cy);
  }
  stroker.closePath();
}

bool filledOvalCoverage(double x, double y, double w, double h, int maskW, int maskH, std::vector<uint8_t>& out) {
  static thread_local OvalCurves curves(64, 128);
  static thread_local std::unique_ptr<SmallPolygon> small;
  if (maskW <= 0 || maskH <= 0 || maskW > SmallPolygon::kMaxSide || maskH > SmallPolygon::kMaxSide) return false;
  const OvalCurves::Shape& shape = curves.of(w / 2, h / 2);
  if (!shape.usable) return false;
  if (!small) small = std::make_unique<SmallPolygon>();
  SmallPolygon& poly = *small;
  poly.reset(0, 0, maskW, maskH);
  if (!curves.fill(poly, shape, x + w / 2, y + h / 2)) return false;
  out.assign(size_t(maskW) * size_t(maskH), 0);
  poly.render([&](int64_t row, int64_t x0, int64_t x1, const uint8_t* cov) {
    std::memcpy(&out[size_t(row) * size_t(maskW) + size_t(x0)], cov, size_t(x1 - x0));
  });
  return true;
}
