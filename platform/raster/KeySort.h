#pragma once
// Sorting the scan converter's edges and keys without the branches a
// comparing sort mispredicts: the orders a polygon's walk and its bands
// start from.
#include <cstdint>
#include <vector>

#include "platform/raster/ScanConverter.h"

namespace scan {

// Edge indices in order of first sub-row, ties by index; indices of one
// first sub-row must already be in increasing order.
void byFirstSubRow(const ScanConverter::Edge* edges, std::vector<int32_t>& order);

// Distinct 64-bit keys in increasing order.
void sortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch);

}  // namespace scan
