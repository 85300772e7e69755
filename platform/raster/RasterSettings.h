#pragma once
// The scan converter's settings for tests and tuning, in one place. Every
// value gives the same bytes: tests change them to compare the ways, and
// the defaults are the fastest. Read while polygons are drawn,
// hence atomics; set between drawing calls.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/raster/ScanConverter.h"

namespace scan {

struct Settings {
  // From how many running edges a sampled row keeps them in lanes, as
  // tests set it, plus one; 0 (the default): as the instruction set
  // level's walk has it (LaneWalk::lanedFrom).
  std::atomic<size_t> lanedFromSet{0};
  // Whether the rows are worked without the stretches of the picture's
  // sides that cutting leaves (see ScanConverter::sidesToLeave).
  std::atomic<ScanConverter::SideStretches> sideStretches{ScanConverter::SideStretches::LeftOutWhereWorth};
  // Not a setting: polygons rendered so far with a side left out, which
  // tests read to see that the way they compare was taken.
  std::atomic<uint64_t> sidesLeftOut{0};
};

extern Settings settings;

}  // namespace scan
