#include "platform/ScanConverter.h"

#include "platform/Geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int64_t kSub = 15;        // sub-rows per pixel row
constexpr int64_t kGridX = 256;     // x steps per pixel: Cairo's fixed point
constexpr int64_t kInputBits = 8;

// A fixed-point y in sub-rows, rounded to nearest.
int64_t toSubRows(int64_t y) { return (kSub * y + (1 << (kInputBits - 1))) >> kInputBits; }

// Integer division as C truncates it, the remainder taking the sign of the
// dividend: the edge stepping below relies on exactly these pairs.
void divRem(int64_t a, int64_t b, int64_t& q, int64_t& r) {
  q = a / b;
  r = a % b;
}

// Coverage of a row, area units (2 x 256 x 15 to a pixel) to 0..255.
inline uint8_t toAlpha(int64_t area) { return static_cast<uint8_t>((area + (area << 4) + 256) >> 9); }

}  // namespace

void ScanConverter::reset(int64_t width, int64_t height) {
  width_ = width;
  height_ = height;
  edges_.clear();
}

// The x of p1-p2 at y (or y at x), truncated toward zero as Cairo's
// fixed-point helpers truncate.
static int64_t xForY(ScanConverter::Point p1, ScanConverter::Point p2, int64_t y) {
  if (y == p1.y) return p1.x;
  if (y == p2.y) return p2.x;
  const int64_t dy = p2.y - p1.y;
  return dy ? p1.x + (y - p1.y) * (p2.x - p1.x) / dy : p1.x;
}
static int64_t yForX(ScanConverter::Point p1, ScanConverter::Point p2, int64_t x) {
  if (x == p1.x) return p1.y;
  if (x == p2.x) return p2.y;
  const int64_t dx = p2.x - p1.x;
  return dx ? p1.y + (x - p1.x) * (p2.y - p1.y) / dx : p1.y;
}

void ScanConverter::addEdge(Point p1, Point p2, int dir) {
  if (p1.y == p2.y) return;
  if (p1.y > p2.y) {
    std::swap(p1, p2);
    dir = -dir;
  }
  if (p2.y <= 0 || p1.y >= height_ * kGridX) return;
  addClipped(p1, p2, p1.y, p2.y, dir);
}

// Cuts an edge to the picture box as Cairo cuts a polygon to its limits:
// the part beside the box becomes a stretch of the box's side, which keeps
// the winding of every point inside; the edge itself keeps its line and
// only its vertical extent shrinks.
void ScanConverter::addClipped(Point p1, Point p2, int64_t top, int64_t bottom, int dir) {
  const int64_t bx0 = 0, by0 = 0, bx1 = width_ * kGridX, by1 = height_ * kGridX;
  if (top >= by1 || bottom <= by0) return;
  const Point topLeft{bx0, by0}, botLeft{bx0, by1}, topRight{bx1, by0}, botRight{bx1, by1};
  int64_t topY = std::max(top, by0), botY = std::min(bottom, by1);
  const int64_t left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
  if (bx0 <= left && right <= bx1) {
    addToConverter(p1, p2, topY, botY, dir);
    return;
  }
  if (right <= bx0) {
    addToConverter(topLeft, botLeft, topY, botY, dir);
    return;
  }
  if (bx1 <= left) {
    addToConverter(topRight, botRight, topY, botY, dir);
    return;
  }
  const bool downRight = (p1.x <= p2.x) == (p1.y <= p2.y);
  if (downRight) {
    int64_t leftY;
    if (left >= bx0) {
      leftY = topY;
    } else {
      leftY = yForX(p1, p2, bx0);
      if (xForY(p1, p2, leftY) < bx0) ++leftY;
    }
    leftY = std::min(leftY, botY);
    if (topY < leftY) {
      addToConverter(topLeft, botLeft, topY, leftY, dir);
      topY = leftY;
    }
    int64_t rightY;
    if (right <= bx1) {
      rightY = botY;
    } else {
      rightY = yForX(p1, p2, bx1);
      if (xForY(p1, p2, rightY) > bx1) --rightY;
    }
    rightY = std::max(rightY, topY);
    if (botY > rightY) {
      addToConverter(topRight, botRight, rightY, botY, dir);
      botY = rightY;
    }
  } else {
    int64_t rightY;
    if (right <= bx1) {
      rightY = topY;
    } else {
      rightY = yForX(p1, p2, bx1);
      if (xForY(p1, p2, rightY) > bx1) ++rightY;
    }
    rightY = std::min(rightY, botY);
    if (topY < rightY) {
      addToConverter(topRight, botRight, topY, rightY, dir);
      topY = rightY;
    }
    int64_t leftY;
    if (left >= bx0) {
      leftY = botY;
    } else {
      leftY = yForX(p1, p2, bx0);
      if (xForY(p1, p2, leftY) < bx0) --leftY;
    }
    leftY = std::max(leftY, topY);
    if (botY > leftY) {
      addToConverter(topLeft, botLeft, leftY, botY, dir);
      botY = leftY;
    }
  }
  if (topY != botY) addToConverter(p1, p2, topY, botY, dir);
}

// An edge in sub-rows, its x at the middle of its first sub-row, kept as an
// exact fraction so that stepping down sub-row by sub-row adds no error.
void ScanConverter::addToConverter(Point p1, Point p2, int64_t top, int64_t bottom, int dir) {
  const int64_t ytop = toSubRows(top), ybot = std::min(toSubRows(bottom), height_ * kSub);
  const int64_t first = std::max<int64_t>(ytop, 0);
  if (ybot <= first) return;
  Edge e{};
  e.ytop = first;
  e.heightLeft = ybot - first;
  if (p2.y > p1.y) {
    e.dir = dir;
  } else {
    e.dir = -dir;
    std::swap(p1, p2);
  }
  if (p2.x == p1.x) {
    e.cell = p1.x;
    e.x = {p1.x, 0};
    e.dy = 0;
  } else {
    const int64_t ex = (p2.x - p1.x) * kGridX;
    const int64_t ey = (p2.y - p1.y) * kSub * (2 << kInputBits);
    divRem(ex * (2 << kInputBits), ey, e.dxdy.quo, e.dxdy.rem);
    // The product can pass 64 bits for an edge reaching a million pixels
    // away; its quotient, the edge's x at its first sub-row, cannot.
    __int128 t = (2 * first + 1) << kInputBits;
    t -= p1.y * kSub * 2;
    t *= ex;
    e.x.quo = static_cast<int64_t>(t / ey);
    e.x.rem = static_cast<int64_t>(t % ey);
    e.x.quo += p1.x;
    if (e.x.rem < 0) {
      --e.x.quo;
      e.x.rem += ey;
    } else if (e.x.rem >= ey) {
      ++e.x.quo;
      e.x.rem -= ey;
    }
    if (e.heightLeft >= kSub)
      divRem(ex * (2 * kSub << kInputBits), ey, e.dxdyFull.quo, e.dxdyFull.rem);
    e.cell = e.x.quo + (e.x.rem >= ey / 2);
    e.dy = ey;
  }
  edges_.push_back(e);
}

namespace {
inline void normalise(int64_t& quo, int64_t& rem, int64_t dy) {
  if (rem < 0) {
    --quo;
    rem += dy;
  } else if (rem >= dy) {
    ++quo;
    rem -= dy;
  }
}
}  // namespace

// Without branches: edges of both slopes alternate along a row, and a
// mispredicted branch per edge and sub-row cost more than the arithmetic.
void ScanConverter::step(Edge& e) {
  if (e.dy == 0) return;
  int64_t quo = e.x.quo + e.dxdy.quo, rem = e.x.rem + e.dxdy.rem;
  const int64_t below = rem >> 63;  // -1 when the remainder went negative
  quo += below;
  rem += e.dy & below;
  const int64_t over = ~((rem - e.dy) >> 63);  // -1 when it reached dy
  quo -= over;
  rem -= e.dy & over;
  e.x.quo = quo;
  e.x.rem = rem;
  e.cell = quo + (rem >= e.dy / 2);
}

void ScanConverter::fullStep(Edge& e) {
  if (e.dy == 0) return;
  e.x.quo += e.dxdyFull.quo;
  e.x.rem += e.dxdyFull.rem;
  normalise(e.x.quo, e.x.rem, e.dy);
  e.cell = e.x.quo + (e.x.rem >= e.dy / 2);
}

// Two lists sorted by x merged as Cairo merges them. Ties do not always
// keep the first list first: after an edge of the second list has been
// placed, the second list's edges up to the next edge of the first, ties
// included, go before it. Which of two edges at one x comes first decides
// which one's slope a full row's coverage follows.
ScanConverter::Edge* ScanConverter::mergeSorted(Edge* a, Edge* b) {
  bool fromB = !(a->cell <= b->cell);
  Edge* head = fromB ? b : a;
  Edge** next = &head;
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

// Cairo's bottom-up merge sort of a list: the sorted first 2^(level+1)
// edges in head, the rest returned.
ScanConverter::Edge* ScanConverter::sortEdges(Edge* list, unsigned level, Edge** head) {
  Edge* other = list->next;
  if (!other) {
    *head = list;
    return nullptr;
  }
  Edge* remaining = other->next;
  if (list->cell <= other->cell) {
    *head = list;
    other->next = nullptr;
  } else {
    *head = other;
    other->next = list;
    list->next = nullptr;
  }
  for (unsigned i = 0; i < level && remaining; ++i) {
    Edge* part;
    remaining = sortEdges(remaining, i, &part);
    *head = mergeSorted(*head, part);
  }
  return remaining;
}

// New edges, in the order they were added, are sorted and merged into the
// active ones as Cairo does it, ties included. Where each new edge lands
// follows from mergeSorted's rule (the list taken from last wins ties) by
// a binary search; then the active edges move once, from the back.
void ScanConverter::mergeNew(std::vector<Edge*>& fresh) {
  if (fresh.empty()) return;
  for (size_t i = 0; i < fresh.size(); ++i) fresh[i]->next = i + 1 < fresh.size() ? fresh[i + 1] : nullptr;
  Edge* head;
  sortEdges(fresh[0], ~0u, &head);
  sorted_.clear();
  for (Edge* e = head; e; e = e->next) sorted_.push_back(e);
  const size_t n = active_.size(), k = sorted_.size();
  at_.resize(k);
  size_t p = 0;
  bool afterNew = false;  // the last edge placed was a new one
  for (size_t j = 0; j < k; ++j) {
    const int64_t c = sorted_[j]->cell;
    if (!(afterNew && (p == n || c <= active_[p]->cell)))
      p = size_t(std::upper_bound(active_.begin() + std::ptrdiff_t(p), active_.end(), c,
                                  [](int64_t v, const Edge* e) { return v < e->cell; }) -
                 active_.begin());
    at_[j] = p;
    afterNew = true;
  }
  active_.resize(n + k);
  size_t src = n, dst = n + k;
  for (size_t j = k; j-- > 0;) {
    const size_t q = at_[j];
    std::move_backward(active_.begin() + std::ptrdiff_t(q), active_.begin() + std::ptrdiff_t(src),
                       active_.begin() + std::ptrdiff_t(dst));
    dst -= src - q;
    src = q;
    active_[--dst] = sorted_[j];
  }
}

// A whole row can be worked out at once when no edge ends inside it and no
// two edges change order by its end.
bool ScanConverter::canDoFullRow() const {
  int64_t prev = INT64_MIN;
  for (const Edge* e : active_)
    if (e->heightLeft < kSub) return false;
  for (const Edge* e : active_) {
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

inline void ScanConverter::addSubspan(int64_t x1, int64_t x2) {
  if (x1 == x2) return;
  const int64_t ix1 = clampCell(x1 >> 8), fx1 = x1 & 255, ix2 = clampCell(x2 >> 8), fx2 = x2 & 255;
  if (ix1 < lo_) lo_ = ix1;
  if (ix2 > hi_) hi_ = ix2;
  mark(ix1);
  mark(ix2);
  int32_t* cov = covered_.data() + 1;
  int32_t* unc = uncovered_.data() + 1;
  if (ix1 != ix2) {
    unc[ix1] += int32_t(2 * fx1);
    ++cov[ix1];
    unc[ix2] -= int32_t(2 * fx2);
    --cov[ix2];
  } else {
    unc[ix1] += int32_t(2 * (fx1 - fx2));
  }
}

void ScanConverter::subRow() {
  int64_t xstart = INT64_MIN;
  int winding = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    // The active edges lie in no order in memory: ask for the ones a few
    // steps ahead while this one is worked.
    if (i + 6 < n) __builtin_prefetch(active_[i + 6]);
    Edge& e = *active_[i];
    const int64_t xend = e.cell;
    if (--e.heightLeft)
      step(e);
    else
      e.done = true;
    winding += e.dir;
    if (winding == 0) {
      const int64_t nextCell = i + 1 < n ? active_[i + 1]->cell : INT64_MAX;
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

// Drops finished edges and restores the order of x after a step.
void ScanConverter::sortActive() {
  bool ordered = true;
  for (size_t i = 0; i < active_.size() && ordered; ++i)
    ordered = !active_[i]->done && (i == 0 || active_[i - 1]->cell <= active_[i]->cell);
  if (ordered) return;
  size_t k = 0;
  for (Edge* e : active_)
    if (!e->done) active_[k++] = e;
  active_.resize(k);
  for (size_t i = 1; i < k; ++i) {
    Edge* e = active_[i];
    size_t j = i;
    while (j > 0 && active_[j - 1]->cell > e->cell) {
      active_[j] = active_[j - 1];
      --j;
    }
    active_[j] = e;
  }
}

void ScanConverter::fullRow() {
  const size_t n = active_.size();
  size_t left = 0;
  while (left < n) {
    Edge& l = *active_[left];
    if ((l.heightLeft -= kSub) == 0) l.done = true;
    int winding = l.dir;
    size_t right = left + 1;
    for (; right < n; ++right) {
      Edge& r = *active_[right];
      if ((r.heightLeft -= kSub) == 0) r.done = true;
      winding += r.dir;
      const int64_t nextCell = right + 1 < n ? active_[right + 1]->cell : INT64_MAX;
      if (winding == 0 && nextCell != r.cell) break;
      fullStep(r);
    }
    if (right >= n) {  // an unclosed winding: cannot happen for a closed polygon
      fullStep(l);
      break;
    }
    renderEdge(l, +1);
    renderEdge(*active_[right], -1);
    left = right + 1;
  }
  sortActive();
}

// The exact area an edge leaves on the cells of the row it crosses.
void ScanConverter::renderEdge(Edge& e, int sign) {
  QuoRem x1 = e.x;
  fullStep(e);
  QuoRem x2 = e.x;
  // From the sample at the middle of the first sub-row back to the row's top.
  if (e.dy) {
    x1.quo -= e.dxdy.quo / 2;
    x1.rem -= e.dxdy.rem / 2;
    normalise(x1.quo, x1.rem, e.dy);
    x2.quo -= e.dxdy.quo / 2;
    x2.rem -= e.dxdy.rem / 2;
    normalise(x2.quo, x2.rem, e.dy);
  }
  int64_t ix1 = x1.quo >> 8, fx1 = x1.quo & 255, ix2 = x2.quo >> 8, fx2 = x2.quo & 255;
  touch(clampCell(ix1));
  touch(clampCell(ix2));
  if (ix1 == ix2) {
    mark(ix1);
    covered(ix1) += int32_t(sign * kSub);
    uncovered(ix1) += int32_t(sign * (fx1 + fx2) * kSub);
    return;
  }
  if (ix2 < ix1) {
    std::swap(ix1, ix2);
    std::swap(fx1, fx2);
    std::swap(x1, x2);
  }
  markRange(clampCell(ix1), clampCell(ix2));
  const int64_t dx = (x2.quo - x1.quo) * e.dy + (x2.rem - x1.rem);
  // The distance to the cell's right side is under a pixel: multiplied
  // first, the terms of a tall edge would pass 64 bits on their own.
  int64_t t = ((ix1 + 1) * kGridX - x1.quo) * e.dy - x1.rem;
  t *= kSub;
  QuoRem y{t / dx, t % dx};
  uncovered(ix1) += int32_t(sign * y.quo * (kGridX + fx1));
  covered(ix1) += int32_t(sign * y.quo);
  int64_t yLast = y.quo;
  int64_t cell = ix1 + 1;
  if (ix1 + 1 < ix2) {
    // dx is the edge's whole-row step, the same on every row: its cell
    // crossing is worked out once.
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
      uncovered(cell) += int32_t(sign * (y.quo - yLast) * kGridX);
      covered(cell) += int32_t(sign * (y.quo - yLast));
      yLast = y.quo;
      ++cell;
    } while (cell != ix2);
  }
  uncovered(cell) += int32_t(sign * (kSub - yLast) * fx2);
  covered(cell) += int32_t(sign * (kSub - yLast));
}

// Turns the row's cells into coverage bytes and its covered runs, and
// clears them for the next row; false when the row is empty inside the
// picture. Between two written cells the coverage is that of the winding
// so far.
bool ScanConverter::finishRow() {
  spans_.clear();
  if (hi_ < lo_) return false;
  int32_t* cov = covered_.data() + 1;  // cell -1 is everything left of the picture
  int32_t* unc = uncovered_.data() + 1;
  uint8_t* out = coverage_.data();
  int64_t cover = 0, next = 0;  // the winding so far, the first pixel not yet given coverage
  int64_t runStart = -1, runEnd = -1;
  auto put = [&](int64_t from, int64_t to, uint8_t a) {  // pixels from..to-1 at coverage a
    if (from >= to) return;
    if (a == 0) {
      if (runStart >= 0) spans_.push_back({runStart, runEnd});
      runStart = -1;
      return;
    }
    std::memset(out + from, a, size_t(to - from));
    if (runStart < 0) runStart = from;
    runEnd = to;
  };
  const size_t firstWord = size_t(clampCell(lo_) + 1) >> 6, lastWord = size_t(clampCell(hi_) + 1) >> 6;
  for (size_t w = firstWord; w <= lastWord; ++w) {
    uint64_t bits = touched_[w];
    touched_[w] = 0;
    while (bits) {
      const int64_t x = int64_t(w * 64 + size_t(__builtin_ctzll(bits))) - 1;
      bits &= bits - 1;
      if (x >= width_) {
        cov[x] = unc[x] = 0;
        continue;
      }
      if (x < 0) {
        cover += int64_t(cov[-1]) * kGridX * 2;
        cov[-1] = unc[-1] = 0;
        continue;
      }
      if (next < x) put(next, x, toAlpha(cover));
      cover += int64_t(cov[x]) * kGridX * 2;
      const uint8_t a = toAlpha(cover - unc[x]);
      if (a != 0 && runStart >= 0 && runEnd == x) {  // the common case: a run goes on
        out[x] = a;
        runEnd = x + 1;
      } else {
        put(x, x + 1, a);
      }
      cov[x] = unc[x] = 0;
      next = x + 1;
    }
  }
  // A winding left open runs to the picture's right side.
  if (cover != 0) put(next, width_, toAlpha(cover));
  if (runStart >= 0) spans_.push_back({runStart, runEnd});
  return !spans_.empty();
}

// ---- outlines to polygons, as Cairo builds and fills its paths ----

namespace {

using Point = ScanConverter::Point;

int64_t fixedOf(double v) { return static_cast<int64_t>(std::nearbyint(v * 256)); }

// The path as Cairo keeps it: moves start subpaths lazily, a line that goes
// on in the direction of the line before replaces it, lines of no length
// are dropped, a close removes the line back to the start it implies.
class FixedPath {
 public:
  enum Op { Move, Line, Curve, Close };
  struct Step {
    Op op;
    Point p[3];
    Point end() const { return op == Curve ? p[2] : p[0]; }
  };
  std::vector<Step> steps;
  bool rectilinear = true;

  void clear() {
    steps.clear();
    rectilinear = true;
    hasCurrent_ = false;
    needsMove_ = true;
    current_ = lastMove_ = {0, 0};
  }
  void moveTo(Point p) {
    if (!needsMove_ && hasCurrent_ && (current_.x != lastMove_.x && current_.y != lastMove_.y)) rectilinear = false;
    needsMove_ = true;
    hasCurrent_ = true;
    current_ = lastMove_ = p;
  }
  void lineTo(Point p) {
    if (!hasCurrent_) return moveTo(p);
    applyMove();
    if (steps.back().op != Move && p.x == current_.x && p.y == current_.y) return;
    if (steps.back().op == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) {
        steps.pop_back();
      } else {
        const int64_t pdx = current_.x - q.x, pdy = current_.y - q.y, sdx = p.x - current_.x, sdy = p.y - current_.y;
        const bool same = pdy * sdx == sdy * pdx;
        const bool backwards = ((pdx ^ sdx) | (pdy ^ sdy)) < 0;
        if (same && !backwards) steps.pop_back();
      }
    }
    if (current_.x != p.x && current_.y != p.y) rectilinear = false;
    current_ = p;
    steps.push_back({Line, {p, {}, {}}});
  }
  void curveTo(Point a, Point b, Point c) {
    if (current_.x == c.x && current_.y == c.y && a.x == c.x && b.x == c.x && a.y == c.y && b.y == c.y) {
      lineTo(c);
      return;
    }
    if (!hasCurrent_) moveTo(a);
    applyMove();
    if (steps.back().op == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) steps.pop_back();
    }
    current_ = c;
    rectilinear = false;
    steps.push_back({Curve, {a, b, c}});
  }
  void close() {
    if (!hasCurrent_) return;
    lineTo(lastMove_);
    if (steps.back().op == Line) steps.pop_back();
    needsMove_ = true;
    steps.push_back({Close, {}});
  }
  bool fillIsRectilinear() const {
    if (!rectilinear) return false;
    if (!hasCurrent_ || needsMove_) return true;
    return current_.x == lastMove_.x || current_.y == lastMove_.y;
  }

 private:
  void applyMove() {
    if (!needsMove_) return;
    needsMove_ = false;
    lastMove_ = current_;
    steps.push_back({Move, {current_, {}, {}}});
  }
  Point penultimate() const { return steps[steps.size() - 2].end(); }

  bool hasCurrent_ = false, needsMove_ = true;
  Point current_{0, 0}, lastMove_{0, 0};
};

struct Knots {
  Point a, b, c, d;
};

Point halfway(Point a, Point b) { return {a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1)}; }

// How far the control points stray from the chord a-d (squared, pixels).
double errorSquared(const Knots& k) {
  double bdx = double(k.b.x - k.a.x) / 256.0, bdy = double(k.b.y - k.a.y) / 256.0;
  double cdx = double(k.c.x - k.a.x) / 256.0, cdy = double(k.c.y - k.a.y) / 256.0;
  if (k.a.x != k.d.x || k.a.y != k.d.y) {
    const double dx = double(k.d.x - k.a.x) / 256.0, dy = double(k.d.y - k.a.y) / 256.0;
    const double v = dx * dx + dy * dy;
    double u = bdx * dx + bdy * dy;
    if (u >= v) {
      bdx -= dx;
      bdy -= dy;
    } else if (u > 0) {
      bdx -= u / v * dx;
      bdy -= u / v * dy;
    }
    u = cdx * dx + cdy * dy;
    if (u >= v) {
      cdx -= dx;
      cdy -= dy;
    } else if (u > 0) {
      cdx -= u / v * dx;
      cdy -= u / v * dy;
    }
  }
  const double berr = bdx * bdx + bdy * bdy, cerr = cdx * cdx + cdy * cdy;
  return berr > cerr ? berr : cerr;
}

// Cairo's filler: edges from point to point, every subpath closed, curves
// that stay clear of the picture box drawn as their chord, others cut in
// halves until each piece lies within the tolerance of its chord.
class Filler {
 public:
  Filler(ScanConverter& out, int64_t boxW, int64_t boxH, double tolerance)
      : out_(out), boxW_(boxW), boxH_(boxH), tolerance2_(tolerance * tolerance) {}
  void moveTo(Point p) {
    close();
    current_ = lastMove_ = p;
  }
  void lineTo(Point p) {
    out_.addEdge(current_, p, 1);
    current_ = p;
  }
  void close() { lineTo(lastMove_); }
  void curveTo(Point b, Point c, Point d) {
    const Point a = current_;
    auto same = [](Point p, Point q) { return p.x == q.x && p.y == q.y; };
    if (!meetsBox(a, b, c, d)) return lineTo(d);
    if (same(a, b) && same(c, d)) return lineTo(d);
    if (same(a, b) && same(a, c) && same(a, d)) return lineTo(d);
    if (same(c, d) && same(b, d)) return lineTo(d);
    last_ = a;
    Knots k{a, b, c, d};
    decompose(k);
    lineTo(d);
  }

 private:
  bool meetsBox(Point a, Point b, Point c, Point d) const {
    const int64_t x1 = boxW_ * 256, y1 = boxH_ * 256;
    auto inside = [&](Point p) { return p.x >= 0 && p.x <= x1 && p.y >= 0 && p.y <= y1; };
    if (inside(a) || inside(b) || inside(c) || inside(d)) return true;
    const int64_t lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
    const int64_t ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
    return !(hx <= 0 || lx >= x1 || hy <= 0 || ly >= y1);
  }
  void addPoint(Point p) {
    if (p.x == last_.x && p.y == last_.y) return;
    last_ = p;
    lineTo(p);
  }
  void decompose(Knots& s1) {
    if (errorSquared(s1) < tolerance2_) return addPoint(s1.a);
    const Point ab = halfway(s1.a, s1.b), bc = halfway(s1.b, s1.c), cd = halfway(s1.c, s1.d);
    const Point abbc = halfway(ab, bc), bccd = halfway(bc, cd), mid = halfway(abbc, bccd);
    Knots s2{mid, bccd, cd, s1.d};
    s1.b = ab;
    s1.c = abbc;
    s1.d = mid;
    decompose(s1);
    decompose(s2);
  }

  ScanConverter& out_;
  int64_t boxW_, boxH_;
  double tolerance2_;
  Point current_{0, 0}, lastMove_{0, 0}, last_{0, 0};
};

}  // namespace

bool ScanConverter::addFill(const Geom& geom, double tolerance) {
  static thread_local FixedPath path;
  path.clear();
  auto fixed = [&](double x, double y, Point& p) {
    if (!(std::fabs(x) < kRange && std::fabs(y) < kRange)) return false;
    p = {fixedOf(x), fixedOf(y)};
    return true;
  };
  for (const auto& s : geom.steps) {
    Point p[3];
    switch (s.op) {
      case Geom::Move:
        if (!fixed(s.a[0], s.a[1], p[0])) return false;
        path.moveTo(p[0]);
        break;
      case Geom::Line:
        if (!fixed(s.a[0], s.a[1], p[0])) return false;
        path.lineTo(p[0]);
        break;
      case Geom::Curve:
        for (int i = 0; i < 3; ++i)
          if (!fixed(s.a[2 * i], s.a[2 * i + 1], p[i])) return false;
        path.curveTo(p[0], p[1], p[2]);
        break;
      case Geom::Close: path.close(); break;
      default: return false;
    }
  }
  if (path.fillIsRectilinear()) return false;
  Filler filler(*this, width_, height_, tolerance);
  for (const auto& s : path.steps) {
    switch (s.op) {
      case FixedPath::Move: filler.moveTo(s.p[0]); break;
      case FixedPath::Line: filler.lineTo(s.p[0]); break;
      case FixedPath::Curve: filler.curveTo(s.p[0], s.p[1], s.p[2]); break;
      case FixedPath::Close: filler.close(); break;
    }
  }
  filler.close();
  return true;
}
