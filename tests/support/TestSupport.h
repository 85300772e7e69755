#pragma once
// Shared test fixtures: a seeded effect state over a real 1280x720 picture.
#include "window/EffectState.h"
