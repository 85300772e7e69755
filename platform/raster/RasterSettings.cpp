#include "platform/raster/RasterSettings.h"

scan::Settings scan::settings;

size_t ScanConverter::lanedFrom() { return scan::settings.lanedFrom.load(); }
void ScanConverter::setLanedFrom(size_t edges) { scan::settings.lanedFrom.store(edges); }
ScanConverter::SideStretches ScanConverter::sideStretches() { return scan::settings.sideStretches.load(); }
void ScanConverter::setSideStretches(SideStretches s) { scan::settings.sideStretches.store(s); }
uint64_t ScanConverter::sidesLeftOut() { return scan::settings.sidesLeftOut.load(std::memory_order_relaxed); }
