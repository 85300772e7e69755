// Taking in a polygon: its edges cut to the picture box, each kept as an
// exact fraction from its first sub-row, and what the walk needs to know
// of them (the polygon's extents, its edges beside the picture's sides).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/Processor.h"
#include "platform/SampleGrid.h"
#include "platform/raster/ActiveEdge.h"
#include "platform/raster/EdgeSetUp.h"
#include "platform/raster/ExactDivision.h"
#include "platform/raster/ScanConverter.h"

namespace {

using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::toSubRows;
using scan::uprightAt;
constexpr size_t kClaimAhead = 24;  // edges: about thirty cache lines

}  // namespace

void ScanConverter::reset(int64_t width, int64_t height) {
  width_ = width;
  height_ = height;
  work_ = 0;
  xMin_ = INT64_MAX;
  xMax_ = INT64_MIN;
  firstSub_ = INT64_MAX;
  endSub_ = 0;
  besideRight_ = besideLeft_ = besideWork_ = 0;
  reachesRight_ = reachesLeft_ = false;
  passesRightAt_.clear();
  passesLeftAt_.clear();
  edges_.clear();
}

ScanConverter::Tally ScanConverter::tally() const {
  return {edges_.size(), passesRightAt_.size(), passesLeftAt_.size(), work_, xMin_, xMax_, firstSub_, endSub_,
          besideRight_, besideLeft_, besideWork_, reachesRight_, reachesLeft_};
}

void ScanConverter::backTo(const Tally& t) {
  edges_.resize(t.edges);
  passesRightAt_.resize(t.passesRight);
  passesLeftAt_.resize(t.passesLeft);
  work_ = t.work;
  xMin_ = t.xMin;
  xMax_ = t.xMax;
  firstSub_ = t.firstSub;
  endSub_ = t.endSub;
  besideRight_ = t.besideRight;
  besideLeft_ = t.besideLeft;
  besideWork_ = t.besideWork;
  reachesRight_ = t.reachesRight;
  reachesLeft_ = t.reachesLeft;
}

// An edge's record depends on its ends and the picture alone, and what the
// converter sums of its edges adds up in any order; only the rows noted
// where an edge passes a side are noted while no edge has reached it.
bool ScanConverter::append(const ScanConverter& other) {
  if (other.width_ != width_ || other.height_ != height_ || reachesRight_ || reachesLeft_) return false;
  edges_.insert(edges_.end(), other.edges_.begin(), other.edges_.end());
  work_ += other.work_;
  xMin_ = std::min(xMin_, other.xMin_);
  xMax_ = std::max(xMax_, other.xMax_);
  firstSub_ = std::min(firstSub_, other.firstSub_);
  endSub_ = std::max(endSub_, other.endSub_);
  besideRight_ += other.besideRight_;
  besideLeft_ += other.besideLeft_;
  besideWork_ += other.besideWork_;
  reachesRight_ = other.reachesRight_;
  reachesLeft_ = other.reachesLeft_;
  passesRightAt_.insert(passesRightAt_.end(), other.passesRightAt_.begin(), other.passesRightAt_.end());
  passesLeftAt_.insert(passesLeftAt_.end(), other.passesLeftAt_.begin(), other.passesLeftAt_.end());
  return true;
}

// The x of p1-p2 at y (or y at x), truncated toward zero as Cairo's
// fixed-point helpers truncate.
static int64_t xForY(ScanConverter::Point p1, ScanConverter::Point p2, int64_t y) {
  if (y == p1.y) return p1.x;
  if (y == p2.y) return p2.x;
  const int64_t dy = p2.y - p1.y;
  return dy ? p1.x + (y - p1.y) * (p2.x - p1.x) / dy : p1.x;
}
// The x of p1-p2 at y, rounded down: where the polygon's extents take an
// edge's ends.
static int64_t xAt(ScanConverter::Point p1, ScanConverter::Point p2, int64_t y) {
  if (y == p1.y) return p1.x;
  if (y == p2.y) return p2.x;
  const int64_t dy = p2.y - p1.y;
  if (dy == 0) return p1.x;
  const __int128 t = __int128(y - p1.y) * (p2.x - p1.x);
  int64_t q = int64_t(t / dy);
  if ((t % dy != 0) && ((t < 0) != (dy < 0))) --q;
  return p1.x + q;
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
  for (const int64_t y : {top, bottom}) {
    const int64_t x = xAt(p1, p2, y);
    xMin_ = std::min(xMin_, x);
    xMax_ = std::max(xMax_, x);
  }
  const int64_t ytop = toSubRows(top), ybot = std::min(toSubRows(bottom), height_ * kSub);
  const int64_t first = std::max<int64_t>(ytop, 0);
  if (ybot <= first) return;
  Edge e{};
  e.ytop = first;
  e.height = ybot - first;
  if (p2.y > p1.y) {
    e.dir = dir;
  } else {
    e.dir = -dir;
    std::swap(p1, p2);
  }
  const auto divide = [](int64_t a, int64_t b, double bd) { return exactdivision::divRem(a, b, bd); };
  edgesetup::place(e, p1, p2, first, e.height >= kSub, divide);
  // Where the edge's samples lie against the picture's sides (see
  // sidesToLeave). Its samples lie between its ends, so only an edge ending
  // within a sample's step of a side can round to the side's x: at its
  // first sample or its last, or, when it ends with a row, one past its
  // last, where a row worked whole asks where it would be.
  const int64_t right = width_ * kGridX;
  const auto cellAt = [&e](int64_t s) {
    return edgestep::rounded(edgestep::after<__int128>(e.x, e.dxdy, e.dy, s), e.dy);
  };
  const bool endsWithRow = (e.ytop + e.height) % kSub == 0;
  const int64_t reach = std::abs(e.dxdy.quo) + 2;
  if (besideRight(e)) {
    ++besideRight_;
    besideWork_ += e.height;
  } else if (besideLeft(e)) {
    ++besideLeft_;
    besideWork_ += e.height;
  } else {
    if (!reachesRight_ && std::max(p1.x, p2.x) + reach >= right) {
      reachesRight_ = cellAt(0) >= right || cellAt(e.height - 1) >= right;
      if (endsWithRow && cellAt(e.height) > right) passesRightAt_.push_back((e.ytop + e.height) / kSub - 1);
    }
    if (!reachesLeft_ && std::min(p1.x, p2.x) - reach <= 0) {
      reachesLeft_ = cellAt(0) <= 0 || cellAt(e.height - 1) <= 0;
      if (endsWithRow && cellAt(e.height) < 0) passesLeftAt_.push_back((e.ytop + e.height) / kSub - 1);
    }
  }
  work_ += e.height;
  firstSub_ = std::min(firstSub_, e.ytop);
  endSub_ = std::max(endSub_, e.ytop + e.height);
  // A large polygon's edges were read by the worker threads last time:
  // the lines a few edges ahead are claimed before they are written.
  static const bool claim = processor::hasPrefetchW();
  if (claim && edges_.size() + kClaimAhead < edges_.capacity()) {
    const char* ahead = reinterpret_cast<const char*>(edges_.data() + edges_.size() + kClaimAhead);
    processor::claimLine(ahead);
    processor::claimLine(ahead + 64);  // an edge can reach into a second line
  }
  edges_.push_back(e);
}
