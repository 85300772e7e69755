#pragma once
// A path in 24.8 fixed point recorded as Cairo records it: a move starts
// its subpath only when something follows it, a line of no length is
// dropped (but as a subpath's first step), a line that goes on in the
// direction of the line before replaces it, a line before a curve that has
// no length is dropped, a curve of no extent is a line, and a close drops
// the line back to the start it implies. The fills (OutlineFill.cpp) and
// the stroker (PathStroker) both record their paths here: which steps
// survive decides their polygons' edges, and so their bytes.
#include <cstdint>
#include <vector>

#include "platform/raster/ScanConverter.h"

class PathRecorder {
 public:
  using Point = ScanConverter::Point;
  enum Op : uint8_t { Move, Line, Curve, Close };

  void clear() {
    ops_.clear();
    points_.clear();
    hasCurrent_ = false;
    needsMove_ = true;
    rectilinear_ = true;
    openDiagonal_ = false;
    hasCurve_ = false;
    current_ = lastMove_ = {0, 0};
  }

  void moveTo(Point p) {
    // The subpath left open would be closed by a fill along a slant.
    if (!needsMove_ && hasCurrent_ && current_.x != lastMove_.x && current_.y != lastMove_.y) openDiagonal_ = true;
    needsMove_ = true;
    hasCurrent_ = true;
    current_ = lastMove_ = p;
  }

  void lineTo(Point p) {
    if (!hasCurrent_) return moveTo(p);
    applyMove();
    if (ops_.back() != Move && p.x == current_.x && p.y == current_.y) return;
    if (ops_.back() == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) {
        dropLine();
      } else {
        // The same direction, not turning back: for the stroker a line
        // turning back on itself is two segments.
        const int64_t pdx = current_.x - q.x, pdy = current_.y - q.y, sdx = p.x - current_.x, sdy = p.y - current_.y;
        const bool sameSlope = pdy * sdx == sdy * pdx;
        const bool backwards = ((pdx ^ sdx) | (pdy ^ sdy)) < 0;
        if (sameSlope && !backwards) dropLine();
      }
    }
    if (current_.x != p.x && current_.y != p.y) rectilinear_ = false;
    current_ = p;
    ops_.push_back(Line);
    points_.push_back(p);
  }

  void curveTo(Point a, Point b, Point c) {
    if (current_.x == c.x && current_.y == c.y && a.x == c.x && b.x == c.x && a.y == c.y && b.y == c.y)
      return lineTo(c);
    if (!hasCurrent_) moveTo(a);
    applyMove();
    if (ops_.back() == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) dropLine();
    }
    current_ = c;
    rectilinear_ = false;
    hasCurve_ = true;
    ops_.push_back(Curve);
    points_.push_back(a);
    points_.push_back(b);
    points_.push_back(c);
  }

  void close() {
    if (!hasCurrent_) return;
    lineTo(lastMove_);
    if (ops_.back() == Line) dropLine();
    needsMove_ = true;
    ops_.push_back(Close);
  }

  // The steps, and their points: one for a move or a line, three for a
  // curve, none for a close.
  const std::vector<Op>& ops() const { return ops_; }
  const std::vector<Point>& points() const { return points_; }
  // Every line recorded upright or flat, and no curve.
  bool rectilinear() const { return rectilinear_; }
  // The same for the path filled, each subpath closed by a line back to
  // its start.
  bool fillIsRectilinear() const {
    if (!rectilinear_ || openDiagonal_) return false;
    if (!hasCurrent_ || needsMove_) return true;
    return current_.x == lastMove_.x || current_.y == lastMove_.y;
  }
  bool hasCurve() const { return hasCurve_; }
  // A point to go on from, and whether a move to it is still to come.
  bool hasCurrent() const { return hasCurrent_; }
  bool needsMove() const { return needsMove_; }
  Point current() const { return current_; }
  size_t storageBytes() const {
    return ops_.capacity() * sizeof(Op) + points_.capacity() * sizeof(Point);
  }

 private:
  void applyMove() {
    if (!needsMove_) return;
    needsMove_ = false;
    lastMove_ = current_;
    ops_.push_back(Move);
    points_.push_back(current_);
  }
  // Where the last step, a line, starts.
  Point penultimate() const { return points_[points_.size() - 2]; }
  void dropLine() {
    ops_.pop_back();
    points_.pop_back();
  }

  std::vector<Op> ops_;
  std::vector<Point> points_;
  bool hasCurrent_ = false, needsMove_ = true;
  bool rectilinear_ = true, openDiagonal_ = false, hasCurve_ = false;
  Point current_{0, 0}, lastMove_{0, 0};
};
