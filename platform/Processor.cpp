/*
 * Asks the compiler's processor builtins at run time on x86; other targets answer no to both AVX
 * questions.
 */
#include "platform/Processor.h"

bool processor::hasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

bool processor::hasAvx512() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
#else
  return false;
#endif
}

bool processor::prefersAvx512() {
#if defined(__x86_64__) || defined(__i386__)
  // hasAvx512 comes first, so the processor data is set up before the vendor is read.
  return hasAvx512() && __builtin_cpu_is("amd");
#else
  return false;
#endif
}

bool processor::hasPrefetchW() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("prfchw");
#else
  // Here claimLine is a plain __builtin_prefetch, which needs no such feature.
  return true;
#endif
}
