#pragma once
// The effect catalogue: for every effect number its display name, routine,
// argument form and frame factor; the routines that no effect number
// reaches; and the dispatch that calls an effect's routine with the
// arguments of its form.
#include <cstdint>
#include <span>

#include "effects/Routines.h"
#include "state/EffectState.h"

// In the order of EffectRoutine's alternatives: a row's form is the index of
// its routine's type.
enum class ArgForm { NoX, X, XBand, WholeX, WholeXBand, TreeX };

struct CatalogueRow {
  int64_t number;
  const char* displayName;  // exact, trailing spaces kept
  const char* routine;      // the routine's name
  EffectRoutine fn;
  ArgForm form;   // follows from the routine's parameters
  double factor;  // the frame factor F (unused for NoX)

  constexpr CatalogueRow(int64_t number, const char* displayName, NamedRoutine r, double factor)
      : number(number),
        displayName(displayName),
        routine(r.name),
        fn(r.fn),
        form(static_cast<ArgForm>(r.fn.index())),
        factor(factor) {}
};

// The number of effects: the catalogue's rows, and MaxVizuals from the opening on.
constexpr int64_t kEffectCount = 502;

// The row of an effect number; nullptr outside 1..kEffectCount.
const CatalogueRow* catalogueRow(int64_t number);

// All rows, row n-1 holding effect n.
std::span<const CatalogueRow> catalogueRows();

// The routines that are written but that no effect number calls; they run
// only in tests.
std::span<const NamedRoutine> unreachedRoutines();

// Calls fn on w.gfx with the arguments of its form: the frame value x (cut to
// a whole number for the whole forms), `band`, and for the tree form a root at
// the middle of w.myPicture's bottom edge. Returns false without calling when
// w has no drawing context or, for the tree form, no picture.
bool callRoutine(EffectState& w, const EffectRoutine& fn, double x);

// One frame pass's effect call of a row: its routine with the frame value
// F * w.freqValue, then its display name stored in w.VizualFxName. Returns
// whether the routine was called; if not, the state is left as it is.
bool DispatchRow(EffectState& w, const CatalogueRow& row);

// DispatchRow for the row of `number`; a number outside 1..kEffectCount
// calls nothing and leaves VizualFxName as it is.
bool DispatchEffect(EffectState& w, int64_t number);
