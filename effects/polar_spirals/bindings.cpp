/*
 * Pairs each routine's name with a pointer to the function that draws it, so that an effect can be
 * picked by a string instead of a direct call. The wrapper around each pointer states the argument
 * list: a Double or whole-number frame value, with or without the pass counter's value. Two
 * functions each hold one constant table and hand out a view of it, with no drawing and no effect
 * state touched here. A routine whose arguments fit none of these shapes needs a small adapter
 * that fixes the extra ones.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/polar_spirals/PolarSpirals.h"

namespace {

// Nothing calls the laser show; bound by name with the left-hand corner line.
void lazerfestLeft(EffectState& w, Graphics& g, double x) { Drawlazerfest(w, g, x, "left"); }

}  // namespace

// The Archimedes spirals, line bursts, log spirals, octets, quarks, rings
// and sweeps of the polar spirals, by routine name.
std::span<const RoutineBinding> bindingsSpirals() {
  // The wrapper in a row has to agree with the declaration in PolarSpirals.h: DrawPineapple takes
  // int64_t x and a band value, hence RoutineWholeXBand, while DrawRingsOfRock takes a double x
  // and a band value, hence RoutineXBand. The Drawlazerfest row points at the adapter, since the
  // routine itself also wants a string.
  static const RoutineBinding table[] = {
      {"DrawArchimedes", RoutineWholeX{&DrawArchimedes}},
      {"DrawDazzel", RoutineWholeXBand{&DrawDazzel}},
      {"DrawSprialStar", RoutineWholeXBand{&DrawSprialStar}},
      {"DrawRingsOfRock", RoutineXBand{&DrawRingsOfRock}},
      {"DrawPineapple", RoutineWholeXBand{&DrawPineapple}},
      {"DrawWarpSpeed", RoutineX{&DrawWarpSpeed}},
      {"DrawArchimedesStar", RoutineX{&DrawArchimedesStar}},
      {"DrawArchimedesSpiral", RoutineXBand{&DrawArchimedesSpiral}},
      {"DrawPhoton", RoutineXBand{&DrawPhoton}},
      {"DrawTimeMachine", RoutineX{&DrawTimeMachine}},
      {"DrawXWings", RoutineX{&DrawXWings}},
      {"DrawNeonDisk", RoutineX{&DrawNeonDisk}},
      {"DrawBuzzSaw", RoutineX{&DrawBuzzSaw}},
      {"DrawWhirlWind", RoutineX{&DrawWhirlWind}},
      {"DrawSuperNova", RoutineX{&DrawSuperNova}},
      {"DrawBlender", RoutineX{&DrawBlender}},
      {"DrawHurricane", RoutineX{&DrawHurricane}},
      {"DrawLogSpiral", RoutineX{&DrawLogSpiral}},
      {"DrawShow", RoutineX{&DrawShow}},
      {"Drawlazerfest", RoutineX{&lazerfestLeft}},
      {"DrawSnowFlake", RoutineX{&DrawSnowFlake}},
      {"DrawStarLight", RoutineX{&DrawStarLight}},
      {"DrawQuarks", RoutineX{&DrawQuarks}},
      {"DrawQuarks2", RoutineX{&DrawQuarks2}},
      {"DrawLightLife", RoutineX{&DrawLightLife}},
      {"DrawDNA", RoutineX{&DrawDNA}},
      {"DrawLightRainBG", RoutineX{&DrawLightRainBG}},
      {"DrawHelix", RoutineX{&DrawHelix}},
      {"DrawPolyStar", RoutineX{&DrawPolyStar}},
      {"DrawPixelConfetti", RoutineX{&DrawPixelConfetti}},
      {"DrawPowerBlast", RoutineX{&DrawPowerBlast}},
      {"DrawWhirlPool", RoutineX{&DrawWhirlPool}},
      {"DrawNinjaStar", RoutineX{&DrawNinjaStar}},
      {"DrawNinjaStar2", RoutineX{&DrawNinjaStar2}},
  };
  // The span takes its length from the array type, so a new row needs no count changed. It only
  // views the rows; the table is static because a plain local array would be gone once the
  // function returned.
  return table;
}

// The burst spirals, wing curves, column curves and cross spirals.
std::span<const RoutineBinding> bindingsCurves() {
  // DrawFire is the one row here that takes a band value. Some names differ from a neighbour's by
  // capitals as well as by the digit, as DrawFirecracker and DrawFireCracker2 do, so a key must be
  // copied exactly.
  static const RoutineBinding table[] = {
      {"DrawDetonation", RoutineX{&DrawDetonation}},
      {"DrawExplosiveWave", RoutineX{&DrawExplosiveWave}},
      {"DrawRainbowRoad", RoutineX{&DrawRainbowRoad}},
      {"DrawRopeWings", RoutineX{&DrawRopeWings}},
      {"DrawRopeWings2", RoutineX{&DrawRopeWings2}},
      {"DrawWingCoils", RoutineX{&DrawWingCoils}},
      {"DrawWaveTunnel", RoutineX{&DrawWaveTunnel}},
      {"DrawSignWave", RoutineX{&DrawSignWave}},
      {"DrawFirecracker", RoutineX{&DrawFirecracker}},
      {"DrawUltraNova", RoutineX{&DrawUltraNova}},
      {"DrawHourGlass", RoutineX{&DrawHourGlass}},
      {"DrawFireCracker2", RoutineX{&DrawFireCracker2}},
      {"DrawWaterFall", RoutineX{&DrawWaterFall}},
      {"DrawOcean", RoutineX{&DrawOcean}},
      {"DrawWaterfall2", RoutineX{&DrawWaterfall2}},
      {"DrawWaterfall3", RoutineX{&DrawWaterfall3}},
      {"DrawVolcano", RoutineX{&DrawVolcano}},
      {"DrawSeismicWave", RoutineX{&DrawSeismicWave}},
      {"DrawSeismicWave2", RoutineX{&DrawSeismicWave2}},
      {"DrawOpticTree", RoutineX{&DrawOpticTree}},
      {"DrawFountainLights", RoutineX{&DrawFountainLights}},
      {"DrawFire", RoutineXBand{&DrawFire}},
      {"DrawRain", RoutineX{&DrawRain}},
      {"DrawDigitalDIsc", RoutineX{&DrawDigitalDIsc}},
      {"DrawFeather", RoutineX{&DrawFeather}},
      {"DrawFeather2", RoutineX{&DrawFeather2}},
      {"DrawRift", RoutineX{&DrawRift}},
      {"DrawRift2", RoutineX{&DrawRift2}},
      {"DrawRift3", RoutineX{&DrawRift3}},
      {"DrawChaotic_OLD", RoutineX{&DrawChaotic_OLD}},
      {"DrawAngel", RoutineX{&DrawAngel}},
      {"DrawCrossSprial", RoutineX{&DrawCrossSprial}},
      {"DrawCrossroads", RoutineX{&DrawCrossroads}},
      {"DrawFilament", RoutineX{&DrawFilament}},
      {"DrawHallWay", RoutineX{&DrawHallWay}},
      {"DrawSpiderFlower", RoutineX{&DrawSpiderFlower}},
      {"DrawHypnotize", RoutineX{&DrawHypnotize}},
  };
  // The table is built on the first call, and later calls return a view of the same rows, which
  // the caller neither owns nor frees.
  return table;
}
