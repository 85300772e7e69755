#pragma once
// Pictures drawn onto pictures by nearest sampling (a context without
// anti-aliasing), and whole pictures set to one colour, done by the layer in
// bands of rows, shared with the worker threads from workers::kStreamedPixels
// or when they drew the source last (Workers.h). Each frame presents the
// effect's picture scaled onto the window's canvas this way.
//
// Where Cairo's nearest sampling takes each destination pixel from depends on
// how it rounds the placement to fixed point; rather than model that, the
// layer asks Cairo once per placement: it draws an index picture (every pixel
// naming its own column and row) with the same placement and reads back,
// column by column and row by row, which source pixel each one received.
#include <cstdint>
#include <vector>

namespace scaledcopy {

// Sources up to this many pixels a side can be indexed: a column and a row
// take 11 bits each of an opaque pixel.
constexpr int64_t kMaxIndexedSide = 2048;

// The index picture's pixel for a source column and row. A set bit keeps
// every index apart from opaque black, the background of the probe.
inline uint32_t indexPixel(int64_t x, int64_t y) {
  return 0xff800000u | static_cast<uint32_t>(y) << 11 | static_cast<uint32_t>(x);
}
constexpr uint32_t kProbeBackground = 0xff000000u;

void fillIndexPicture(uint32_t* px, int stride, int64_t w, int64_t h);

// The source pixel each destination pixel takes: column columns[x - x0] of
// row rows[y - y0] (-1: the pixel is left as it is).
struct SampleMap {
  // n destination columns from x on that sample n source columns from sx on.
  struct Stretch {
    int32_t x, n, sx;
  };
  int64_t x0 = 0, y0 = 0;
  std::vector<int32_t> columns, rows;
  // The columns as stretches, when they are long (a picture shown at about
  // its size); empty otherwise.
  std::vector<Stretch> stretches;
  bool gaps = false;  // some column is left as it is
};

// Reads the map from a probe, a picture of the destination's size cleared to
// kProbeBackground on which the index picture was drawn. False when what Cairo
// drew is not one column map times one row map (the copy then stays with Cairo).
bool readProbe(const uint32_t* probe, int stride, int64_t w, int64_t h, SampleMap& map);

// Draws the source over the destination through the map, with pixman's OVER.
// srcOnWorkers: the worker threads wrote the source's rows last. True when
// the copy was shared out (see workers::runStreamed).
bool copyOver(const SampleMap& map, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride,
              bool srcOnWorkers);

// Sets every pixel of the w x h destination to pixel and then draws the
// source over it through the map, as fillSolid and copyOver would, a row at
// a time.
bool fillAndCopyOver(const SampleMap& map, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride,
                     int64_t w, int64_t h, uint32_t pixel, bool srcOnWorkers);

// How many copies copyOver and fillAndCopyOver have made in this process,
// and how many of them filled (the tests check that the layer took these
// paths).
uint64_t copiesMade();
uint64_t filledCopiesMade();

// Sets every pixel of w x h to one value.
void fillSolid(uint32_t* dst, int stride, int64_t w, int64_t h, uint32_t pixel);

}  // namespace scaledcopy
