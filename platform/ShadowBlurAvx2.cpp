// The shadow blur's taps built for AVX2 (see ShadowTaps.h).
#include "platform/ShadowTaps.h"

constinit const shadowtaps::AddTaps shadowtaps::kAvx2 = &shadowtaps::addTaps<isa::Level::Avx2>;
