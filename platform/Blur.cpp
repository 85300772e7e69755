/*
 * Blurs a mask in two passes over one set of integer weights: rows go from data into a scratch
 * copy, then columns are summed from that copy back into data. The row pass also notes the first
 * and last rows with coverage, which bound the column pass.
 */
#include "platform/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {
constexpr double kMinSigma = 0.05;
}  // namespace

std::vector<int32_t> blurKernel(double sigma, int radius) {
  std::vector<double> w(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    w[i + radius] = std::exp(-(double(i) * i) / (2 * sigma * sigma));
    sum += w[i + radius];
  }
  std::vector<int32_t> k(w.size());
  int32_t total = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    k[i] = static_cast<int32_t>(std::lround(w[i] / sum * 65536.0));
    total += k[i];
  }
  // Rounding can leave the total off 65536; the centre takes the difference, so mirrored weights
  // stay equal and a flat 255 stays 255: (255 * 65536 + 32768) >> 16.
  k[radius] += 65536 - total;
  return k;
}

int blurRadius(double sigma) {
  // Negated so that a NaN sigma also gives 0, and gaussianBlurA8 returns before dividing by it.
  if (!(sigma >= kMinSigma)) return 0;
  return static_cast<int>(std::ceil(3 * sigma));
}

void gaussianBlurA8(uint8_t* data, int w, int h, int stride, double sigma) {
  const int r = blurRadius(sigma);
  if (r == 0 || w <= 0 || h <= 0) return;
  const std::vector<int32_t> k = blurKernel(sigma, r);
  const int taps = 2 * r + 1;
  // Rows, into a copy: each output is the rounded sum of its neighbours.
  std::vector<uint8_t> mid(static_cast<size_t>(w) * h, 0);
  // Pixel x sits at line[x + r]; the r zeros at either side let the taps run past the row's ends.
  std::vector<uint8_t> line(static_cast<size_t>(w) + 2 * r, 0);
  int firstRow = h, lastRow = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
    int x0 = 0;
    while (x0 < w && row[x0] == 0) ++x0;
    if (x0 == w) continue;
    int x1 = w - 1;
    while (row[x1] == 0) --x1;
    firstRow = std::min(firstRow, y);
    lastRow = y;
    std::fill(line.begin(), line.end(), 0);
    std::copy(row + x0, row + x1 + 1, line.begin() + r + x0);
    uint8_t* out = &mid[static_cast<size_t>(y) * w];
    const int from = std::max(0, x0 - r), to = std::min(w - 1, x1 + r);
    for (int x = from; x <= to; ++x) {
      int32_t acc = 32768;
      const uint8_t* src = &line[x];
      for (int i = 0; i < taps; ++i) acc += k[i] * src[i];
      out[x] = static_cast<uint8_t>(acc >> 16);
    }
  }
  // Columns, row by row so that memory is read in order.
  std::vector<int32_t> acc(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    uint8_t* out = data + static_cast<ptrdiff_t>(y) * stride;
    // Rows outside this range are zero in mid. With r = 2, y = 0 and firstRow = 0, lo is 0 and the
    // weights start at k[2].
    const int lo = std::max(y - r, firstRow), hi = std::min(y + r, lastRow);
    if (lo > hi) {
      std::fill(out, out + w, 0);
      continue;
    }
    std::fill(acc.begin(), acc.end(), 32768);
    for (int yy = lo; yy <= hi; ++yy) {
      const int32_t kk = k[yy - y + r];
      const uint8_t* in = &mid[static_cast<size_t>(yy) * w];
      for (int x = 0; x < w; ++x) acc[x] += kk * in[x];
    }
    for (int x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(acc[x] >> 16);
  }
}
