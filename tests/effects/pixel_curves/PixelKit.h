#pragma once
// Tools for the pixel curve tests: a fixture whose picture starts wholly
// transparent, so that every pixel a call sets shows up (also a black one),
// the pixels set with what was written there, and the recorded shapes' corners.
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"

namespace pixelkit {

struct Point {
  int64_t x, y;
  auto operator<=>(const Point&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// What the pixel surface stores for a colour: written into a one-pixel
// picture and read back raw, so a test compares like with like.
inline uint32_t rawOf(Color c) {
  static Picture one(1, 1);
  one.RGBSurface().Pixel(0, 0, c);
  return one.pixels()[0];
}

struct PixelFixture : EffectFixture {
  explicit PixelFixture(uint64_t seed = 12345) : EffectFixture(seed) { blank(); }

  void blank() {
    w.myPicture->clearToTransparent();
    rec.clear();
  }
  // Every pixel that is no longer transparent, with its raw value.
  std::map<Point, uint32_t> written() const {
    std::map<Point, uint32_t> out;
    const Picture& pic = *w.myPicture;
    const uint32_t* px = pic.pixels();
    const int rowWords = pic.stride() / 4;
    for (int64_t y = 0; y < pic.Height(); ++y)
      for (int64_t x = 0; x < pic.Width(); ++x)
        if (px[y * rowWords + x] != 0) out[{x, y}] = px[y * rowWords + x];
    return out;
  }
  std::set<Point> lit() const {
    std::set<Point> s;
    for (const auto& [p, v] : written()) s.insert(p);
    return s;
  }
};

// A recorded shape's top left corner, exactly as the routine passed it: a
// routine that truncates its corners hands over whole numbers, so one that
// drops the truncation no longer matches the whole numbers a test expects.
struct Corner {
  double x, y;
  auto operator<=>(const Corner&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Corner& c) {
  return os << "(" << c.x << ", " << c.y << ")";
}

// The top left corners of the recorded shapes of one kind, in drawing order.
inline std::vector<Corner> corners(const RecordingGraphics& rec, DrawOp::Kind kind) {
  std::vector<Corner> out;
  for (const DrawOp& op : rec.ops)
    if (op.kind == kind) out.push_back({op.a[0], op.a[1]});
  return out;
}

// The counter a no-x routine finds at each of `calls` successive calls from
// `start`, `reverse` as given: the values it draws with.
inline std::vector<int64_t> countersDrawn(void (*fn)(EffectState&, Graphics&), int64_t start, bool reverse,
                                          size_t calls) {
  PixelFixture f;
  f.w.angle1 = start;
  f.w.reverse = reverse;
  std::vector<int64_t> drawn;
  for (size_t k = 0; k < calls; ++k) {
    drawn.push_back(f.w.angle1);
    fn(f.w, f.rec);
  }
  return drawn;
}

}  // namespace pixelkit
