/*
 * Pairs each text stamp's routine name with its draw function and hands the pairs out as one
 * table, which textStampRoutines joins into the list it returns.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/text_stamps/TextStamps.h"

// The text stamps, bound by their routine names. DrawQuorvax12 is bound too,
// though no effect number calls it.
std::span<const RoutineBinding> bindingsTextStamps() {
  // Static, because the returned span only points at these rows and would dangle if the array
  // ended with the call. Nothing ties a string to the function beside it, so a rename has to
  // change both by hand.
  static const RoutineBinding table[] = {
      {"DrawScanning", RoutineX{&DrawScanning}},
      {"DrawQuorvax", RoutineX{&DrawQuorvax}},
      {"DrawLMR_Spinner", RoutineX{&DrawLMR_Spinner}},
      {"DrawQuorvax2", RoutineX{&DrawQuorvax2}},
      {"DrawQuorvax3", RoutineX{&DrawQuorvax3}},
      {"DrawQuorvax4", RoutineX{&DrawQuorvax4}},
      {"DrawQuorvax8", RoutineX{&DrawQuorvax8}},
      {"DrawLMR", RoutineX{&DrawLMR}},
      {"DrawLMR2", RoutineX{&DrawLMR2}},
      {"DrawLmr9", RoutineX{&DrawLmr9}},
      {"DrawQuorvax9", RoutineX{&DrawQuorvax9}},
      {"DrawLMR4", RoutineX{&DrawLMR4}},
      {"DrawLMR5", RoutineX{&DrawLMR5}},
      {"DrawQuorvax5", RoutineX{&DrawQuorvax5}},
      {"DrawQuorvax6", RoutineX{&DrawQuorvax6}},
      {"DrawLMR3", RoutineX{&DrawLMR3}},
      {"DrawQuorvaxGiltz", RoutineX{&DrawQuorvaxGiltz}},
      {"DrawQuorvaxSignal", RoutineX{&DrawQuorvaxSignal}},
      {"DrawQuorvaxDiamond", RoutineX{&DrawQuorvaxDiamond}},
      {"DrawQuorvax12", RoutineX{&DrawQuorvax12}},
      {"DrawQuorvax7", RoutineX{&DrawQuorvax7}},
      {"DrawQuorvax11", RoutineX{&DrawQuorvax11}},
      {"DrawQuorvaxWorm", RoutineX{&DrawQuorvaxWorm}},
      {"DrawQuorvaxSnake", RoutineX{&DrawQuorvaxSnake}},
      {"DrawLMR6", RoutineX{&DrawLMR6}},
      {"DrawLMR7", RoutineX{&DrawLMR7}},
      {"DrawLMR8", RoutineX{&DrawLMR8}},
      {"DrawLmr10", RoutineX{&DrawLmr10}},
  };
  // The span takes its length from the array, so a new row needs no count changed.
  return table;
}
