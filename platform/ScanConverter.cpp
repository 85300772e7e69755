#include "platform/ScanConverter.h"

#include <climits>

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
    int64_t t = (2 * first + 1) << kInputBits;
    t -= p1.y * kSub * 2;
    t *= ex;
    divRem(t, ey, e.x.quo, e.x.rem);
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

void ScanConverter::step(Edge& e) {
  if (e.dy == 0) return;
  e.x.quo += e.dxdy.quo;
  e.x.rem += e.dxdy.rem;
  normalise(e.x.quo, e.x.rem, e.dy);
  e.cell = e.x.quo + (e.x.rem >= e.dy / 2);
}

void ScanConverter::fullStep(Edge& e) {
  if (e.dy == 0) return;
  e.x.quo += e.dxdyFull.quo;
  e.x.rem += e.dxdyFull.rem;
  normalise(e.x.quo, e.x.rem, e.dy);
  e.cell = e.x.quo + (e.x.rem >= e.dy / 2);
}

// New edges join the active ones in order of x; among equal x the edges
// already there come first.
void ScanConverter::mergeNew(std::vector<Edge*>& fresh) {
  for (Edge* e : fresh) {
    size_t i = active_.size();
    active_.push_back(e);
    while (i > 0 && active_[i - 1]->cell > e->cell) {
      active_[i] = active_[i - 1];
      --i;
    }
    active_[i] = e;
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

void ScanConverter::addSubspan(int64_t x1, int64_t x2) {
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

void ScanConverter::subRow() {
  int64_t xstart = INT64_MIN;
  int winding = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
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
    covered(ix1) += int32_t(sign * kSub);
    uncovered(ix1) += int32_t(sign * (fx1 + fx2) * kSub);
    return;
  }
  if (ix2 < ix1) {
    std::swap(ix1, ix2);
    std::swap(fx1, fx2);
    std::swap(x1, x2);
  }
  const int64_t dx = (x2.quo - x1.quo) * e.dy + (x2.rem - x1.rem);
  int64_t t = (ix1 + 1) * kGridX * e.dy;
  t -= x1.quo * e.dy + x1.rem;
  t *= kSub;
  QuoRem y{t / dx, t % dx};
  uncovered(ix1) += int32_t(sign * y.quo * (kGridX + fx1));
  covered(ix1) += int32_t(sign * y.quo);
  int64_t yLast = y.quo;
  int64_t cell = ix1 + 1;
  if (ix1 + 1 < ix2) {
    const QuoRem full{kSub * kGridX * e.dy / dx, kSub * kGridX * e.dy % dx};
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

// Turns the row's cells into coverage bytes and clears them for the next
// row; false when the row is empty inside the picture.
bool ScanConverter::finishRow(int64_t& x0, int64_t& x1) {
  if (hi_ < lo_) return false;
  int64_t cover = 0;
  // Cells left of the picture count only for what they cover to their right.
  cover += covered(-1);
  covered(-1) = 0;
  uncovered(-1) = 0;
  cover *= kGridX * 2;
  const int64_t from = std::max<int64_t>(lo_, 0), to = std::min<int64_t>(hi_, width_ - 1);
  x0 = from;
  x1 = from;
  for (int64_t x = from; x <= to; ++x) {
    cover += int64_t(covered(x)) * kGridX * 2;
    const int64_t area = cover - uncovered(x);
    coverage_[size_t(x)] = toAlpha(area);
    covered(x) = 0;
    uncovered(x) = 0;
    x1 = x + 1;
  }
  // A winding left open runs to the picture's right side.
  if (cover != 0 && x1 < width_) {
    const uint8_t a = toAlpha(cover);
    for (int64_t x = x1; x < width_; ++x) coverage_[size_t(x)] = a;
    x1 = width_;
  }
  for (int64_t x = std::max<int64_t>(to + 1, 0); x <= hi_ && x <= width_; ++x) {
    covered(x) = 0;
    uncovered(x) = 0;
  }
  return x1 > x0;
}
