#include "platform/raster/PathStroker.h"

#include <algorithm>
#include <cmath>

#include "platform/FixedPoint.h"
#include "platform/KeptMemory.h"
#include "platform/LayerCommon.h"
#include "platform/SampleGrid.h"

namespace {

using Point = ScanConverter::Point;
using Slope = PathStroker::Slope;

using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::subRowTop;
using samplegrid::toSubRows;

Slope slopeOf(Point a, Point b) { return {b.x - a.x, b.y - a.y}; }

// Cairo's comparison of directions: by angle, the smaller turn between
// them deciding; a vector and its reverse order by the sign of dx (then dy).
int compare(Slope a, Slope b) {
  const int64_t l = a.dy * b.dx, r = b.dy * a.dx;
  if (l != r) return l < r ? -1 : 1;
  const bool az = a.dx == 0 && a.dy == 0, bz = b.dx == 0 && b.dy == 0;
  if (az && bz) return 0;
  if (az) return 1;
  if (bz) return -1;
  if ((a.dx ^ b.dx) < 0 || (a.dy ^ b.dy) < 0) return (a.dx > 0 || (a.dx == 0 && a.dy > 0)) ? -1 : 1;
  return 0;
}

int signOfCross(double dx1, double dy1, double dx2, double dy2) {
  const double c = (dx1 * dy2 - dx2 * dy1);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

double normalise(double& dx, double& dy) {
  const double dx0 = dx, dy0 = dy;
  double mag;
  if (dx0 == 0.0) {
    dx = 0.0;
    mag = dy0 > 0.0 ? dy0 : -dy0;
    dy = dy0 > 0.0 ? 1.0 : -1.0;
  } else if (dy0 == 0.0) {
    dy = 0.0;
    mag = dx0 > 0.0 ? dx0 : -dx0;
    dx = dx0 > 0.0 ? 1.0 : -1.0;
  } else {
    mag = std::hypot(dx0, dy0);
    dx = dx0 / mag;
    dy = dy0 / mag;
  }
  return mag;
}

}  // namespace

void PathStroker::begin(int64_t width, int64_t height, double pen, double tolerance) {
  width_ = width;
  height_ = height;
  pen_ = pen;
  tolerance_ = tolerance;
  unsupported_ = false;
  path_.clear();
}

// ---- the path, in fixed point, recorded as Cairo records it (PathRecorder) ----

bool PathStroker::fixed(double x, double y, Point& p) {
  if (!(std::fabs(x) < kStrokerReach && std::fabs(y) < kStrokerReach)) {
    unsupported_ = true;
    return false;
  }
  p = {toFixed(x), toFixed(y)};
  return true;
}

void PathStroker::moveTo(double x, double y) {
  Point p;
  if (fixed(x, y, p)) path_.moveTo(p);
}

void PathStroker::lineTo(double x, double y) {
  Point p;
  if (fixed(x, y, p)) path_.lineTo(p);
}

void PathStroker::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  Point a, b, c;
  if (fixed(x1, y1, a) && fixed(x2, y2, b) && fixed(x3, y3, c)) path_.curveTo(a, b, c);
}

void PathStroker::closePath() { path_.close(); }

int64_t PathStroker::workBound() const {
  const int64_t reach = toFixed(pen_) + kGridX;
  int64_t rows = 0;
  auto down = [&](Point a, Point b) {
    const int64_t lo = std::max<int64_t>(std::min(a.y, b.y) - reach, 0) / kGridX;
    const int64_t hi = std::min<int64_t>(std::max(a.y, b.y) + reach, height_ * kGridX) / kGridX;
    if (hi >= lo) rows += hi - lo + 1;
  };
  size_t at = 0;
  Point start{0, 0}, last{0, 0};
  const std::vector<Point>& points = path_.points();
  for (const PathRecorder::Op op : path_.ops()) {
    switch (op) {
      case PathRecorder::Move:
        start = last = points[at++];
        break;
      case PathRecorder::Line:
        down(last, points[at]);
        last = points[at++];
        break;
      case PathRecorder::Curve:
        for (int k = 0; k < 3; ++k) {
          down(last, points[at]);
          last = points[at++];
        }
        break;
      case PathRecorder::Close:
        down(last, start);
        last = start;
        break;
    }
  }
  return 2 * kSub * rows;
}

int64_t PathStroker::rowsReached() const {
  const std::vector<Point>& points = path_.points();
  if (points.empty()) return 0;
  int64_t lo = points[0].y, hi = lo;
  for (const Point& p : points) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  const int64_t reach = toFixed(pen_) + kGridX;
  lo = std::max<int64_t>(lo - reach, 0) / kGridX;
  hi = std::min<int64_t>(hi + reach, height_ * kGridX) / kGridX;
  return hi >= lo ? hi - lo + 1 : 0;
}

// ---- the stroker ----

void PathStroker::initPen() {
  pen_vertices_.clear();
  const double radius = half_;
  int n;
  if (tolerance_ >= 4 * radius) {
    n = 1;
  } else if (tolerance_ >= radius) {
    n = 4;
  } else {
    n = int(std::ceil(2 * pi / std::acos(1 - tolerance_ / radius)));
    if (n % 2) ++n;
    if (n < 4) n = 4;
  }
  pen_vertices_.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    const double theta = 2 * pi * i / double(n);
    const double dx = radius * std::cos(theta), dy = radius * std::sin(theta);
    pen_vertices_[size_t(i)].point = {toFixed(dx), toFixed(dy)};
  }
  for (int i = 0, prev = n - 1; i < n; prev = i++) {
    PenVertex& v = pen_vertices_[size_t(i)];
    v.slopeCw = slopeOf(pen_vertices_[size_t(prev)].point, v.point);
    v.slopeCcw = slopeOf(v.point, pen_vertices_[size_t((i + 1) % n)].point);
  }
}

bool PathStroker::stroke(ScanConverter& out) {
  struct ToConverter : EdgeSink {
    ScanConverter& sc;
    explicit ToConverter(ScanConverter& s) : sc(s) {}
    void addEdge(Point p1, Point p2, int dir) override { sc.addEdge(p1, p2, dir); }
  };
  if (!strokable()) return false;
  // Only curves reaching beside the picture can have stretches there.
  const int64_t right = width_ * kGridX;
  folds_ = path_.hasCurve() &&
           std::any_of(path_.points().begin(), path_.points().end(), [&](Point p) { return p.x < 0 || p.x > right; });
  const bool grows = growsFromKept();
  if (!folds_ && !grows) {
    ToConverter direct(out);
    kept_.marks.clear();
    strokeAll(direct);
  } else {
    // The edges are held until the stroke is complete: the stand-ins
    // keepSidesSeen adds go first, as the edges they stand in for were
    // added before those that start beside them.
    struct Held : EdgeSink {
      PathStroker& self;
      explicit Held(PathStroker& p) : self(p) {}
      void addEdge(Point p1, Point p2, int dir) override { self.held_.push_back({p1, p2, dir}); }
    } sink(*this);
    sides_.clear();
    strokeHeld(sink, grows);
    for (const HeldEdge& e : sides_) out.addEdge(e.p1, e.p2, e.dir);
    if (resumedFrom_ != SIZE_MAX) {
      addHeld(out);
    } else {
      heldMarkEdges_ = SIZE_MAX;
      for (const HeldEdge& e : held_) out.addEdge(e.p1, e.p2, e.dir);
    }
  }
  kept_.valid = true;
  kept_.setting = setting();
  kept_.ops = path_.ops();
  kept_.points = path_.points();
  folds_ = false;
  return true;
}

// The held edges of a stroke resumed at the last mark into out, kept as the
// converter takes them: those before the mark are taken as the last stroke
// left them, where it kept them, and only the new ones are added; the
// tally at this stroke's own last mark is kept for the next. (A path that
// grows only once, every stroke a first growth, gives its edges straight
// to out: keeping them would be a copy for nothing.)
void PathStroker::addHeld(ScanConverter& out) {
  size_t from = 0;
  if (resumedFrom_ == heldMarkEdges_) {
    heldEdges_.backTo(heldAtMark_);
    from = resumedFrom_;
  } else {
    heldEdges_.reset(width_, height_);
  }
  heldMarkEdges_ = SIZE_MAX;
  const size_t lastMark = kept_.marks.empty() ? SIZE_MAX : kept_.marks.back().held;
  for (size_t i = from; i <= held_.size(); ++i) {
    if (i == lastMark) {
      heldAtMark_ = heldEdges_.tally();
      heldMarkEdges_ = i;
    }
    if (i < held_.size()) heldEdges_.addEdge(held_[i].p1, held_[i].p2, held_[i].dir);
  }
  if (!out.append(heldEdges_))
    for (const HeldEdge& e : held_) out.addEdge(e.p1, e.p2, e.dir);
}

// The stroke's edges into held_. A path that grows from the last one is
// stroked from its last mark on, where the last one was marked, and marks
// its own moves.
void PathStroker::strokeHeld(EdgeSink& sink, bool grows) {
  resumedFrom_ = SIZE_MAX;
  if (!setUp(sink)) {
    held_.clear();
    kept_.marks.clear();
    return;
  }
  if (grows && !kept_.marks.empty()) {
    // The subpaths up to the last mark's move are the last path's: their
    // edges and spans are kept, and the stroke goes on as it would there.
    const Mark k = kept_.marks.back();
    held_.resize(k.held);
    leftSpans_.resize(k.left);
    rightSpans_.resize(k.right);
    firstPoint_ = currentFace_.point = path_.points()[k.point - 1];
    resumedFrom_ = k.held;
    strokeOps(k.op + 1, k.point, true);
    return;
  }
  held_.clear();
  leftSpans_.clear();
  rightSpans_.clear();
  kept_.marks.clear();
  strokeOps(0, 0, grows);
}

bool PathStroker::stroke(EdgeSink& out) {
  kept_.marks.clear();  // held_ and the spans are no longer the marked ones
  if (!strokable()) return false;
  strokeAll(out);
  return true;
}

void PathStroker::strokeAll(EdgeSink& out) {
  if (!setUp(out)) return;
  leftSpans_.clear();
  rightSpans_.clear();
  resumedFrom_ = SIZE_MAX;
  strokeOps(0, 0, false);
}

// Whether the path is the last one stroked into a scan converter with
// more after it, stroked with the same pen on the same picture.
bool PathStroker::growsFromKept() const {
  const Kept& k = kept_;
  if (!k.valid || k.setting != setting()) return false;
  const auto& ops = path_.ops();
  const auto& points = path_.points();
  if (ops.size() <= k.ops.size() || points.size() < k.points.size()) return false;
  const auto samePoint = [](Point a, Point b) { return a.x == b.x && a.y == b.y; };
  return std::equal(k.ops.begin(), k.ops.end(), ops.begin()) &&
         std::equal(k.points.begin(), k.points.end(), points.begin(), samePoint);
}

// The pen, the reach of the picture and the sink for the path recorded;
// false when the pen draws nothing.
bool PathStroker::setUp(EdgeSink& out) {
  // A pen too thin for a second vertex draws nothing.
  if (tolerance_ >= 4 * (pen_ / 2)) return false;
  out_ = &out;
  half_ = pen_ / 2.;
  cuspTolerance_ = 1 - tolerance_ / half_;
  cuspTolerance_ *= cuspTolerance_;
  cuspTolerance_ *= 2;
  cuspTolerance_ -= 1;
  toleranceSquared_ = tolerance_ * tolerance_;
  // Joins and curves that stay this far outside the picture cannot reach it.
  const int64_t reach = toFixed(std::sqrt(2.0) * kMiterLimit * pen_);
  bx0_ = -reach;
  by0_ = -reach;
  bx1_ = width_ * kGridX + reach;
  by1_ = height_ * kGridX + reach;
  clear_ = toFixed(half_) + 2 * kGridX;
  if (path_.hasCurve()) {
    // The pen's vertices depend on its width alone: strokes one after
    // another with one pen (thousands of small outlines) share them.
    if (!(penHalf_ == half_ && penTolerance_ == tolerance_)) {
      initPen();
      penHalf_ = half_;
      penTolerance_ = tolerance_;
    }
    if (pen_vertices_.size() <= 1) return false;
  } else {
    pen_vertices_.clear();
    penHalf_ = -1;
  }
  hasCurrentFace_ = hasFirstFace_ = false;
  cw_.clear();
  ccw_.clear();
  beside_.clear();
  inBeside_ = false;
  rowsEnded_.clear();
  return true;
}

// The path's ops from `op` on, its points from `point`; then the caps and
// the side stand-ins. With `marking`, the state after each move is marked
// for a path that grows.
void PathStroker::strokeOps(size_t op, size_t point, bool marking) {
  const std::vector<PathRecorder::Op>& ops = path_.ops();
  const Point* const points = path_.points().data();
  const Point* p = points + point;
  for (; op < ops.size(); ++op) {
    switch (ops[op]) {
      case PathRecorder::Move:
        strokeMove(*p++);
        if (marking) kept_.marks.push_back({op, size_t(p - points), held_.size(), leftSpans_.size(), rightSpans_.size()});
        break;
      case PathRecorder::Line: strokeLine(*p++); break;
      case PathRecorder::Curve:
        strokeCurve(p[0], p[1], p[2]);
        p += 3;
        break;
      case PathRecorder::Close: strokeClose(); break;
    }
  }
  if (path_.needsMove() && path_.hasCurrent()) strokeMove(path_.current());
  addCaps();
  keepSidesSeen();
}

// The contour's points as edges of the polygon, but for those inside a
// stretch foldBeside replaced (the stretches lie in the contour's order).
void PathStroker::emit(std::vector<Point>& contour, int dir) {
  const bool cw = &contour == &cw_;
  size_t k = 0;
  for (size_t i = 1; i < contour.size(); ++i) {
    // The first replaced stretch that does not end before edge i.
    while (k < beside_.size() && (!beside_[k].used || (cw ? beside_[k].cw1 : beside_[k].ccw1) < i)) ++k;
    if (k < beside_.size() && (cw ? beside_[k].cw0 : beside_[k].ccw0) < i) continue;
    out_->addEdge(contour[i - 1], contour[i], dir);
  }
  contour.clear();
}

// The sub-rows [first, end) the rasteriser gives p1-p2 inside the picture:
// the same cut and rounding as ScanConverter::addEdge. False for none.
bool PathStroker::subRowSpan(Point p1, Point p2, int64_t& first, int64_t& end) const {
  if (p1.y == p2.y) return false;
  const int64_t top = std::min(p1.y, p2.y), bottom = std::max(p1.y, p2.y), floor = height_ * kGridX;
  if (bottom <= 0 || top >= floor) return false;
  first = std::max<int64_t>(toSubRows(std::max<int64_t>(top, 0)), 0);
  end = std::min(toSubRows(std::min(bottom, floor)), height_ * kSub);
  return end > first;
}

// The picture rows the rasteriser samples because of p1-p2, an edge wholly
// beside the picture (so folded onto its side): the row where it starts and
// the row where it ends, unless that is at a row's top.
void PathStroker::sampledRows(Point p1, Point p2, std::vector<int64_t>& rows) const {
  int64_t first, end;
  if (!subRowSpan(p1, p2, first, end)) return;
  if (first % kSub) rows.push_back(first / kSub);
  if (end % kSub) rows.push_back(end / kSub);
}


// The rasteriser folds an edge beside the picture onto the picture's side,
// where it adds its winding to every sub-row between its ends. Along a
// stretch of both contours beside the picture (both on the same side) the
// windings add up to those of the stretch's first and last points, and
// the cw contour's cancel the ccw contour's but for the sub-rows between
// the two sides of the stroke at either end: the two short edges across
// the stroke at the ends add the same winding to every sub-row. The
// dropped edges' ends decided which rows are sampled; an edge pair of no
// winding that starts inside each such row keeps it sampled.
void PathStroker::foldBeside() {
  const int64_t right = width_ * kGridX;
  for (Beside& b : beside_) {
    b.used = false;
    const bool left = cw_[b.cw0].x < 0;
    const auto beside = [&](Point p) { return left ? p.x < 0 : p.x > right; };
    bool ok = true;
    for (size_t i = b.cw0; i <= b.cw1 && ok; ++i) ok = beside(cw_[i]);
    for (size_t i = b.ccw0; i <= b.ccw1 && ok; ++i) ok = beside(ccw_[i]);
    if (!ok) continue;
    // The rows the dropped edges lay in, on the side: one stretch of rows
    // when the two contours' overlap (the edges across the stroke then add
    // none of their own).
    int64_t cwLo = cw_[b.cw0].y, cwHi = cwLo, ccwLo = ccw_[b.ccw0].y, ccwHi = ccwLo;
    for (size_t i = b.cw0; i <= b.cw1; ++i) cwLo = std::min(cwLo, cw_[i].y), cwHi = std::max(cwHi, cw_[i].y);
    for (size_t i = b.ccw0; i <= b.ccw1; ++i) ccwLo = std::min(ccwLo, ccw_[i].y), ccwHi = std::max(ccwHi, ccw_[i].y);
    if (std::max(cwLo, ccwLo) > std::min(cwHi, ccwHi)) continue;
    const int64_t lo = std::min(cwLo, ccwLo), hi = std::max(cwHi, ccwHi);
    rowsDropped_.clear();
    rowsAdded_.clear();
    for (size_t i = b.cw0 + 1; i <= b.cw1; ++i) sampledRows(cw_[i - 1], cw_[i], rowsDropped_);
    for (size_t i = b.ccw0 + 1; i <= b.ccw1; ++i) sampledRows(ccw_[i - 1], ccw_[i], rowsDropped_);
    const Point a0 = cw_[b.cw0], a1 = ccw_[b.ccw0], b0 = ccw_[b.ccw1], b1 = cw_[b.cw1];
    sampledRows(a0, a1, rowsAdded_);
    sampledRows(b0, b1, rowsAdded_);
    std::sort(rowsDropped_.begin(), rowsDropped_.end());
    rowsDropped_.erase(std::unique(rowsDropped_.begin(), rowsDropped_.end()), rowsDropped_.end());
    std::sort(rowsAdded_.begin(), rowsAdded_.end());
    // New sampled rows would change the picture: keep the stretch then.
    if (!std::includes(rowsDropped_.begin(), rowsDropped_.end(), rowsAdded_.begin(), rowsAdded_.end())) continue;
    b.used = true;
    out_->addEdge(a0, a1, +1);
    out_->addEdge(b0, b1, +1);
    const int64_t x = left ? -kGridX : right + kGridX;
    for (int64_t row : rowsDropped_) {
      if (std::binary_search(rowsAdded_.begin(), rowsAdded_.end(), row)) continue;
      const int64_t s = row * kSub + 1;  // the row's second sub-row
      const Point m0{x, subRowTop(s)}, m1{x, subRowTop(s + 1)};
      out_->addEdge(m0, m1, +1);
      out_->addEdge(m0, m1, -1);
    }
    int64_t first, end;
    if (subRowSpan({0, lo}, {0, hi}, first, end)) (left ? leftSpans_ : rightSpans_).push_back({first, end});
  }
}

// The rows where p1-p2, as the rasteriser cuts it to the picture, may end
// on a row's bottom: where it ends, or around where it crosses a side.
void PathStroker::noteEnds(Point p1, Point p2) {
  int64_t first, end;
  if (!subRowSpan(p1, p2, first, end)) return;
  if (end % kSub == 0) rowsEnded_.push_back(end / kSub - 1);
  const int64_t lx = std::min(p1.x, p2.x), hx = std::max(p1.x, p2.x);
  for (const int64_t side : {int64_t(0), width_ * kGridX}) {
    if (!(lx <= side && side <= hx) || lx == hx) continue;
    const double y = double(p1.y) + double(side - p1.x) * double(p2.y - p1.y) / double(p2.x - p1.x);
    const int64_t row = int64_t(std::floor(y / kGridX));
    for (int64_t r = std::max<int64_t>(row - 2, 0); r <= row + 1 && r < height_; ++r) rowsEnded_.push_back(r);
  }
}

// rowsEnded_ for every held edge, in order, each row once. A stroke
// resumed at the last mark starts from the rows its edges before the mark
// noted, where the last stroke kept them, and keeps those before its own
// last mark for the next.
void PathStroker::noteHeldEnds() {
  size_t from = 0;
  if (resumedFrom_ != SIZE_MAX && resumedFrom_ == endedMarkHeld_) {
    rowsEnded_ = endedAtMark_;
    from = resumedFrom_;
  }
  const auto note = [&](size_t to) {
    const auto noted = ptrdiff_t(rowsEnded_.size());
    for (size_t i = from; i < to; ++i) noteEnds(held_[i].p1, held_[i].p2);
    std::sort(rowsEnded_.begin() + noted, rowsEnded_.end());
    std::inplace_merge(rowsEnded_.begin(), rowsEnded_.begin() + noted, rowsEnded_.end());
    rowsEnded_.erase(std::unique(rowsEnded_.begin(), rowsEnded_.end()), rowsEnded_.end());
    from = to;
  };
  endedMarkHeld_ = SIZE_MAX;
  const size_t lastMark = kept_.marks.empty() ? SIZE_MAX : kept_.marks.back().held;
  if (lastMark >= from && lastMark <= held_.size()) {
    note(lastMark);
    endedAtMark_ = rowsEnded_;
    endedMarkHeld_ = lastMark;
  }
  note(held_.size());
}

// A row can be worked whole only if no edge crosses another by its end,
// reckoned at the next row's first sample: an edge ending on the row's
// bottom is carried half a sub-row on, and may pass the picture's side
// there; and where two edges share an x, the first decides the row's area.
// Edges folded onto that side would take part; where foldBeside dropped
// them, near such rows, an edge pair of no winding on the side stands in
// for them: from a row's top to a row's bottom, so it changes no row's
// sampling, and added before the stroke's other edges, as the edges it
// stands in for ran from rows above.
void PathStroker::keepSidesSeen() {
  if (leftSpans_.empty() && rightSpans_.empty()) {
    endedMarkHeld_ = SIZE_MAX;
    return;
  }
  noteHeldEnds();
  for (bool left : {true, false}) {
    // How many spans hold each row whole.
    rowsHeld_.assign(size_t(height_ + 1), 0);
    for (const auto& span : left ? leftSpans_ : rightSpans_) {
      const int64_t r0 = (span.first + kSub - 1) / kSub, r1 = span.second / kSub;
      if (r0 >= r1) continue;
      ++rowsHeld_[size_t(r0)];
      --rowsHeld_[size_t(r1)];
    }
    for (size_t r = 1; r < rowsHeld_.size(); ++r) rowsHeld_[r] += rowsHeld_[r - 1];
    const int64_t x = left ? -kGridX : width_ * kGridX + kGridX;
    // Rows next to each other get one pair.
    int64_t runFirst = -1, runEnd = -1;
    const auto flush = [&] {
      if (runFirst < 0) return;
      const Point m0{x, subRowTop(runFirst * kSub)}, m1{x, subRowTop(runEnd * kSub)};
      sides_.push_back({m0, m1, +1});
      sides_.push_back({m0, m1, -1});
      runFirst = -1;
    };
    for (int64_t row : rowsEnded_) {
      if (rowsHeld_[size_t(row)] == 0) continue;
      if (runFirst >= 0 && runEnd == row) {
        runEnd = row + 1;
        continue;
      }
      flush();
      runFirst = row;
      runEnd = row + 1;
    }
    flush();
  }
}

void PathStroker::computeFace(Point p, Slope slope, Face& face) const {
  double sx = fromFixed(slope.dx), sy = fromFixed(slope.dy);
  normalise(sx, sy);
  face.slopeX = sx;
  face.slopeY = sy;
  const double fx = -sy * half_, fy = sx * half_;
  const Point off{toFixed(fx), toFixed(fy)};
  face.ccw = {p.x + off.x, p.y + off.y};
  face.point = p;
  face.cw = {p.x - off.x, p.y - off.y};
  face.devVector = slope;
}

namespace {

// Cairo's bisection: lo moves up to the middle while it is below, hi down
// to it otherwise, until they meet; the last middle.
template <class Below>
int bisect(int lo, int hi, Below below) {
  int i = (lo + hi) >> 1;
  do {
    if (below(i))
      lo = i;
    else
      hi = i;
    i = (lo + hi) >> 1;
  } while (hi - lo > 1);
  return i;
}

// Where a fan starts and stops among the pen's n vertices, searched as
// Cairo searches them: the first vertex not `before` the incoming
// direction (past the last comes the first again), then, when the outgoing
// direction `reaches` past that one, the last within a turn from it that
// is not `beyond` the outgoing direction.
template <class Before, class Reaches, class Beyond>
void fanEnds(int n, Before before, Reaches reaches, Beyond beyond, int& start, int& stop) {
  int i = bisect(0, n, before);
  if (before(i))
    if (++i == n) i = 0;
  start = i;
  if (reaches(i)) {
    i = bisect(i, i + n, [&](int k) { return !beyond(k >= n ? k - n : k); });
    if (i >= n) i -= n;
  }
  stop = i;
}

}  // namespace

void PathStroker::addFan(Slope in, Slope out, Point mid, bool clockwise, std::vector<Point>& c) {
  if (!inBounds(mid)) return;
  const int n = int(pen_vertices_.size());
  if (n == 0) return;
  auto vertex = [&](int i) -> const PenVertex& { return pen_vertices_[size_t(i)]; };
  auto add = [&](int i) {
    const Point v = vertex(i).point;
    c.push_back({mid.x + v.x, mid.y + v.y});
  };
  int start, stop;
  // A clockwise fan goes forward round the pen from the incoming face's
  // clockwise side, an anticlockwise one backward from its other side.
  if (clockwise) {
    fanEnds(
        n, [&](int i) { return compare(vertex(i).slopeCw, in) < 0; },
        [&](int i) { return compare(out, vertex(i).slopeCcw) >= 0; },
        [&](int j) { return compare(vertex(j).slopeCw, out) > 0; }, start, stop);
    for (; start != stop; start = start + 1 == n ? 0 : start + 1) add(start);
  } else {
    fanEnds(
        n, [&](int i) { return compare(in, vertex(i).slopeCcw) < 0; },
        [&](int i) { return compare(vertex(i).slopeCw, out) <= 0; },
        [&](int j) { return compare(out, vertex(j).slopeCcw) > 0; }, start, stop);
    for (; start != stop; start = start == 0 ? n - 1 : start - 1) add(start);
  }
}

// The outer side of a join: a miter point where the limit allows and the
// point lies between the two faces, else a bevel. On a close the miter
// point replaces the contour's first point too.
void PathStroker::outerJoin(const Face& in, const Face& out, bool clockwise, bool closing) {
  if (in.cw.x == out.cw.x && in.cw.y == out.cw.y && in.ccw.x == out.ccw.x && in.ccw.y == out.ccw.y) return;
  const Point inpt = clockwise ? in.cw : in.ccw, outpt = clockwise ? out.cw : out.ccw;
  std::vector<Point>& outer = clockwise ? cw_ : ccw_;
  const double inDotOut = in.slopeX * out.slopeX + in.slopeY * out.slopeY;
  const double ml = kMiterLimit;
  if (2 <= ml * ml * (1 + inDotOut)) {
    const double x1 = fromFixed(inpt.x), y1 = fromFixed(inpt.y), dx1 = in.slopeX, dy1 = in.slopeY;
    const double x2 = fromFixed(outpt.x), y2 = fromFixed(outpt.y), dx2 = out.slopeX, dy2 = out.slopeY;
    const double my = (((x2 - x1) * dy1 * dy2 - y2 * dx2 * dy1 + y1 * dx1 * dy2) / (dx1 * dy2 - dx2 * dy1));
    double mx;
    if (std::fabs(dy1) >= std::fabs(dy2))
      mx = (my - y1) * dx1 / dy1 + x1;
    else
      mx = (my - y2) * dx2 / dy2 + x2;
    const double ix = fromFixed(in.point.x), iy = fromFixed(in.point.y);
    const double fdx1 = x1 - ix, fdy1 = y1 - iy, fdx2 = x2 - ix, fdy2 = y2 - iy;
    const double mdx = mx - ix, mdy = my - iy;
    if (signOfCross(fdx1, fdy1, mdx, mdy) != signOfCross(fdx2, fdy2, mdx, mdy) && !outer.empty() &&
        std::fabs(mx) < kStrokerReach && std::fabs(my) < kStrokerReach) {
      const Point p{toFixed(mx), toFixed(my)};
      outer.back() = p;
      if (closing) outer.front() = p;
      return;
    }
  }
  outer.push_back(outpt);
}

void PathStroker::innerJoin(const Face& in, const Face& out, bool clockwise) {
  std::vector<Point>& inner = clockwise ? ccw_ : cw_;
  inner.push_back(in.point);
  inner.push_back(clockwise ? out.ccw : out.cw);
}

void PathStroker::addCaps() {
  // Butt caps: a subpath of no length leaves nothing.
  if (hasCurrentFace_) ccw_.push_back(currentFace_.cw);
  foldBeside();
  emit(ccw_, -1);
  for (Beside& b : beside_) b.ccw1 = b.ccw0;  // ccw_ holds the start cap now
  if (hasFirstFace_) {
    ccw_.push_back(firstFace_.cw);
    ccw_.push_back(firstFace_.ccw);
    emit(ccw_, -1);
  }
  emit(cw_, +1);
  beside_.clear();
}

void PathStroker::strokeMove(Point p) {
  addCaps();
  hasFirstFace_ = hasCurrentFace_ = false;
  firstPoint_ = p;
  currentFace_.point = p;
}

// A segment starting with this face: joined to the one before (a line only
// where the direction turns, a curve always), or the subpath's first.
void PathStroker::startSegment(const Face& face, bool alwaysJoin) {
  if (hasCurrentFace_) {
    const int turn = compare(currentFace_.devVector, face.devVector);
    if (turn || alwaysJoin) {
      const bool clockwise = turn < 0;
      outerJoin(currentFace_, face, clockwise, false);
      innerJoin(currentFace_, face, clockwise);
    }
  } else {
    if (!hasFirstFace_) {
      firstFace_ = face;
      hasFirstFace_ = true;
    }
    hasCurrentFace_ = true;
    cw_.push_back(face.cw);
    ccw_.push_back(face.ccw);
  }
  currentFace_ = face;
}

void PathStroker::strokeLine(Point p) {
  const Point p1 = currentFace_.point;
  if (p1.x == p.x && p1.y == p.y) return;
  const Slope slope = slopeOf(p1, p);
  Face start;
  computeFace(p1, slope, start);
  startSegment(start, false);
  currentFace_.point = p;
  currentFace_.ccw.x += slope.dx;
  currentFace_.ccw.y += slope.dy;
  currentFace_.cw.x += slope.dx;
  currentFace_.cw.y += slope.dy;
  cw_.push_back(currentFace_.cw);
  ccw_.push_back(currentFace_.ccw);
}

void PathStroker::splineTo(Point p, Slope tangent) {
  Face face;
  if ((tangent.dx | tangent.dy) == 0) {
    // Turning back on itself: the unit direction stays, only the vector
    // and the sides turn round.
    face = currentFace_;
    face.devVector = {-face.devVector.dx, -face.devVector.dy};
    std::swap(face.cw, face.ccw);
    const bool clockwise = compare(currentFace_.devVector, face.devVector) < 0;
    addFan(currentFace_.devVector, face.devVector, currentFace_.point, clockwise, clockwise ? cw_ : ccw_);
  } else {
    computeFace(p, tangent, face);
    if (face.slopeX * currentFace_.slopeX + face.slopeY * currentFace_.slopeY < cuspTolerance_) {
      const bool clockwise = compare(currentFace_.devVector, face.devVector) < 0;
      currentFace_.cw.x += face.point.x - currentFace_.point.x;
      currentFace_.cw.y += face.point.y - currentFace_.point.y;
      cw_.push_back(currentFace_.cw);
      currentFace_.ccw.x += face.point.x - currentFace_.point.x;
      currentFace_.ccw.y += face.point.y - currentFace_.point.y;
      ccw_.push_back(currentFace_.ccw);
      addFan(currentFace_.devVector, face.devVector, currentFace_.point, clockwise, clockwise ? cw_ : ccw_);
    }
    cw_.push_back(face.cw);
    ccw_.push_back(face.ccw);
  }
  currentFace_ = face;
}

void PathStroker::splinePoint(Point p, Point knot) {
  if (p.x == lastSplinePoint_.x && p.y == lastSplinePoint_.y) return;
  lastSplinePoint_ = p;
  splineTo(p, slopeOf(p, knot));
}

// Whether the ink of a curve piece (within half the pen of its hull) stays
// above or below the picture. Only such pieces may be cut short: an edge
// beside the picture is folded onto its side, and where such edges start
// and end decides which rows the rasteriser samples.
bool PathStroker::clearOfPicture(const Knots& k) const {
  const int64_t ly = std::min({k.a.y, k.b.y, k.c.y, k.d.y}), hy = std::max({k.a.y, k.b.y, k.c.y, k.d.y});
  return hy + clear_ < 0 || ly - clear_ > height_ * kGridX;
}

// Whether the ink of a curve piece stays left of the picture (-1), right
// of it (1), or neither (0).
int PathStroker::besideOfPicture(const Knots& k) const {
  const int64_t lx = std::min({k.a.x, k.b.x, k.c.x, k.d.x}), hx = std::max({k.a.x, k.b.x, k.c.x, k.d.x});
  if (hx + clear_ < 0) return -1;
  if (lx - clear_ > width_ * kGridX) return 1;
  return 0;
}

void PathStroker::decompose(Knots& s1) {
  if (fixedcurves::flatEnough(s1, toleranceSquared_)) return splinePoint(s1.a, s1.b);
  if (clearOfPicture(s1)) {
    // Cairo would give the start of every flat piece here; the first and
    // the last of them keep the faces on either side as they were, and the
    // outline between runs inside the piece's own clear region.
    for (bool last : {false, true}) {
      Knots k = s1;
      while (!fixedcurves::flatEnough(k, toleranceSquared_)) {
        const Knots second = fixedcurves::splitInHalves(k);
        if (last) k = second;
      }
      splinePoint(k.a, k.b);
    }
    return;
  }
  const bool beside = folds_ && !inBeside_ && besideOfPicture(s1) != 0;
  Knots s2 = fixedcurves::splitInHalves(s1);
  if (beside) {
    // The whole piece is flattened as Cairo flattens it; its edges are
    // replaced once the contours are complete (foldBeside).
    inBeside_ = true;
    const size_t cw0 = cw_.size(), ccw0 = ccw_.size();
    decompose(s1);
    decompose(s2);
    inBeside_ = false;
    if (cw0 > 0 && ccw0 > 0 && cw_.size() > cw0 + 2 && ccw_.size() > ccw0 + 2)
      beside_.push_back({cw0, cw_.size() - 1, ccw0, ccw_.size() - 1, false});
    return;
  }
  decompose(s1);
  decompose(s2);
}

void PathStroker::strokeCurve(Point b, Point c, Point d) {
  const Point a = currentFace_.point;
  // A curve whose hull misses the reach of the picture is its chord.
  {
    const bool inside = inBounds(a) || inBounds(b) || inBounds(c) || inBounds(d);
    if (!inside) {
      const int64_t lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
      const int64_t ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
      if (hx <= bx0_ || lx >= bx1_ || hy <= by0_ || ly >= by1_) return strokeLine(d);
    }
  }
  if (a.x == b.x && a.y == b.y && c.x == d.x && c.y == d.y) return strokeLine(d);
  Slope initial, final;
  if (a.x != b.x || a.y != b.y)
    initial = slopeOf(a, b);
  else if (a.x != c.x || a.y != c.y)
    initial = slopeOf(a, c);
  else if (a.x != d.x || a.y != d.y)
    initial = slopeOf(a, d);
  else
    return strokeLine(d);
  if (c.x != d.x || c.y != d.y)
    final = slopeOf(c, d);
  else if (b.x != d.x || b.y != d.y)
    final = slopeOf(b, d);
  else
    return strokeLine(d);
  Face face;
  computeFace(a, initial, face);
  startSegment(face, true);
  Knots k{a, b, c, d};
  lastSplinePoint_ = a;
  decompose(k);
  splineTo(d, final);
}

void PathStroker::strokeClose() {
  strokeLine(firstPoint_);
  if (hasFirstFace_ && hasCurrentFace_) {
    const Face& in = currentFace_;
    const Face& out = firstFace_;
    const bool clockwise = compare(in.devVector, out.devVector) < 0;
    outerJoin(in, out, clockwise, true);
    // On the inner side the first face's point becomes the contour's start
    // as well.
    innerJoin(in, out, clockwise);
    std::vector<Point>& inner = clockwise ? ccw_ : cw_;
    inner.front() = inner.back();
    foldBeside();
    emit(cw_, +1);
    emit(ccw_, -1);
    beside_.clear();
  } else {
    addCaps();
  }
  hasFirstFace_ = hasCurrentFace_ = false;
}

size_t PathStroker::storageBytes() const {
  using keptmemory::storageOf;
  return path_.storageBytes() + storageOf(pen_vertices_) + storageOf(cw_) + storageOf(ccw_) +
         storageOf(beside_) + storageOf(rowsDropped_) + storageOf(rowsAdded_) + storageOf(leftSpans_) +
         storageOf(rightSpans_) + storageOf(rowsEnded_) + storageOf(rowsHeld_) + storageOf(held_) + storageOf(sides_) +
         storageOf(kept_.ops) + storageOf(kept_.points) + storageOf(kept_.marks) + heldEdges_.storageBytes() +
         storageOf(endedAtMark_);
}
