// The scan converter's driver: a polygon's rows to the line rasteriser,
// to bands the worker threads share, or walked from the top here.
#include "platform/raster/ScanConverter.h"

#include <utility>

#include "platform/KeptMemory.h"
#include "platform/raster/BandRaster.h"
#include "platform/raster/Bands.h"
#include "platform/raster/KeySort.h"
#include "platform/raster/LineRaster.h"

using namespace scan;

// Bands still out read the converter's edges where they are: they land
// before it is moved from or to, or destroyed.
ScanConverter::ScanConverter() = default;
ScanConverter::~ScanConverter() { finishBands(); }
ScanConverter::ScanConverter(ScanConverter&& other) noexcept { *this = std::move(other); }
ScanConverter& ScanConverter::operator=(ScanConverter&& other) noexcept {
  finishBands();
  other.finishBands();
  edges_ = std::move(other.edges_);
  fresh_ = std::move(other.fresh_);
  bands_ = std::move(other.bands_);
  width_ = other.width_;
  height_ = other.height_;
  work_ = other.work_;
  xMin_ = other.xMin_;
  xMax_ = other.xMax_;
  firstSub_ = other.firstSub_;
  endSub_ = other.endSub_;
  besideRight_ = other.besideRight_;
  besideLeft_ = other.besideLeft_;
  besideWork_ = other.besideWork_;
  reachesRight_ = other.reachesRight_;
  reachesLeft_ = other.reachesLeft_;
  passesRightAt_ = std::move(other.passesRightAt_);
  passesLeftAt_ = std::move(other.passesLeftAt_);
  return *this;
}

size_t ScanConverter::storageBytes() const {
  return edges_.capacity() * sizeof(Edge) + fresh_.capacity() * sizeof(int32_t) + (bands_ ? bands_->storageBytes() : 0);
}

bool ScanConverter::renderRows(RowFn row, void* ctx, bool shortcuts, bool banded) {
  if (edges_.empty()) return false;
  static thread_local LineRaster line;
  if (shortcuts && line.take(*this)) {
    RowWindow within;
    cutToExtents(within, row, ctx, xMin_, xMax_, width_);
    line.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { row(ctx, y, x0, x1, cov); });
    return false;
  }
  // On one thread bands would only add their starts: the walk from the
  // top is what every band reproduces.
  if (banded && cutInBands()) {
    launchBands(row, ctx, true);
    finishBands();
    return true;
  }
  RowWindow within;
  cutToExtents(within, row, ctx, xMin_, xMax_, width_);
  runFromTop(row, ctx, sidesToLeave());
  return false;
}

// One band from the top: every edge starts inside it.
void ScanConverter::runFromTop(RowFn row, void* ctx, SidesLeft sides) {
  static thread_local BandRaster raster;
  static thread_local std::vector<std::pair<int32_t, int32_t>> none;
  static thread_local std::vector<uint8_t> sampled;  // rows the stretches left out still sample
  static thread_local std::vector<int32_t> leftWinding;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, raster, sampled, leftWinding);
  // The sides' stretches stay among the fresh edges: they are sorted with
  // those they start with, and left out as they join the running ones.
  fresh_.resize(edges_.size());
  for (size_t i = 0; i < fresh_.size(); ++i) fresh_[i] = int32_t(i);
  byFirstSubRow(edges_.data(), fresh_);
  BandRaster::Sides walk;
  if (sides.right || sides.left) {
    sampled.assign(size_t(height_), 0);
    markSides(sides, sampled, leftWinding);
    walk = {sides.right, sides.left ? leftWinding.data() : nullptr, &sampled};
  }
  static thread_local const std::vector<Active> noneRunning;
  raster.run(edges_.data(), edges_.size(), noneRunning, none, fresh_, 0, height_, width_, walk, row, ctx);
}
