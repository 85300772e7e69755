// The lane walk in plain code, one edge at a time: for processors without
// AVX2, and the walk the vector ones are held to.
#include "platform/raster/Lanes.h"

namespace scan {

// Each edge that steps below the one before it is put back at once, while
// the lanes there are still in the processor's nearest cache: in plain
// code no vector store has just written them.
size_t sampleLanesPlain(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start) {
  const LanePtrs p = l.p;
  count = spanEnds(p.cell, p.edge, l.n, ends, start, winding);
  const size_t fallBudget = kFallBudget * l.n;
  size_t o = 0, fallen = 0;
  for (size_t i = 0; i < l.n; ++i) {
    const size_t from = o;
    o += stepLane(p, i, o, l.sub);
    if (fallen <= fallBudget) fallen += placeFallen(p, from, o);
  }
  if (fallen > fallBudget) sortLanes(*l.lanes, o);
  return o;
}

}  // namespace scan
