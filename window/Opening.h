#pragma once
// The main window's opening, without the window: gives the effect state its
// start values in the order the window's opening handler uses, so that the
// random draws fall the same way in the app, the tests and the benchmark.
#include "state/EffectState.h"

// canvasWidth and canvasHeight are the canvas's size at opening (1280 x 720
// at the design size); the star positions follow it.
void OpenEffectState(EffectState& w, double canvasWidth = 1280, double canvasHeight = 720);

// Three draws from `Randy`, each 135 to 255, in the order red, green, blue.
Color pickMasterColor(Random& randy);
