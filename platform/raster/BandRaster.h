#pragma once
// The walk down one band of a polygon's rows, each worked out exactly or
// sampled on its sub-rows, the running edges kept in x order as Cairo
// keeps them (ties included): in a list of Active edges, or in lanes while
// a row has many.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/raster/ActiveEdge.h"
#include "platform/raster/ScanConverter.h"

namespace scan {

// One band of rows of one polygon. Each thread has its own; the cells stay
// cleared between rows and between polygons.
class BandRaster {
 public:
  BandRaster();
  ~BandRaster();
  BandRaster(BandRaster&&) noexcept;
  BandRaster& operator=(BandRaster&&) noexcept;

  // Rows row0..row1-1 of the polygon whose edges (edgeCount of them, in the
  // order they were added) the indices below name: the edges already
  // running at row0's top (carried, as they are there and in their order
  // there) and those starting in the band (fresh, by first sub-row, ties in
  // the order they were added). Pairs of carried
  // edges whose order at row0 was only guessed are doubtful: the run stops
  // at the first row whose coverage could depend on that guess and returns
  // it (the rows above it are done and right); -1 when it went through.
  // The stretches of the picture's sides left out of the walk (see
  // ScanConverter::sidesToLeave). With the right side's left out a winding
  // still open after the last edge runs to that side; with the left side's
  // left out each sub-row starts from the winding they leave (leftWinding,
  // per sub-row), a span from x = 0 where it is not zero. The rows marked
  // in `sampled` (where a stretch left out starts or ends inside, and the
  // like) are never worked whole.
  struct Sides {
    bool right = false;
    const int32_t* leftWinding = nullptr;
    const std::vector<uint8_t>* sampled = nullptr;
  };
  int64_t run(const Edge* edges, size_t edgeCount, const std::vector<Active>& carried,
              std::vector<std::pair<int32_t, int32_t>>& doubtful, const std::vector<int32_t>& fresh, int64_t row0,
              int64_t row1, int64_t width, Sides sides, ScanConverter::RowFn row, void* ctx);

 private:
  // The walk's state, made at its first run. Its type is local to
  // BandRaster.cpp, where the compiler folds the walk's steps, called once
  // each, into the walk.
  class Walk;
  std::unique_ptr<Walk> walk_;
};

}  // namespace scan
