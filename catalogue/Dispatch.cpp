#include "catalogue/Dispatch.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/Numeric.h"

// Every effect subsystem's table of routine bindings. Adding a subsystem is
// one line here: X(itsRoutinesFunction).
#define LUMO_EFFECT_SUBSYSTEMS(X) \
  X(lightningRoutines)            \
  X(radialDotFieldRoutines)       \
  X(spokeFieldRoutines)           \
  X(pointCloudRoutines)           \
  X(polarSpiralRoutines)          \
  X(pixelCurveRoutines)           \
  X(pathFigureRoutines)           \
  X(rippleRoutines)               \
  X(recursiveFigureRoutines)      \
  X(textStampRoutines)

#define LUMO_DECLARE_SUBSYSTEM(fn) std::span<const RoutineBinding> fn();
LUMO_EFFECT_SUBSYSTEMS(LUMO_DECLARE_SUBSYSTEM)
#undef LUMO_DECLARE_SUBSYSTEM

namespace {

// The routine types stand in the variant in the order of the argument forms,
// so a binding's form is its variant index.
template <ArgForm F>
using RoutineOf = std::variant_alternative_t<static_cast<size_t>(F), EffectRoutine>;
static_assert(std::is_same_v<RoutineOf<ArgForm::NoX>, RoutineNoX>);
static_assert(std::is_same_v<RoutineOf<ArgForm::X>, RoutineX>);
static_assert(std::is_same_v<RoutineOf<ArgForm::XBand>, RoutineXBand>);
static_assert(std::is_same_v<RoutineOf<ArgForm::WholeX>, RoutineWholeX>);
static_assert(std::is_same_v<RoutineOf<ArgForm::WholeXBand>, RoutineWholeXBand>);
static_assert(std::is_same_v<RoutineOf<ArgForm::TreeX>, RoutineTree>);

const char* formName(size_t index) {
  static const char* const names[] = {"no x", "x F", "x F and band", "whole x F",
                                      "whole x F and band", "tree x F"};
  return index < std::size(names) ? names[index] : "?";
}

const std::unordered_map<std::string_view, int64_t>& numbersByRoutine() {
  static const auto byName = [] {
    std::unordered_map<std::string_view, int64_t> m;
    for (const CatalogueRow& row : catalogueRows()) m.emplace(row.routine, row.number);
    return m;
  }();
  return byName;
}

}  // namespace

void EffectDispatchTable::bind(std::span<const RoutineBinding> bindings) {
  auto joined = routines_;
  for (const RoutineBinding& b : bindings) {
    if (b.name == nullptr) throw std::logic_error("an effect routine is bound without a name");
    const std::string name = b.name;
    auto it = numbersByRoutine().find(name);
    if (it == numbersByRoutine().end()) continue;
    const CatalogueRow& row = *catalogueRow(it->second);
    if (joined[row.number])
      throw std::logic_error("effect routine " + name + " is bound twice");
    if (b.fn.index() != static_cast<size_t>(row.form))
      throw std::logic_error("effect routine " + name + " is bound with the form '" +
                             formName(b.fn.index()) + "' but effect " +
                             std::to_string(row.number) + " calls it with '" +
                             formName(static_cast<size_t>(row.form)) + "'");
    bool nullFunction = std::visit([](auto f) { return f == nullptr; }, b.fn);
    if (nullFunction) throw std::logic_error("effect routine " + name + " is bound to no function");
    joined[row.number] = b.fn;
  }
  routines_ = joined;
}

bool EffectDispatchTable::bound(int64_t number) const {
  return number >= 1 && number <= kEffectCount && routines_[number].has_value();
}

bool EffectDispatchTable::call(EffectState& w, int64_t number) const {
  if (!bound(number) || w.gfx == nullptr) return false;
  const CatalogueRow& row = *catalogueRow(number);
  const EffectRoutine& fn = *routines_[number];
  Graphics& g = *w.gfx;
  const double x = row.factor * w.freqValue;
  switch (row.form) {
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
      const double height = static_cast<double>(w.myPicture->Height());
      std::get<RoutineTree>(fn)(w, g, x, width / 2, height, height * 0.5, 0.0);
      break;
    }
  }
  w.VizualFxName = row.displayName;
  return true;
}

bool catalogueNamesRoutine(std::string_view routine) { return numbersByRoutine().contains(routine); }

std::span<const std::span<const RoutineBinding>> effectSubsystemBindings() {
#define LUMO_SUBSYSTEM_BINDINGS(fn) fn(),
  static const std::span<const RoutineBinding> all[] = {LUMO_EFFECT_SUBSYSTEMS(LUMO_SUBSYSTEM_BINDINGS)};
#undef LUMO_SUBSYSTEM_BINDINGS
  return all;
}

const EffectDispatchTable& effectDispatchTable() {
  static const EffectDispatchTable table = [] {
    EffectDispatchTable t;
    for (auto bindings : effectSubsystemBindings()) t.bind(bindings);
    return t;
  }();
  return table;
}

bool effectRoutineWritten(int64_t number) { return effectDispatchTable().bound(number); }

bool DispatchEffect(EffectState& w, int64_t number) { return effectDispatchTable().call(w, number); }
