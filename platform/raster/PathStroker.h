#pragma once
// Stroked outlines as polygons for the layer's scan converter. It takes the
// same path calls Cairo is given (see writePath), keeps the path as Cairo
// keeps it, and builds the polygon Cairo's stroker builds for it with the
// context's defaults (miter joins, limit 10, butt caps): every point, join
// and curve piece in the same 24.8 fixed point. The whole path is one
// polygon filled with the non-zero rule, so where strokes of its subpaths
// overlap the pixels are covered once.
//
// Curve pieces whose ink stays clear of the picture are not flattened to
// the last segment: their outline there is replaced by a shorter one inside
// the same convex region, which leaves the winding, and so the coverage, of
// every pixel in the picture as it was. Curves swinging far outside the
// picture cost only their pieces near it.
//
// Pieces beside the picture are flattened (the rasteriser folds their edges
// onto the picture's side, and where those edges start and end decides which
// rows it samples), but their long folded edges, which cancel each other
// nearly everywhere, are replaced by two short ones with the same winding on
// every sub-row and by markers in the rows the dropped edges made sampled.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/CairoPath.h"
#include "platform/raster/FixedCurves.h"
#include "platform/raster/PathRecorder.h"
#include "platform/raster/ScanConverter.h"

class PathStroker : public PathSink {
 public:
  using Point = ScanConverter::Point;

  // Starts an outline for a pen of this width on a picture of this size.
  void begin(int64_t width, int64_t height, double pen, double tolerance);

  void moveTo(double x, double y) override;
  void lineTo(double x, double y) override;
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  void closePath() override;
  void arc(double, double, double, double, double, double, bool) override { unsupported_ = true; }

  // Where the polygon's edges go: the scan converter, or the layer's
  // rasteriser of small shapes.
  class EdgeSink {
   public:
    virtual ~EdgeSink() = default;
    virtual void addEdge(Point p1, Point p2, int dir) = 0;
  };

  // Adds the stroke's polygon to out (already reset). False, with nothing
  // added, when Cairo strokes the path another way: every segment upright or
  // flat (it strokes boxes then), an arc, a point out of fixed-point range.
  bool stroke(ScanConverter& out);
  bool stroke(EdgeSink& out);
  // Whether stroke will take the path recorded so far: it can then be
  // stroked later, on another thread.
  bool strokable() const { return !unsupported_ && !path_.rectilinear(); }
  // The points recorded (control points included), and the picture rows
  // their span reaches: a bound on the stroke's size before it is built.
  size_t points() const { return path_.points().size(); }
  int64_t rowsReached() const;
  // A bound on the stroke's work (its polygon's edge sub-rows, see
  // ScanConverter::work) from the points recorded: two edges down every
  // segment of the outline and its control points, the pen's reach above
  // and below, within the picture.
  int64_t workBound() const;
  // The storage it keeps from path to path.
  size_t storageBytes() const;

  struct Slope {
    int64_t dx, dy;
  };

 private:
  struct Face {
    Point ccw, point, cw;
    Slope devVector;
    double slopeX, slopeY;  // the unit direction
  };
  struct PenVertex {
    Point point;
    Slope slopeCw, slopeCcw;
  };
  // The last path stroked into a scan converter, for a path that grows:
  // stroked again with more subpaths after it (a figure drawn stroke by
  // stroke), it holds its edges and marks its moves, and the next stroke
  // that grows from it starts at its last mark. A mark says how far the
  // edges held and the side spans had come after a move; every subpath
  // starts afresh at its move, so the state there is the mark's.
  struct Mark {
    size_t op, point;          // the move's op, and the points up to its own
    size_t held, left, right;  // held_, leftSpans_ and rightSpans_ then
  };
  // What else decides a path's polygon: the picture, the pen, and whether
  // stretches beside the picture are folded and curves drawn.
  struct Setting {
    int64_t width = 0, height = 0;
    double pen = 0, tolerance = 0;
    bool folds = false, curves = false;
    bool operator==(const Setting&) const = default;
  };
  Setting setting() const { return {width_, height_, pen_, tolerance_, folds_, path_.hasCurve()}; }
  struct Kept {
    bool valid = false;
    Setting setting;
    std::vector<PathRecorder::Op> ops;
    std::vector<Point> points;
    std::vector<Mark> marks;
  };
  bool growsFromKept() const;
  void strokeHeld(EdgeSink& sink, bool grows);
  void strokeAll(EdgeSink& out);
  bool setUp(EdgeSink& out);
  void strokeOps(size_t op, size_t point, bool marking);

  // A point to fixed point, false (and the path not strokable) beyond the
  // stroker's reach.
  bool fixed(double x, double y, Point& p);

  // The stroker.
  void startSegment(const Face& face, bool alwaysJoin);
  void strokeMove(Point p);
  void strokeLine(Point p);
  void strokeCurve(Point b, Point c, Point d);
  void strokeClose();
  void splineTo(Point p, Slope tangent);
  void computeFace(Point p, Slope slope, Face& face) const;
  void outerJoin(const Face& in, const Face& out, bool clockwise, bool closing);
  void innerJoin(const Face& in, const Face& out, bool clockwise);
  void addFan(Slope in, Slope out, Point mid, bool clockwise, std::vector<Point>& c);
  void addCaps();
  void emit(std::vector<Point>& contour, int dir);
  bool inBounds(Point p) const {
    return bx0_ <= p.x && p.x <= bx1_ && by0_ <= p.y && p.y <= by1_;
  }
  void initPen();

  using Knots = fixedcurves::Knots;
  void decompose(Knots& s1);
  void splinePoint(Point p, Point knot);
  bool clearOfPicture(const Knots& k) const;
  int besideOfPicture(const Knots& k) const;

  // Stretches of the two contours beside the picture whose edges are
  // replaced when the contours are emitted (see foldBeside).
  struct Beside {
    size_t cw0, cw1, ccw0, ccw1;  // first and last point of each stretch
    bool used;
  };
  void foldBeside();
  void sampledRows(Point p1, Point p2, std::vector<int64_t>& rows) const;
  bool subRowSpan(Point p1, Point p2, int64_t& first, int64_t& end) const;
  void keepSidesSeen();
  void noteEnds(Point p1, Point p2);

  EdgeSink* out_ = nullptr;
  int64_t width_ = 0, height_ = 0;
  double pen_ = 1, tolerance_ = 0.1;
  bool unsupported_ = false;

  PathRecorder path_;

  double half_ = 0.5, cuspTolerance_ = 0;
  double toleranceSquared_ = 0;
  int64_t bx0_ = 0, by0_ = 0, bx1_ = 0, by1_ = 0;  // where joins and curves can reach the picture
  int64_t clear_ = 0;                               // how far a curve's ink strays from its hull
  std::vector<PenVertex> pen_vertices_;
  double penHalf_ = -1, penTolerance_ = -1;  // what pen_vertices_ were made for
  std::vector<Point> cw_, ccw_;
  Point firstPoint_{0, 0};
  bool hasCurrentFace_ = false, hasFirstFace_ = false;
  Face currentFace_{}, firstFace_{};
  Point lastSplinePoint_{0, 0};
  bool folds_ = false;  // the sink folds edges beside the picture onto its sides
  bool inBeside_ = false;
  std::vector<Beside> beside_;
  std::vector<int64_t> rowsDropped_, rowsAdded_;
  std::vector<std::pair<int64_t, int64_t>> leftSpans_, rightSpans_;  // sub-rows dropped edges covered
  std::vector<int64_t> rowsEnded_;  // rows some edge ends on the bottom of, or meets a side near
  std::vector<int32_t> rowsHeld_;  // per row, the spans that hold it whole
  struct HeldEdge {
    Point p1, p2;
    int dir;
  };
  std::vector<HeldEdge> held_, sides_;  // the stroke's edges, and the stand-ins that go before them
  Kept kept_;
  // The held edges as a scan converter takes them, while a path grows: the
  // tally at the last mark, and held_'s size there (SIZE_MAX: none kept).
  void addHeld(ScanConverter& out);
  ScanConverter heldEdges_;
  ScanConverter::Tally heldAtMark_;
  size_t heldMarkEdges_ = SIZE_MAX;
  // The rows the held edges before the last mark end on (see
  // keepSidesSeen), and held_'s size there (SIZE_MAX: none kept); where
  // this stroke resumed (SIZE_MAX: from the start).
  void noteHeldEnds();
  std::vector<int64_t> endedAtMark_;
  size_t endedMarkHeld_ = SIZE_MAX;
  size_t resumedFrom_ = SIZE_MAX;
};
