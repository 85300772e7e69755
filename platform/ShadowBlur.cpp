#include "platform/ShadowBlur.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/Blur.h"
#include "platform/KeptMemory.h"
#include "platform/ShadowTaps.h"

namespace {

// The widest build of the taps the level in use allows.
shadowtaps::AddTaps addTaps() {
  return isa::level() >= isa::Level::Avx2 ? shadowtaps::kAvx2 : &shadowtaps::addTaps<isa::Level::Plain>;
}

struct Buffers {
  double sigma = -1;
  std::vector<int32_t> kernel;
  std::vector<int32_t> line, acc, mid;
  std::vector<int> x0, x1;
  std::vector<const int32_t*> lo, hi;
};

}  // namespace

void shadowBlurA8(uint8_t* data, int w, int h, int stride, double sigma) {
  const int r = blurRadius(sigma);
  if (r == 0 || w <= 0 || h <= 0) return;
  static thread_local Buffers b;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, b);
  const shadowtaps::AddTaps taps = addTaps();
  if (b.sigma != sigma || b.kernel.empty()) {
    b.kernel = blurKernel(sigma, r);
    b.sigma = sigma;
  }
  const int32_t* k = b.kernel.data();  // k[r - d] == k[r + d]
  // Each row's ink, and the columns any row's blur can reach.
  b.x0.assign(size_t(h), -1);
  b.x1.assign(size_t(h), -1);
  int firstRow = h, lastRow = -1, inkFrom = w, inkTo = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + ptrdiff_t(y) * stride;
    int x0 = 0;
    for (uint64_t word; x0 + 8 <= w; x0 += 8) {
      std::memcpy(&word, row + x0, 8);
      if (word) break;
    }
    while (x0 < w && row[x0] == 0) ++x0;
    if (x0 == w) continue;
    int x1 = w - 1;
    for (uint64_t word; x1 - 7 > x0; x1 -= 8) {
      std::memcpy(&word, row + x1 - 7, 8);
      if (word) break;
    }
    while (row[x1] == 0) --x1;
    b.x0[size_t(y)] = x0;
    b.x1[size_t(y)] = x1;
    firstRow = std::min(firstRow, y);
    lastRow = y;
    inkFrom = std::min(inkFrom, x0);
    inkTo = std::max(inkTo, x1);
  }
  if (lastRow < 0) return;  // nothing to blur: all stays 0
  const int cFrom = std::max(0, inkFrom - r), cTo = std::min(w - 1, inkTo + r);
  const int n = cTo - cFrom + 1;
  // The rows after the first pass, two radii of zero rows either side so
  // that every output row reads a whole window.
  const int midRows = lastRow - firstRow + 1 + 4 * r;
  b.mid.assign(size_t(midRows) * size_t(n), 0);
  b.line.resize(size_t(n) + 2 * size_t(r));
  b.acc.resize(size_t(n));
  b.lo.resize(size_t(r));
  b.hi.resize(size_t(r));
  int32_t* acc = b.acc.data();
  for (int y = firstRow; y <= lastRow; ++y) {
    if (b.x0[size_t(y)] < 0) continue;
    const int x0 = b.x0[size_t(y)], x1 = b.x1[size_t(y)];
    const int from = std::max(cFrom, x0 - r), to = std::min(cTo, x1 + r), len = to - from + 1;
    // line[t] is the row at from - r + t, 0 outside its ink.
    int32_t* line = b.line.data();
    std::fill(line, line + len + 2 * r, 0);
    const uint8_t* row = data + ptrdiff_t(y) * stride;
    for (int x = x0; x <= x1; ++x) line[x - from + r] = row[x];
    for (int d = 0; d < r; ++d) {
      b.lo[size_t(d)] = line + d;
      b.hi[size_t(d)] = line + 2 * r - d;
    }
    taps(acc, len, line + r, k[r], b.lo.data(), b.hi.data(), k, r);
    int32_t* out = &b.mid[size_t(y - firstRow + 2 * r) * size_t(n) + size_t(from - cFrom)];
    for (int j = 0; j < len; ++j) out[j] = acc[j] >> 16;
  }
  // Columns: rows beyond a radius of the ink come out clear.
  for (int y = 0; y < h; ++y) {
    uint8_t* out = data + ptrdiff_t(y) * stride;
    if (y + r < firstRow || y - r > lastRow) {
      std::memset(out, 0, size_t(w));
      continue;
    }
    const int32_t* centre = &b.mid[size_t(y - firstRow + 2 * r) * size_t(n)];
    for (int d = 0; d < r; ++d) {
      b.lo[size_t(d)] = centre - ptrdiff_t(r - d) * n;
      b.hi[size_t(d)] = centre + ptrdiff_t(r - d) * n;
    }
    taps(acc, n, centre, k[r], b.lo.data(), b.hi.data(), k, r);
    std::memset(out, 0, size_t(cFrom));
    for (int j = 0; j < n; ++j) out[cFrom + j] = static_cast<uint8_t>(acc[j] >> 16);
    std::memset(out + cTo + 1, 0, size_t(w - 1 - cTo));
  }
}
