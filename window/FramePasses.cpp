/*
 * Gives the header's RunFramePasses template a fresh Gaussian for each pass.
 */
#include "window/FramePasses.h"

#include "platform/Numeric.h"

double drawFrameValue(EffectState& w) { return roundToNineDecimals(w.Randy.Gaussian()); }
