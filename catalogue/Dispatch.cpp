/*
 * Takes an effect number down to a call of its routine. DispatchEffect looks up the row,
 * DispatchRow scales the frame value, and callRoutine picks the argument list from the variant's
 * index; a false from any step passes straight back to the caller.
 */
#include <type_traits>
#include <variant>

#include "catalogue/Catalogue.h"
#include "platform/Numeric.h"

template <ArgForm F>
using RoutineOf = std::variant_alternative_t<static_cast<size_t>(F), EffectRoutine>;
// ArgForm values are cast from variant indexes, so reordering either list alone stops the build
// here instead of making std::get throw at run time.
static_assert(std::is_same_v<RoutineOf<ArgForm::NoX>, RoutineNoX>);
static_assert(std::is_same_v<RoutineOf<ArgForm::X>, RoutineX>);
static_assert(std::is_same_v<RoutineOf<ArgForm::XBand>, RoutineXBand>);
static_assert(std::is_same_v<RoutineOf<ArgForm::WholeX>, RoutineWholeX>);
static_assert(std::is_same_v<RoutineOf<ArgForm::WholeXBand>, RoutineWholeXBand>);
static_assert(std::is_same_v<RoutineOf<ArgForm::TreeX>, RoutineTree>);

bool callRoutine(EffectState& w, const EffectRoutine& fn, double x) {
  if (w.gfx == nullptr) return false;
  Graphics& g = *w.gfx;
  switch (static_cast<ArgForm>(fn.index())) {
    case ArgForm::NoX:
      std::get<RoutineNoX>(fn)(w, g);
      break;
    case ArgForm::X:
      std::get<RoutineX>(fn)(w, g, x);
      break;
    case ArgForm::XBand:
      std::get<RoutineXBand>(fn)(w, g, x, w.band);
      break;
    case ArgForm::WholeX:
      std::get<RoutineWholeX>(fn)(w, g, Int(x));
      break;
    case ArgForm::WholeXBand:
      std::get<RoutineWholeXBand>(fn)(w, g, Int(x), w.band);
      break;
    case ArgForm::TreeX: {
      if (!w.myPicture) return false;
      // The tree grows from the middle of the bottom edge, its first branch
      // half the picture high, at angle 0; the size is read in every call.
      const double width = static_cast<double>(w.myPicture->Width());
      // An 800 by 600 picture gives root (400, 600) and a first branch of 300.
      const double height = static_cast<double>(w.myPicture->Height());
      std::get<RoutineTree>(fn)(w, g, x, width / 2, height, height * 0.5, 0.0);
      break;
    }
  }
  return true;
}

bool DispatchRow(EffectState& w, const CatalogueRow& row) {
  // A factor of 0.5 and a freqValue of 30 pass x = 15. The name is stored after the routine
  // returns, so a throwing routine skips that step.
  if (!callRoutine(w, row.fn, row.factor * w.freqValue)) return false;
  w.VizualFxName = row.displayName;
  return true;
}

bool DispatchEffect(EffectState& w, int64_t number) {
  const CatalogueRow* row = catalogueRow(number);
  return row != nullptr && DispatchRow(w, *row);
}
