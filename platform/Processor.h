#pragma once
// What the processor offers beyond the base x86-64 set, asked at run time:
// the layer's widest loops are built apart and called only where it has it.
namespace processor {

bool hasAvx2();
// AVX-512 (F, VL, BW, DQ).
bool hasAvx512();
// Whether the layer uses it unless told otherwise: on the Intel processors
// measured, 512-bit work lowered the clock for a while and the scan
// conversion between the blends ran that much slower; AMD's keep theirs.
bool prefersAvx512();

// PREFETCHW, which older processors may not take.
bool hasPrefetchW();

// Asks for the cache line at p to be this core's to write (only where
// hasPrefetchW). A store to a line that worker threads last read waits
// for them to give it up, and stores leave the core in order: writing an
// array the workers read in the last frame stalls at every line unless
// the lines are asked for ahead.
inline void claimLine(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetchw %0" ::"m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p, 1);
#endif
}

}  // namespace processor
