/*
 * Probes the processor once, at static initialisation, and keeps the level in use at or below what
 * it found.
 */
#include "platform/InstructionSet.h"

#include "platform/Processor.h"

namespace {

isa::Level detect() {
  if (processor::hasAvx512()) return isa::Level::Avx512;
  if (processor::hasAvx2()) return isa::Level::Avx2;
#if defined(__SSE2__)
  return isa::Level::Sse2;
#else
  return isa::Level::Plain;
#endif
}

const isa::Level kBest = detect();

}  // namespace

// A processor that runs AVX-512 but does not prefer it starts at AVX2; setLevel can still raise
// it.
std::atomic<isa::Level> isa::detail::inUse{
    kBest == isa::Level::Avx512 && !processor::prefersAvx512() ? isa::Level::Avx2 : kBest};

isa::Level isa::best() { return kBest; }

isa::Level isa::setLevel(Level wanted) {
  const Level l = wanted > kBest ? kBest : wanted;
  detail::inUse.store(l, std::memory_order_relaxed);
  return l;
}
