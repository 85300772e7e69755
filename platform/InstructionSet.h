#pragma once
// The one choice of vector instruction set for every wide loop in the layer
// (blends and lane walks alike), made once at start-up from what the
// processor offers. Each instruction set's loops are built in units of their
// own, compiled for that set, and reached through a table indexed by the
// level in use, so the program still runs on any x86-64.
#include <atomic>

namespace isa {

// Ordered: a level includes everything below it.
enum class Level { Plain, Sse2, Avx2, Avx512 };

// The widest level this processor can run.
Level best();

namespace detail {
extern std::atomic<Level> inUse;
}

// The level in use. AVX-512 is used only where the processor keeps its clock
// through 512-bit work (processor::prefersAvx512); elsewhere AVX2 is.
inline Level level() { return detail::inUse.load(std::memory_order_relaxed); }

// Chooses a level, held to best(); returns the level now in use. For tests and
// benchmarks that run every level: call it between drawing calls, never
// during one.
Level setLevel(Level wanted);

}  // namespace isa
