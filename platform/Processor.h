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

}  // namespace processor
