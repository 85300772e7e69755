// Routine names of the bolt, shard and tile grid effects, bound to their
// functions with the argument form the catalogue calls them with.
#include <span>

#include "effects/Routines.h"
#include "effects/lightning/Lightning.h"

std::span<const RoutineBinding> bindingsBolts() {
  static const RoutineBinding table[] = {
      // Bolt effects.
      {"DrawLightning", RoutineXBand{&DrawLightning}},
      {"DrawWave", RoutineXBand{&DrawWave}},
      {"DrawNucleus", RoutineX{&DrawNucleus}},
      {"DrawFlux", RoutineX{&DrawFlux}},
      {"DrawShards", RoutineX{&DrawShards}},
      {"DrawPandemonium", RoutineX{&DrawPandemonium}},
      // Shard grids.
      {"DrawShards2", RoutineX{&DrawShards2}},
      {"DrawVirtualShards", RoutineX{&DrawVirtualShards}},
      {"DrawVirtualShards2", RoutineX{&DrawVirtualShards2}},
      {"DrawShards3", RoutineX{&DrawShards3}},
      // Shard spirals.
      {"DrawShardSpiral", RoutineX{&DrawShardSpiral}},
      {"DrawShardWaves", RoutineX{&DrawShardWaves}},
      {"DrawShardClouds", RoutineX{&DrawShardClouds}},
      {"DrawFuzzball", RoutineX{&DrawFuzzball}},
      {"DrawTheGathering", RoutineNoX{&DrawTheGathering}},
      {"DrawCubeStar", RoutineX{&DrawCubeStar}},
      // Line and wave tile grids.
      {"DrawMaze", RoutineX{&DrawMaze}},
      {"DrawRain2", RoutineX{&DrawRain2}},
      {"DrawCarnival", RoutineNoX{&DrawCarnival}},
      {"DrawDigitalWave", RoutineX{&DrawDigitalWave}},
      {"DrawDigitalWave2", RoutineX{&DrawDigitalWave2}},
      {"DrawTech", RoutineX{&DrawTech}},  // reached by no effect number
      // Shape and scale tile grids.
      {"DrawMagical", RoutineX{&DrawMagical}},
      {"DrawThe80s", RoutineX{&DrawThe80s}},
      {"DrawPizzaz", RoutineX{&DrawPizzaz}},
      {"DrawChainmail", RoutineX{&DrawChainmail}},
      {"DrawBubbles", RoutineX{&DrawBubbles}},  // reached by no effect number
      {"DrawDragonScale", RoutineX{&DrawDragonScale}},
      {"DrawDragonScale2", RoutineX{&DrawDragonScale2}},
      {"DrawDragonScale3", RoutineX{&DrawDragonScale3}},
      {"DrawCarbonation", RoutineX{&DrawCarbonation}},
  };
  return table;
}
