#pragma once
// Lightning effects, shards and tile grids: the effects drawn with the
// midpoint displacement bolts (bolts.h), the shard grids and shard spirals,
// and the line, wave, shape and scale tile grids.
#include <cstdint>

#include "platform/Graphics.h"
#include "state/EffectState.h"

// Bolt effects: bolts and shards drawn straight from the bolt subroutines.
void DrawLightning(EffectState& w, Graphics& g, double x, int64_t band);
void DrawWave(EffectState& w, Graphics& g, double x, int64_t band);
void DrawNucleus(EffectState& w, Graphics& g, double x);
void DrawFlux(EffectState& w, Graphics& g, double x);
void DrawShards(EffectState& w, Graphics& g, double x);
void DrawPandemonium(EffectState& w, Graphics& g, double x);

// Shard grids: lightning shards on grids of cells or at one point.
void DrawShards2(EffectState& w, Graphics& g, double x);
void DrawVirtualShards(EffectState& w, Graphics& g, double x);
void DrawVirtualShards2(EffectState& w, Graphics& g, double x);
void DrawShards3(EffectState& w, Graphics& g, double x);

// Shard spirals: lightning shards along spiral curves.
void DrawShardSpiral(EffectState& w, Graphics& g, double x);
void DrawShardWaves(EffectState& w, Graphics& g, double x);
void DrawShardClouds(EffectState& w, Graphics& g, double x);
void DrawFuzzball(EffectState& w, Graphics& g, double x);
void DrawTheGathering(EffectState& w, Graphics& g);
void DrawCubeStar(EffectState& w, Graphics& g, double x);

// Line and wave tile grids.
void DrawMaze(EffectState& w, Graphics& g, double x);
void DrawRain2(EffectState& w, Graphics& g, double x);
void DrawCarnival(EffectState& w, Graphics& g);
void DrawDigitalWave(EffectState& w, Graphics& g, double x);
void DrawDigitalWave2(EffectState& w, Graphics& g, double x);
void DrawTech(EffectState& w, Graphics& g, double x);

// Shape and scale tile grids.
void DrawMagical(EffectState& w, Graphics& g, double x);
void DrawThe80s(EffectState& w, Graphics& g, double x);
void DrawPizzaz(EffectState& w, Graphics& g, double x);
void DrawChainmail(EffectState& w, Graphics& g, double x);
void DrawBubbles(EffectState& w, Graphics& g, double x);
void DrawDragonScale(EffectState& w, Graphics& g, double x);
void DrawDragonScale2(EffectState& w, Graphics& g, double x);
void DrawDragonScale3(EffectState& w, Graphics& g, double x);
void DrawCarbonation(EffectState& w, Graphics& g, double x);
