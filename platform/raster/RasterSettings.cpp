/*
 * Keeps the process-wide settings and packs an optional edge count into one atomic number.
 */
#include "platform/raster/RasterSettings.h"

#include <algorithm>
#include <cstdint>

scan::Settings scan::settings;

std::optional<size_t> ScanConverter::lanedFrom() {
  // One load, so the test and the subtraction see the same value.
  const size_t set = scan::settings.lanedFromSet.load();
  return set != 0 ? std::optional<size_t>(set - 1) : std::nullopt;
}
// Uncapped, SIZE_MAX plus one would wrap to 0 and read back as unset.
void ScanConverter::setLanedFrom(std::optional<size_t> edges) {
  // SIZE_MAX - 1 edges are as many as SIZE_MAX: no row has them.
  scan::settings.lanedFromSet.store(edges ? std::min(*edges, SIZE_MAX - 1) + 1 : 0);
}
ScanConverter::SideStretches ScanConverter::sideStretches() { return scan::settings.sideStretches.load(); }
void ScanConverter::setSideStretches(SideStretches s) { scan::settings.sideStretches.store(s); }
uint64_t ScanConverter::sidesLeftOut() { return scan::settings.sidesLeftOut.load(std::memory_order_relaxed); }
