#pragma once
// Fast paths of the drawing layer. Shapes that effects draw by the thousand
// (small ovals, text stamps) and their shadows are drawn from cached coverage
// masks, blended straight into the picture's pixels with the arithmetic of
// Cairo's own compositing. The layer makes each mask itself, once per shape
// and sub-pixel phase, with a scan converter that covers rows as Cairo's
// does, so what is drawn is what Cairo would draw.
// CairoGraphics offers every kind of shape the layer has a route for to an
// entry point here, which decides the route (see Routes.h) and returns the
// one it took: Route::Cairo for a shape it leaves to the caller, who draws
// it with Cairo.
// The entry points and their decisions are in FastRaster.cpp, the routes'
// bodies in platform/routes/.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BlendQueue.h"
#include "platform/BoxCoverage.h"
#include "platform/Color.h"
#include "platform/CoverageRows.h"
#include "platform/Geometry.h"
#include "platform/KeptMemory.h"
#include "platform/LargeOvals.h"
#include "platform/MaskArena.h"
#include "platform/MaskCache.h"
#include "platform/OvalBatch.h"
#include "platform/Routes.h"
#include "platform/ScaledCopy.h"
#include "platform/SmallOvals.h"
#include "platform/TextOutlines.h"
#include "platform/raster/PathStroker.h"
#include "platform/raster/ScanConverter.h"

class Picture;
class Graphics;
struct ShadowParams;
namespace pictureover {
struct Region;
}

class FastRaster : public keptmemory::Keeper, private blendqueue::Sources {
 public:
  using Run = maskcache::Run;
  using Mask = maskcache::Mask;
  using Key = maskcache::Key;
  explicit FastRaster(Picture& pic) : pic_(pic), queue_(pic, *this) {}
  ~FastRaster() override;
  FastRaster(const FastRaster&) = delete;
  FastRaster& operator=(const FastRaster&) = delete;

  // A filled oval, its box already normalised and not empty.
  Route fillOval(const Graphics& g, double x, double y, double w, double h);
  // A filled rectangle, its box already normalised and not empty.
  Route fillRectangle(const Graphics& g, double x, double y, double w, double h);
  // A round rectangle's outline, arcs at its corners, with the pen width
  // given.
  Route strokeRoundRectangle(const Graphics& g, const Geom& outline, double pen);
  // An oval's outline and a line, with the pen width given.
  Route drawOval(const Graphics& g, double x, double y, double w, double h, double pen);
  Route drawLine(const Graphics& g, double x1, double y1, double x2, double y2, double pen);
  // A stroked outline (no arcs), with the pen width given, and a filled
  // outline (no arcs) within Cairo's coordinate range, in the colour given
  // (the drawing colour, or a shape's own fill and border).
  Route strokePath(const Graphics& g, const Geom& geom, double pen, Color colour, double alpha);
  Route fillPath(const Graphics& g, const Geom& geom, Color colour, double alpha);
  // A pie slice's border (its arc already Cairo's curves), in the colour
  // given.
  Route strokeSliceBorder(const Graphics& g, const Geom& slice, double pen, Color colour, double alpha);
  // A filled text outline placed by m, whose translation is on whole pixels.
  Route fillText(const Graphics& g, const TextOutlines::Outline& outline, const Affine& m, Color colour,
                 double alpha);
  // A text shape's fill, placed as fillText's, with its border's width (0
  // for none).
  Route fillTextShape(const Graphics& g, const TextOutlines::Outline& outline, const Affine& m, Color colour,
                      double alpha, double borderWidth);
  // The box (sx, sy, sw, sh) of src drawn at dest, dw x dh: both normalised
  // and of no size 0.
  Route drawPicture(const Graphics& g, const Picture& src, const Box& dest, double dw, double dh, double sx,
                    double sy, double sw, double sh);

  // Coverage of an outline on a w x h alpha mask, drawn by Cairo as the
  // picture's own drawing would draw it (same antialiasing, same path).
  // With a stroke width above 0 the outline is stroked instead.
  static void renderCoverage(const Geom& geom, int w, int h, int antialias, std::vector<uint8_t>& out,
                             double strokeWidth = 0);
  // The premultiplied ARGB pixel Cairo makes of a colour at an alpha.
  static uint32_t sourcePixel(Color c, double alpha);
  // Blends a solid premultiplied pixel through an alpha mask whose top left
  // lands on (px, py), as Cairo fills the shape the mask covers (an opaque
  // colour mixed in, a translucent one by OVER), or for a shadow as Cairo's
  // OVER through a mask does. On a picture Cairo knows to be clear, it
  // replaces pixels (ontoClear).
  static void blendMask(uint8_t* data, int stride, int64_t picW, int64_t picH, const Mask& mask, int64_t px,
                        int64_t py, uint32_t src, bool ontoClear = false, bool shadow = false);

  // The routes it may take; a shape whose route is off goes the next way
  // down, in the end back to the caller.
  void setRoutes(Routes r) { routes_ = r; }

  // Memory kept by the caches (for tests and the benchmark).
  size_t cachedBytes() const { return maskBytes_ + shadowBytes_; }
  void clearCaches();
  // All it keeps for later calls: the caches' memory, the record of shapes
  // seen, the queues and the storage of gathered shapes.
  size_t keptBytes() const override;
  // Settles, then gives back all of it.
  void releaseKept() override;

 private:
  using Cache = maskcache::Cache;
  using SeenSet = maskcache::SeenSet;
  using Recent = maskcache::Recent;
  using Command = blendqueue::Command;
  using GatheredRows = blendqueue::GatheredRows;
  static constexpr size_t kBatch = 256;

  // The caches' budget, the record of shapes seen and the settling of the
  // waiting blends (FastRaster.cpp).
  // Clears the caches found over the budget, at the start of a drawing
  // call that may look masks up, when no mask found before is in use.
  void keepWithinBudget() {
    if (masks_.overBudget || shadows_.overBudget) [[unlikely]] startAfresh();
  }
  void startAfresh();
  // True when the mask is cached or has been asked for before: a shape seen
  // only once is cheaper to draw with Cairo than to make a mask of.
  bool worthMasking(const Cache& cache, const Key& key);
  bool seenBefore(const Key& key);  // and remembers it
  bool seenTwice(const Key& key);   // of a key seen before; remembers it
  bool cutByPictureEdge(int aa, bool stroke, int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
  bool blendsWait() const { return queue_.waits() || flying_.bandsOut(); }
  void settle() { settleQueue(false); }
  // Makes what the waiting blends read and does them. With inBackground (a
  // queue or batch full), their blending may be left to the workers while
  // the drawing thread goes on: the flight, landed before anything touches
  // the picture.
  void settleQueue(bool inBackground);
  blendqueue::Reads handOver() override;
  void doneWith(bool flight) override;
  static void settleThunk(void* self) { static_cast<FastRaster*>(self)->settle(); }

  // What every route shares, inline where it is called (routes/Shared.h).
  template <class Make>
  const Mask& lookup(Cache& cache, size_t& bytes, const Key& key, Make&& make);
  // The cached mask, or a mask made in scratch storage for a first sighting.
  template <class Make>
  const Mask& obtain(Cache& cache, size_t& bytes, const Key& key, Mask& scratch, Make&& make);
  // The picture's pixels, made ready for writing and marked drawn.
  struct Target {
    uint8_t* data;
    int stride;
  };
  inline Target beginWrites();
  inline void takePending(const Command& c, int64_t pixels, bool settleWhenFull = true);
  // A cached mask's blend, waiting with the others, from its slot's copy
  // of its place and size (see Cache).
  inline void blendWaiting(const Cache::Hit& hit, int64_t ax, int64_t ay, uint32_t src, bool shadow = false);
  template <class Row>
  static void eachOnceRow(const Mask& m, int64_t px, int64_t py, int64_t picW, int64_t picH, Row&& row);

  // Masks made and blended, and the shadows cast from them (routes/Masks.cpp).
  // A shadow goes through its mask by OVER; a fill mixes an opaque colour in.
  void blend(const Mask& m, int64_t ax, int64_t ay, uint32_t src, bool shadow = false);
  void blendOnce(const Mask& m, int64_t ax, int64_t ay, uint32_t src, bool shadow = false);
  Mask& insertWaiting(const Key& key, int64_t ox, int64_t oy, int w, int h);
  void madeWaiting(Mask& m);
  static Key shadowKey(const Key& base, uint8_t alpha, double sigma);
  static void makeShadow(const Mask& coverage, uint8_t alpha, double sigma, Mask& m, std::vector<uint8_t>& expanded);
  const Mask& blurredShadow(const Key& base, const Mask& coverage, uint8_t alpha, double sigma);

  // Small ovals and lines: drawSmall and its cases decide (FastRaster.cpp);
  // their key and box (routes/SmallShapes.h); their masks, shadows and
  // first sightings (routes/SmallShapes.cpp).
  struct SmallShape {
    enum Kind { FilledOval = 1, StrokedOval = 3, Line = 4 } kind;
    double a[4];  // ovals: left, top, width, height; lines: both ends
    double pen;   // strokes: the pen width
  };
  struct SmallDraw;
  Route drawSmall(const Graphics& g, const SmallShape& shape);
  bool readSmall(SmallDraw& d) const;
  bool blendCachedInside(const SmallDraw& d);
  bool placeSmall(SmallDraw& d) const;
  bool blendCached(const SmallDraw& d, const Cache::Hit& hit);
  bool maskBeatsCairo(const SmallDraw& d) const;
  Route drawFromMask(const SmallDraw& d, const Mask* coverage, Route masked);
  static inline Key shapeKey(const SmallShape& s, double dx, double dy, int aa, int64_t& ax, int64_t& ay);
  static inline void smallMaskBox(const Key& key, int& pad, int& w, int& h);
  // A surface's pixels in the picture's, right and bottom edges excluded.
  struct Surface {
    int64_t x0, y0, x1, y1;
  };
  static inline bool cutSmall(Key& key, int64_t x0, int64_t y0, int64_t w, int64_t h, const Surface& surface,
                              bool fineFill);
  const Mask& shapeCoverage(const Key& key);
  template <class Kept>
  static void coverSmall(const Key& key, Mask& m, Kept&& kept);
  Route gatherSmallMask(const Key& key, int64_t ax, int64_t ay, uint32_t src);
  static void makeWaiting(void* self, size_t i);
  struct WaitingMask {
    Mask* mask;  // in the cache, its box set
    Key key;
  };
  std::vector<WaitingMask> waitingMasks_;  // small shapes' masks to make at the next settle
  size_t settling_ = 0;                    // gathered polygons in the settle under way
  std::vector<uint32_t> makingOrder_;      // the settle's pieces, largest polygons first
  static void makeInOrder(void* self, size_t i);
  bool castSmallShadow(const SmallDraw& d);
  bool drawFirstSight(const Graphics& g, const SmallShape& shape, const Key& key, int aa, int64_t left, int64_t top,
                      int w, int h);
  // The coverage of the last few shapes drawn for the first time (see
  // takeRecent).
  maskcache::RecentShapes recent_;
  bool takeRecent(const Key& key, Mask& m);
  void keepBatchedRecent();  // at a settle, from the batch just rasterised
  // Before a batch is left to the workers unrasterised: the first
  // sightings kept are rasterised here, as the workers would.
  void rasteriseRecentNow();

  // Large ovals (routes/Ovals.cpp).
  Route rasteriseOval(const Graphics& g, double x, double y, double w, double h, double pen, bool stroke);
  bool batchOutline(const Graphics& g, double x, double y, double w, double h, double pen, double reach);
  // Builds the oval's polygon into sc as Cairo would be given it; false
  // when Cairo draws it another way.
  bool ovalPolygon(ScanConverter& sc, double x, double y, double w, double h, double pen, bool stroke);
  void rasteriseOvals();

  // Straight and slanted lines (routes/Lines.cpp).
  Route drawStraight(const Graphics& g, double x1, double y1, double x2, double y2, double pen);
  // The last straight line's mask and the lines across it that it covers.
  struct LastStraight {
    Key key{};
    const Mask* mask = nullptr;
    int lo = 0, hi = 0;
  };
  LastStraight lastStraight_;
  Route drawSlanted(const Graphics& g, double x1, double y1, double x2, double y2, double pen);

  // Polygons gathered for the workers (routes/Gathered.cpp).
  // Blends the scan converter's polygon in a colour: at once, or, with
  // worker threads and below kWholeWork, gathered with the ones after it,
  // rasterised together on the worker threads and blended in order when
  // the picture is next touched (or a batch is full).
  void fillScanned(uint32_t src);
  // The rows of the polygon whose bands are out (flying_), blended as they
  // come.
  struct FlyingRows {
    uint8_t* data = nullptr;
    int stride = 0;
    uint32_t src = 0;
  };
  static void blendFlyingRow(void* rows, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov);
  struct Gathered {
    ScanConverter polygon;
    PathStroker stroker;  // a path whose polygon is built when rasterised
    bool stroke = false;
    uint32_t src = 0;
    // A one-off text stamp is placed and its polygon built on the worker
    // too (see gatherStamp): stampOutlines_[outline] placed by `place`.
    bool stamp = false;
    bool filled = true;  // false: the scan converter did not take the stamp
    uint32_t outline = 0;
    Affine place;
    int aa = 0;
    // A shadowed stamp is covered on a mask, whose shadow (the stamp's
    // alpha, blurred) is cast (shadowDx, shadowDy) pixels away from it.
    bool shadowed = false;
    uint8_t shadowAlpha = 0;
    double sigma = 0;
    int64_t shadowDx = 0, shadowDy = 0;
    Mask* mask = nullptr;  // a stamp's cached mask to make, its box already set
    int64_t work = 0;      // its size in edge sub-rows as taken, where known
    bool byBands = false;  // too large a share of its batch: its rows shared out
    size_t kept = 0;       // its storage when last counted (see keepGathered)
    size_t storageBytes() const;
    void releaseStorage();
  };
  // Gathered polygons [0, n), or their rows, done with: one that kept much
  // storage for a large shape gives it back (all of them do while the
  // gathered polygons together keep much), and gatheredBytes_ is brought up
  // to date.
  template <class Item>
  void keepGathered(std::vector<Item>& list, size_t n);
  size_t gatheredBytes_ = 0;  // the storage all gathered polygons and rows keep
  size_t flightRowCount_ = 0;
  Gathered& nextGathered();
  void gather(uint32_t src, int64_t work, bool stroke);
  static bool takePixel(void* self, int64_t x, int64_t y, uint32_t pixel);
  bool settlesAlone() const;
  // Pixels taken one after another with nothing else between them, and the
  // queue's length after the last of them.
  static constexpr size_t kPixelRunSettles = 32;
  size_t pixelRun_ = 0, pixelRunEnd_ = 0;
  static void rasteriseGathered(void* self, size_t i);
  void rasteriseByBands(Gathered& g, GatheredRows& rows);

  // An opaque fill over the whole picture (FastRaster.cpp).
  Route fillWhole(const Graphics& g, double x, double y, double w, double h);

  // Pictures drawn onto the picture (routes/Pictures.cpp).
  // A picture's placement onto the picture, as Cairo is asked about it.
  struct Placement {
    int64_t dstW = 0, dstH = 0, srcW = 0, srcH = 0;
    double dx = 0, dy = 0, dw = 0, dh = 0, sx = 0, sy = 0, sw = 0, sh = 0;
    bool operator==(const Placement&) const = default;
  };
  // Where the last picture copied took its samples from, for the placement
  // it was drawn at (the presentation repeats one placement every frame),
  // and the placement met before it, not asked about.
  struct Placements {
    Placement current, met;
    bool known = false, copies = false, metOnce = false, askAtOnce = true;
    int64_t draws = 0;  // at the current placement
    scaledcopy::SampleMap samples;
  };
  Placements placements_;
  bool probePlacement(const Graphics& g, const Placement& p, const Box& dest);
  bool copyPicture(const Graphics& g, const Picture& src, const Box& dest, double dw, double dh, double sx, double sy,
                   double sw, double sh);
  void drawOver(const Picture& src, const pictureover::Region& region);

  // Text stamps (routes/TextStamps.cpp). A stamp fillText takes, its mask's
  // box (ox, oy, mw, mh) from its anchor pixel found, is drawn whole by
  // fillStamp and its cases, its shadow (if any) first.
  void fillStamp(const TextOutlines::Outline& outline, const Affine& m, int aa, int64_t ox, int64_t oy, int mw,
                 int mh, uint32_t src, const ShadowParams* shadow);
  struct StampDraw;
  void castWholeShadow(const StampDraw& d);
  bool scanStamp(const StampDraw& d);
  void fillOnce(const StampDraw& d);
  void fillFromMask(const StampDraw& d);
  struct StampShadow {
    uint8_t alpha;  // the stamp's
    double sigma;
    int64_t dx, dy;
    uint32_t src;
  };
  bool gatherStamp(const TextOutlines::Outline& outline, const Affine& m, int aa, uint32_t src,
                   const StampShadow* shadow = nullptr);
  void fillStampByMask(Gathered& g, GatheredRows& rows);
  bool gatherMask(const Key& key, const TextOutlines::Outline& outline, const Affine& m, int aa, int64_t ox,
                  int64_t oy, int mw, int mh, uint32_t src);
  Gathered& gatherOutline(const TextOutlines::Outline& outline, const Affine& m, int aa);
  static double stampWork(const TextOutlines::Outline& outline, const Affine& m);
  static void shadowStamp(const FastRaster& r, Gathered& g, GatheredRows& rows);
  static void snapToFixed(const Geom& placed, double dx, double dy, Geom& out);
  bool exactAnywhere(const Key& key, const Geom& outline, const Affine& m);
  void castShadowOnce(const Mask& k, uint8_t a8, double sigma, int64_t sx, int64_t sy, uint32_t shadowSrc,
                      bool knownClear);  // its pixels, on a drawn picture
  static bool stampBox(const Box& b, const Affine& m, int64_t& ox, int64_t& oy, int& mw, int& mh);
  static void stampCoverage(const Geom& outline, const Affine& m, int64_t ox, int64_t oy, int mw, int mh, int aa,
                            Mask& k);

  Picture& pic_;
  Routes routes_ = Routes::all();
  ScanConverter scan_;
  // A polygon shared out by bands, left to the workers while the drawing
  // thread goes on; landed (its bands finished) before anything else
  // touches the picture.
  ScanConverter flying_;
  FlyingRows flyingRows_;
  std::vector<Gathered> gathered_;
  std::vector<GatheredRows> gatheredRows_;  // the rows of gathered_, made at a settle
  std::vector<Geom> stampOutlines_;  // copies of the waiting stamps' outlines
  size_t stampOutlineCount_ = 0;
  uint64_t lastStampOutline_ = 0;  // the id of the last one copied
  size_t waiting_ = 0;  // gathered polygons not yet rasterised
  int64_t waitingWork_ = 0;
  PathStroker stroker_;
  std::unique_ptr<SmallPolygon> small_;  // first sightings of small ovals
  OvalBatch ovalBatch_;  // first sightings waiting to be rasterised on the workers
  OvalCurves ovalCurves_;
  Cache masks_, shadows_;
  SeenSet seen_, seenTwice_, inexact_;  // inexact_: text keys whose masks are kept from nowhere
  Mask coverageScratch_, shadowScratch_;
  std::vector<uint8_t> expanded_;
  Color boxColour_;              // the last rectangle's colour and its pixel
  double boxAlpha_ = -1;
  uint32_t boxSource_ = 0;       // boxColour_ at boxAlpha_, as a premultiplied pixel
  Geom placed_;  // an outline as placed: text, or a round rectangle's corners as curves
  Geom oval_, ovalPath_;  // an oval as drawn, and the path Cairo is given for it
  size_t maskBytes_ = 0, shadowBytes_ = 0;
  // The waiting blends. While a flight is under way, the rows and ovals
  // its blends read were moved out of the drawing thread's way.
  BlendQueue queue_;
  std::vector<GatheredRows> flightRows_;
  OvalBatch flightOvals_;

};
