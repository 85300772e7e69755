#pragma once
// The join of the catalogue's rows with the effect subsystems' routine
// bindings. DispatchEffect uses the table joined from every subsystem; tests
// build their own from fake routines.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "effects/Routines.h"

class EffectDispatchTable {
 public:
  EffectDispatchTable() = default;  // nothing bound: every call is skipped

  // Binds each routine to the row that names it. A name that no row holds is
  // a routine that no effect number calls and is passed over. A routine bound
  // twice, or a function missing or of another argument form than its row's,
  // is a programming error: throws std::logic_error naming the routine, and
  // binds nothing of this list.
  void bind(std::span<const RoutineBinding> bindings);

  bool bound(int64_t number) const;

  // Calls the routine of `number` with the arguments of its row's form and
  // then stores the row's display name in w.VizualFxName. Returns false, and
  // touches nothing, for a number outside 1..502, an unbound row, or a state
  // without its drawing context (or, for the tree form, without its picture).
  bool call(EffectState& w, int64_t number) const;

 private:
  std::array<std::optional<EffectRoutine>, kEffectCount + 1> routines_{};  // by effect number
};

// Every effect subsystem's bindings, as they are joined.
std::span<const std::span<const RoutineBinding>> effectSubsystemBindings();

// Whether a catalogue row names this routine.
bool catalogueNamesRoutine(std::string_view routine);

// The table joined from every effect subsystem, on first use.
const EffectDispatchTable& effectDispatchTable();
