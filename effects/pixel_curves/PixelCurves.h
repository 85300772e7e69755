/*
 * Declares free functions that each draw one figure per call, with whatever must last between
 * calls, such as `angle1` or `LastColor`, kept in the EffectState passed in. Routines with an `x`
 * are handed the frame value, while the others have only that state and the Graphics to work from.
 * The Archimedes members plot through `w.surf` and read the picture's size from `g`, so both must
 * be ready before a call, whereas the cross spiral members fill ovals on `g` itself.
 */
#pragma once
// The pixel curves and orbits: every routine of the subsystem, by family.
#include <cstdint>

#include "platform/Graphics.h"
#include "state/EffectState.h"

// Ellipse orbit trails.
void DrawCake(EffectState& w, Graphics& g);
void DrawLoopy(EffectState& w, Graphics& g);
void DrawConvergence(EffectState& w, Graphics& g);
void DrawClone(EffectState& w, Graphics& g);
void DrawDrill(EffectState& w, Graphics& g);
void DrawBendSpaceTime(EffectState& w, Graphics& g);
void DrawCanister(EffectState& w, Graphics& g);
// The only ellipse orbit trail that takes `x`, so it cannot share a two-argument function pointer
// type with the others.
void DrawLoopter(EffectState& w, Graphics& g, double x);

// Orbit curves.
void DrawTowers(EffectState& w, Graphics& g, double x);
void DrawAirFlow(EffectState& w, Graphics& g, double x);
void DrawParticleSwarm(EffectState& w, Graphics& g, double x);
void DrawRingOfDonuts(EffectState& w, Graphics& g, double x);
void DrawOneRing(EffectState& w, Graphics& g, double x);
void DrawOneRing2(EffectState& w, Graphics& g, double x);
void DrawOneRing3(EffectState& w, Graphics& g, double x);
void DrawOneRing4(EffectState& w, Graphics& g, double x);
void DrawOneRing5(EffectState& w, Graphics& g, double x);
void DrawTumbler(EffectState& w, Graphics& g, double x);
void DrawOneRing6(EffectState& w, Graphics& g, double x);

// Pixel trails.
void DrawPixelStarBurst(EffectState& w, Graphics& g, double x);
void DrawSpiralShell(EffectState& w, Graphics& g, double x);
void DrawRainbowWave(EffectState& w, Graphics& g, double x);
void DrawPixelChristmasTree(EffectState& w, Graphics& g, double x);
void DrawPixelStar(EffectState& w, Graphics& g, double x);
void DrawCometSpider(EffectState& w, Graphics& g, double x);
void DrawRocketing(EffectState& w, Graphics& g, double x);
void DrawGrace(EffectState& w, Graphics& g, double x);
void DrawPixelSpace(EffectState& w, Graphics& g, double x);
void DrawPixelCommet(EffectState& w, Graphics& g, double x);

// Golden dot pairs.
void DrawCircus(EffectState& w, Graphics& g, double x);
void DrawBOMB1(EffectState& w, Graphics& g, double x);
void DrawBomb2(EffectState& w, Graphics& g, double x);
void DrawBomb3(EffectState& w, Graphics& g, double x);
void DrawNeuron(EffectState& w, Graphics& g, double x);
void DrawQCode(EffectState& w, Graphics& g, double x);
void DrawSpiderWeb(EffectState& w, Graphics& g, double x);
void DrawStellar(EffectState& w, Graphics& g, double x);
void AAA9(EffectState& w, Graphics& g, double x);

// Golden spirals.
void DrawBubbleSpiral(EffectState& w, Graphics& g, double x);
void DrawGalaxy(EffectState& w, Graphics& g, double x);
void DrawGalaxy2(EffectState& w, Graphics& g, double x);
void DrawBottle(EffectState& w, Graphics& g, double x);

// Parametric sprays.
void DrawSpiderSprial(EffectState& w, Graphics& g, double x);
void DrawHero(EffectState& w, Graphics& g, double x);
void DrawTornadoTop(EffectState& w, Graphics& g, double x);
void DrawWaterSpout(EffectState& w, Graphics& g, double x);
void DrawSwirl(EffectState& w, Graphics& g, double x);
void DrawWaterMain(EffectState& w, Graphics& g, double x);
void DrawFireSpout(EffectState& w, Graphics& g, double x);
void DrawMistFountain(EffectState& w, Graphics& g, double x);
void DrawBroadcast(EffectState& w, Graphics& g, double x);

// Pixel lines.
void DrawCandles(EffectState& w, Graphics& g, double x);
void DrawWaterDam(EffectState& w, Graphics& g, double x);
void DrawParty(EffectState& w, Graphics& g, double x);
void DrawStitches(EffectState& w, Graphics& g, double x);

// Archimedes spiral members.
void DrawShower(EffectState& w, Graphics& g, double x);
// The offsets are r * Cos(Tan(u)) / D and r * Sin(Cos(u)) / D, so the second stays within about
// 0.84 of r / D. D is a whole number: with phi near 1.618, x = 10 gives Int(11.618) = 11.
void DrawCrosshairs(EffectState& w, Graphics& g, double x);
// Cos(Sin(u)) stays between about 0.54 and 1, and the Sign factor makes the other offset exactly r
// / D in size, or 0 where the cosine is 0.
void DrawCrosshairs2(EffectState& w, Graphics& g, double x);
// Sign(u) is 1 for every positive u, so the first offset is a constant 0.54 of r / D there, and
// the full r / D only at u = 0.
void DrawCrosshairs3(EffectState& w, Graphics& g, double x);
// Uses the offsets of DrawCrosshairs2 but divides by the arm factor, and raises `angle1` first
// because the colour is computed from it.
void DrawXWingsX(EffectState& w, Graphics& g, double x);
// Returns at x = 0 before touching any state. Otherwise `peakColour` runs before `LastPeek` is
// overwritten with 2x and before `LastColor` is read; x = 7 leaves 14 there.
void DrawBlender1(EffectState& w, Graphics& g, double x);

// God's Ratio lattices.
void DrawGodsRatio3(EffectState& w, Graphics& g, double x);
void DrawGodsRatio4(EffectState& w, Graphics& g, double x);

// Cross spiral members.
void DrawSwirlingBlades(EffectState& w, Graphics& g, double x);
// Leaves the EffectState untouched. The radius is a running sum, so each step depends on those
// before it: x = 2 gives about 2.06, then 3.09. A frame value of 3.5 takes three steps and lays 18
// dots; below 1 nothing is drawn.
void DrawPathways(EffectState& w, Graphics& g, double x);

// Golden orbit trails.
void DrawDonut(EffectState& w, Graphics& g);
void DrawCubeish(EffectState& w, Graphics& g);
void DrawCubeish2(EffectState& w, Graphics& g);
void DrawTransMorpher(EffectState& w, Graphics& g);
void DrawFerris3(EffectState& w, Graphics& g);
void DrawTransMorpher2(EffectState& w, Graphics& g);
void DrawTransMorpher3(EffectState& w, Graphics& g);
void DrawPlanetGumball(EffectState& w, Graphics& g);
void DrawPlanetIceNFire(EffectState& w, Graphics& g);
void DrawPlanetMango(EffectState& w, Graphics& g);
void DrawWhiteDwarf(EffectState& w, Graphics& g);
void DrawSunFlower(EffectState& w, Graphics& g);
void DrawEventHorion(EffectState& w, Graphics& g);
void DrawDPad(EffectState& w, Graphics& g);
void Drawinfinity(EffectState& w, Graphics& g);
// Takes `x`, unlike the golden orbit trails declared above it, so it needs the three-argument
// call.
void DrawGate(EffectState& w, Graphics& g, double x);
