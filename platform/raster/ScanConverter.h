#pragma once
// An anti-aliased polygon rasteriser that covers pixels as Cairo's own does,
// so that shapes the layer rasterises itself match what Cairo would draw.
// Coordinates are Cairo's 24.8 fixed point. Each pixel row is either worked
// out exactly, as the area under its edges (when no edge starts, ends or
// crosses another inside the row), or sampled on 15 sub-rows, each at its
// middle, with the edges' x to 1/256 of a pixel; coverage is that area
// scaled to 0..255. Edges are cut to the picture box first, as Cairo cuts
// the polygons of shapes that reach beyond the picture.
//
// A large polygon's rows are cut into bands of one height that the worker
// threads (platform/Workers.h) share. A band starts from the exact
// positions its edges have at its top, edges at one x in the order one
// thread from the top has them where that can be read from the rows above;
// pairs whose order can't be told are kept as doubtful, and a band stops at
// the first row whose coverage could depend on one, to be done again from
// a band or a few higher up, or at last by one thread from the top. So
// every band gives exactly what one thread working from the top would: the
// picture is the same for any number of threads, and the same as Cairo's.
//
// Its parts, a file each in platform/raster/: EdgeBuilder.cpp takes in a
// polygon (EdgeSetUp.h sets an edge up, EdgeStep.h steps it); ActiveEdge.h
// is an edge while its rows are worked; BandRaster walks a band's rows
// (ListMergeSort.h sorts the edges that join), keeping a row's many edges
// in Lanes walked by the instruction set's walk (LaneWalkPlain/Avx2/
// Avx512.cpp, LaneKernels.h); Bands cuts a polygon into bands and runs
// them; SideStretches.cpp leaves out the picture's sides; KeySort orders
// edges; RasterSettings holds the settings tests change; OutlineFill.cpp
// turns outlines into polygons (PathRecorder.h records them); this file's
// ScanConverter.cpp drives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/FixedPoint.h"
#include "platform/raster/EdgeStep.h"

struct Geom;

class ScanConverter {
 public:
  struct Point {
    int64_t x, y;  // 24.8 fixed point
  };
  // Coordinates (pixels) the converter's fills take by default (see
  // kConverterRange in FixedPoint.h).
  static constexpr double kRange = kConverterRange;

  ScanConverter();
  ~ScanConverter();
  ScanConverter(ScanConverter&&) noexcept;
  ScanConverter& operator=(ScanConverter&&) noexcept;

  // Starts a new polygon on a picture of this size.
  void reset(int64_t width, int64_t height);
  // Adds the edge p1-p2 with its direction (+1 or -1); horizontal edges add
  // nothing.
  void addEdge(Point p1, Point p2, int dir);
  bool empty() const { return edges_.empty(); }
  // The polygon's size as work: its edges' sub-rows. From kBandedWork on it
  // is rasterised in bands that the worker threads share.
  int64_t work() const { return work_; }
  static constexpr int64_t kBandedWork = 40000;

  // Adds the polygon Cairo fills for an outline of moves, lines, cubic
  // curves and closes given to it in picture coordinates: each point to
  // fixed point, consecutive lines of one direction joined, curves cut into
  // lines within the flattening tolerance, every subpath closed. False (and
  // nothing to rely on) for what it does not take: arcs, outlines Cairo
  // fills as boxes (every edge upright or flat), points beyond `range`
  // pixels. Edges reaching millions of pixels away stay exact (the stroker
  // gives such edges); a wider range only costs the flattening of curves
  // that long.
  bool addFill(const Geom& geom, double tolerance, double range = kRange);

  // Rasterises the polygon with the non-zero winding rule. For each run of
  // covered pixels, row(y, x0, x1, coverage) is called with the coverage of
  // pixels x0..x1-1 (all inside the picture). The rows of a band come in
  // order, but bands may be worked on other threads at the same time: row
  // must touch nothing but its own picture row. True when the bands were
  // shared out.
  // A polygon that crosses every sub-row at two edges (a line's
  // quadrilateral) goes to LineRaster, which makes the same bytes.
  template <class Row>
  bool render(Row&& row) {
    return renderWith(row, true);
  }
  // The same with this rasteriser alone, whatever the polygon.
  template <class Row>
  void renderGeneral(Row&& row) {
    renderWith(row, false);
  }
  // The same bytes, every row worked on the calling thread (which may be a
  // worker sharing out polygons, not their rows): row may keep state
  // across rows.
  template <class Row>
  void renderHere(Row&& row) {
    renderWith(row, true, false);
  }

  using RowFn = void (*)(void* ctx, int64_t y, int64_t x0, int64_t x1, const uint8_t* coverage);
  // A polygon that render shares out by bands can instead be left to the
  // worker threads while the caller goes on. cutBands cuts its rows into
  // bands, false when render would not share it out (too small, no worker
  // threads, a line's quadrilateral); it reads only this polygon, so it may
  // run while another converter's bands are out. startBands hands the bands
  // to the workers alone and returns at once; finishBands, called before
  // anything else reads or writes what row writes, waits for them and does
  // what is left on the calling thread. The converter must be left alone
  // in between. The same bytes as render.
  bool cutBands();
  void startBands(RowFn row, void* ctx);
  void finishBands();
  bool bandsOut() const;

  using QuoRem = edgestep::QuoRem;
  // An edge as added: its sub-rows and its fractions (EdgeSetUp.h): its x
  // at the middle of the first, kept as an exact fraction of dy so that
  // stepping adds no error. Only an edge at least a row tall has its whole
  // row's step (no row worked whole asks a shorter one for it).
  struct Edge {
    int64_t ytop;    // first sub-row
    int64_t height;  // sub-rows
    QuoRem x;
    QuoRem dxdy;      // the step to the next sub-row
    QuoRem dxdyFull;  // the step to the same sub-row of the next row
    int64_t dy;       // the fractions' denominator; huge for an upright edge
    int dir;
  };
  // The edges as added (cut to the picture box), for rasterisers of
  // particular polygons that keep to this one's arithmetic.
  const std::vector<Edge>& edges() const { return edges_; }
  // The storage its edges keep from polygon to polygon.
  size_t storageBytes() const;

  // Where the edges added since the reset stand, to go back to: a polygon
  // built up in steps (a path stroked again as it grows) keeps what its
  // first steps added.
  struct Tally {
    size_t edges = 0, passesRight = 0, passesLeft = 0;
    int64_t work = 0, xMin = 0, xMax = 0, firstSub = 0, endSub = 0;
    int64_t besideRight = 0, besideLeft = 0, besideWork = 0;
    bool reachesRight = false, reachesLeft = false;
  };
  Tally tally() const;
  // Back to a tally this converter gave since its reset.
  void backTo(const Tally& t);
  // other's edges after this one's, as if each were added here: false,
  // adding nothing, for another picture, or where an edge here reaches a
  // side (that changes what later edges note of the sides).
  bool append(const ScanConverter& other);
  int64_t width() const { return width_; }
  int64_t height() const { return height_; }

  // From how many running edges a sampled row keeps them in lanes, one
  // array a field, rather than in a list of edges. The lanes are walked
  // one edge at a time in plain code, eight at a time in AVX2 or sixteen
  // at a time in AVX-512, as the layer's instruction set level has it
  // (isa::level); unless set, from as many as pay at that level. Every
  // way gives the same bytes; tests change both to compare them.
  static std::optional<size_t> lanedFrom();
  static void setLanedFrom(std::optional<size_t> edges);
  // Whether the rows are worked without the stretches of the picture's
  // sides that cutting leaves (see sidesToLeave); the same bytes either way.
  // Left out where that costs less than walking them, unless tests ask
  // for them left out wherever they can be, or never, to compare.
  enum class SideStretches { LeftOutWhereWorth, LeftOutWherePossible, Walked };
  static SideStretches sideStretches();
  static void setSideStretches(SideStretches s);
  // Polygons rendered so far with a side left out.
  static uint64_t sidesLeftOut();

 private:
  void addClipped(Point p1, Point p2, int64_t top, int64_t bottom, int dir);
  void addToConverter(Point p1, Point p2, int64_t top, int64_t bottom, int dir);
  template <class Row>
  bool renderWith(Row& row, bool shortcuts, bool banded = true) {
    return renderRows(
        [](void* f, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { (*static_cast<Row*>(f))(y, x0, x1, cov); },
        &row, shortcuts, banded);
  }
  // True when the bands were shared out.
  bool renderRows(RowFn row, void* ctx, bool shortcuts, bool banded);
  bool cutInBands();
  void launchBands(RowFn row, void* ctx, bool wait);
  struct SidesLeft {
    bool right = false, left = false;
    int64_t firstSub = 0, endSub = 0;  // the sub-rows the polygon's edges reach
  };
  void runFromTop(RowFn row, void* ctx, SidesLeft sides);
  bool besideRight(const Edge& e) const;
  bool besideLeft(const Edge& e) const;
  SidesLeft sidesToLeave() const;
  bool leftOut(const Edge& e, SidesLeft sides) const;
  void markSides(SidesLeft sides, std::vector<uint8_t>& sampled, std::vector<int32_t>& leftWinding) const;

  int64_t width_ = 0, height_ = 0, work_ = 0;
  int64_t xMin_ = 0, xMax_ = 0;  // the polygon's extents across, as Cairo takes them from its edges' ends
  int64_t firstSub_ = 0, endSub_ = 0;  // the sub-rows its edges reach, from the first to one past the last
  // Upright edges on the picture's right and left sides, whether any other
  // edge reaches a side's x at a sample, and the rows other edges end with
  // whose next sample would be past a side.
  int64_t besideRight_ = 0, besideLeft_ = 0;
  int64_t besideWork_ = 0;  // their sub-rows, together
  bool reachesRight_ = false, reachesLeft_ = false;
  std::vector<int64_t> passesRightAt_, passesLeftAt_;
  std::vector<Edge> edges_;
  std::vector<int32_t> fresh_;
  struct Bands;  // a polygon's cut into bands, and the job they are while out
  std::unique_ptr<Bands> bands_;
};
