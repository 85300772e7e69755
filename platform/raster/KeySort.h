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

// 64-bit keys whose low halves count up from the first to the last (each
// key's place) in increasing order: by their high halves, keys alike there
// in the order they came.
void sortByHighHalf(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch);

// The key of an x at a place in a list, for sortByHighHalf: x above the
// place, x's sign bit turned so that the keys compare as x does.
inline uint64_t placeKey(int32_t x, size_t place) { return uint64_t(uint32_t(x) ^ 0x80000000u) << 32 | place; }

}  // namespace scan
