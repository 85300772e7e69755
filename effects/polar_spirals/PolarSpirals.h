#pragma once
// The polar spirals and curves: every routine of the subsystem, by family.
// Each takes the effect state and the drawing context, then the arguments its
// catalogue row names. Four take the frame value as a whole number; five take
// the pass counter's value as an argument they ignore, named `bandArg` so it
// never stands in for the state's own `band`.
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "state/EffectState.h"

// Archimedes pixel spirals.
void DrawArchimedes(EffectState& w, Graphics& g, int64_t x);
void DrawDazzel(EffectState& w, Graphics& g, int64_t x, int64_t bandArg);
void DrawSprialStar(EffectState& w, Graphics& g, int64_t x, int64_t bandArg);
void DrawRingsOfRock(EffectState& w, Graphics& g, double x, int64_t bandArg);
void DrawPineapple(EffectState& w, Graphics& g, int64_t x, int64_t bandArg);
void DrawWarpSpeed(EffectState& w, Graphics& g, double x);

// Archimedes line bursts.
void DrawArchimedesStar(EffectState& w, Graphics& g, double x);
void DrawArchimedesSpiral(EffectState& w, Graphics& g, double x, int64_t bandArg);
void DrawPhoton(EffectState& w, Graphics& g, double x, int64_t bandArg);

// Arctangent and four-fold spirals.
void DrawTimeMachine(EffectState& w, Graphics& g, double x);
void DrawXWings(EffectState& w, Graphics& g, double x);
void DrawNeonDisk(EffectState& w, Graphics& g, double x);
void DrawBuzzSaw(EffectState& w, Graphics& g, double x);
void DrawWhirlWind(EffectState& w, Graphics& g, double x);
void DrawSuperNova(EffectState& w, Graphics& g, double x);

// Archimedes 1.0009 spirals on the shared recipe.
void DrawBlender(EffectState& w, Graphics& g, double x);
void DrawHurricane(EffectState& w, Graphics& g, double x);

// Burst spirals and wing curves.
void DrawDetonation(EffectState& w, Graphics& g, double x);
void DrawExplosiveWave(EffectState& w, Graphics& g, double x);
void DrawRainbowRoad(EffectState& w, Graphics& g, double x);
void DrawRopeWings(EffectState& w, Graphics& g, double x);
void DrawRopeWings2(EffectState& w, Graphics& g, double x);
void DrawWingCoils(EffectState& w, Graphics& g, double x);
void DrawWaveTunnel(EffectState& w, Graphics& g, double x);
void DrawSignWave(EffectState& w, Graphics& g, double x);
void DrawFirecracker(EffectState& w, Graphics& g, double x);
void DrawUltraNova(EffectState& w, Graphics& g, double x);
void DrawHourGlass(EffectState& w, Graphics& g, double x);
void DrawFireCracker2(EffectState& w, Graphics& g, double x);
void DrawWaterFall(EffectState& w, Graphics& g, double x);
void DrawOcean(EffectState& w, Graphics& g, double x);
void DrawWaterfall2(EffectState& w, Graphics& g, double x);
void DrawWaterfall3(EffectState& w, Graphics& g, double x);
void DrawVolcano(EffectState& w, Graphics& g, double x);

// Log spirals and the stage show.
void DrawLogSpiral(EffectState& w, Graphics& g, double x);
void DrawShow(EffectState& w, Graphics& g, double x);
void DrawShow2(EffectState& w, Graphics& g, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t D,
               Color c, double v);
void Drawlazerfest(EffectState& w, Graphics& g, double x, const std::string& s);

// Snowflake octets and quark particles.
void DrawSnowFlake(EffectState& w, Graphics& g, double x);
void DrawStarLight(EffectState& w, Graphics& g, double x);
void DrawQuarks(EffectState& w, Graphics& g, double x);
void DrawQuarks2(EffectState& w, Graphics& g, double x);

// Pentagon rings.
void DrawLightLife(EffectState& w, Graphics& g, double x);
void DrawDNA(EffectState& w, Graphics& g, double x);
void DrawLightRainBG(EffectState& w, Graphics& g, double x);
void DrawHelix(EffectState& w, Graphics& g, double x);
void DrawPolyStar(EffectState& w, Graphics& g, double x);
void DrawPixelConfetti(EffectState& w, Graphics& g, double x);
void DrawPowerBlast(EffectState& w, Graphics& g, double x);

// Radial sweeps: the Whirl Pool and the ninja stars.
void DrawWhirlPool(EffectState& w, Graphics& g, double x);
void DrawNinjaStar(EffectState& w, Graphics& g, double x);
void DrawNinjaStar2(EffectState& w, Graphics& g, double x);

// Column curves.
void DrawSeismicWave(EffectState& w, Graphics& g, double x);
void DrawSeismicWave2(EffectState& w, Graphics& g, double x);
void DrawOpticTree(EffectState& w, Graphics& g, double x);
void DrawFountainLights(EffectState& w, Graphics& g, double x);
void DrawFire(EffectState& w, Graphics& g, double x, int64_t bandArg);
void DrawRain(EffectState& w, Graphics& g, double x);
void DrawDigitalDIsc(EffectState& w, Graphics& g, double x);
void DrawFeather(EffectState& w, Graphics& g, double x);
void DrawFeather2(EffectState& w, Graphics& g, double x);
void DrawRift(EffectState& w, Graphics& g, double x);
void DrawRift2(EffectState& w, Graphics& g, double x);
void DrawRift3(EffectState& w, Graphics& g, double x);
void DrawChaotic_OLD(EffectState& w, Graphics& g, double x);

// Cross spirals.
void DrawAngel(EffectState& w, Graphics& g, double x);
void DrawCrossSprial(EffectState& w, Graphics& g, double x);
void DrawCrossroads(EffectState& w, Graphics& g, double x);
void DrawFilament(EffectState& w, Graphics& g, double x);
void DrawHallWay(EffectState& w, Graphics& g, double x);
void DrawSpiderFlower(EffectState& w, Graphics& g, double x);
void DrawHypnotize(EffectState& w, Graphics& g, double x);
