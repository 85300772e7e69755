#pragma once
// How an effect routine is named and called: the six argument forms a
// routine takes, and a routine together with the name the system gives it.
#include <cstdint>
#include <variant>

#include "platform/Graphics.h"
#include "state/EffectState.h"

using RoutineNoX = void (*)(EffectState&, Graphics&);
using RoutineX = void (*)(EffectState&, Graphics&, double x);
using RoutineXBand = void (*)(EffectState&, Graphics&, double x, int64_t band);
using RoutineWholeX = void (*)(EffectState&, Graphics&, int64_t x);
using RoutineWholeXBand = void (*)(EffectState&, Graphics&, int64_t x, int64_t band);
using RoutineTree = void (*)(EffectState&, Graphics&, double x, double x2, double y2, double len,
                             double angle);

// The form is the routine's own parameter list: a function of any other
// shape fits none of the alternatives and does not compile.
using EffectRoutine =
    std::variant<RoutineNoX, RoutineX, RoutineXBand, RoutineWholeX, RoutineWholeXBand, RoutineTree>;

struct NamedRoutine {
  const char* name;
  EffectRoutine fn;
};

// The function and its name from one token, so that a name without its
// function, or a misspelt one, stops the build instead of drawing nothing.
#define ROUTINE(fn) (NamedRoutine{#fn, &fn})
