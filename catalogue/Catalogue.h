#pragma once
// The effect catalogue: for every effect number its display name, routine,
// argument form, frame factor and full-speed flag; and the dispatch that
// calls an effect's routine with the arguments of its form.
#include <cstdint>
#include <span>

#include "state/EffectState.h"

enum class ArgForm { NoX, X, XBand, WholeX, WholeXBand, TreeX };

struct CatalogueRow {
  int64_t number;
  const char* displayName;  // exact, trailing spaces kept
  const char* routine;      // the routine's name, bound by the effect subsystems
  ArgForm form;
  double factor;  // the frame factor F (unused for NoX)
  bool fullSpeed;
};

constexpr int64_t kEffectCount = 502;

// The row of an effect number; nullptr outside 1..502.
const CatalogueRow* catalogueRow(int64_t number);

// All rows, row n-1 holding effect n.
std::span<const CatalogueRow> catalogueRows();

// Whether an effect subsystem binds the routine of `number` yet; the dispatch
// skips the rows whose routine is not written.
bool effectRoutineWritten(int64_t number);

// One frame pass's effect call: calls the routine of `number` on w.gfx with the
// arguments of its form (frame value F * w.freqValue, `band`, tree values from
// w.myPicture), then stores the display name in w.VizualFxName. A number
// outside 1..502, or a row whose routine is not written yet, calls nothing and
// leaves VizualFxName as it is. Returns whether a routine was called.
bool DispatchEffect(EffectState& w, int64_t number);
