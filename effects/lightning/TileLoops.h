#pragma once
// The grid loops of the tile and shard grids: inclusive, stepping a whole
// number (or a Double) from its start while it is not above its end, and
// reading the end from the drawing context again before every iteration. The
// outer loop runs over the columns, the inner over the rows.
#include <cstdint>
#include <type_traits>

#include "platform/Graphics.h"
#include "platform/Numeric.h"

// Calls cell(i, j) for i from start to g.Width() - trim and, within it, j from
// start to g.Height() - trim, both in steps of `step`. A whole-number variable
// is compared with the Double end as a Double.
template <class T, class Cell>
void forEachCell(Graphics& g, T start, T step, Cell&& cell, double trim = 0) {
  auto next = [step](T v) {
    if constexpr (std::is_integral_v<T>) return wrapAdd(v, step);
    else return v + step;
  };
  for (T i = start; static_cast<double>(i) <= g.Width() - trim; i = next(i))
    for (T j = start; static_cast<double>(j) <= g.Height() - trim; j = next(j)) cell(i, j);
}
