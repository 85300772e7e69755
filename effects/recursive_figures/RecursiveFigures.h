#pragma once
// The recursive figures: dragon folds, stained glass, fractal trees, circle
// rows, snap vines and the word vine. Each effect routine regrows its whole
// figure on every call; the recursion keeps its working values in arguments.
#include <cstdint>

#include "platform/Graphics.h"
#include "state/EffectState.h"

// Dragon folds: the effect routines and their fold subroutines.
void DragonFractal(EffectState& w, Graphics& g, double x);
void DragonFractal2(EffectState& w, Graphics& g, double x);
void DragonFractal3(EffectState& w, Graphics& g, double x);
void DragonFractal4(EffectState& w, Graphics& g, double x);
void DragonFractal5(EffectState& w, Graphics& g, double x);
void DragonFractalRec(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                      int64_t depth, double x);
void DragonFractalRec2(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x);
void DragonFractalRec3(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x);
void DragonFractalRec4(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x);
void DragonFractalRec5(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x);

// Stained glass.
void DrawStainGlass(EffectState& w, Graphics& g, double x);
void StainGlass(EffectState& w, Graphics& g, double cx, double cy, double s);

// Fractal trees: each routine is its own recursion, called by the dispatch
// for the root with (x, W/2, H, H/2, 0).
void DrawFracking1(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle);
void DrawFracking2(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle);
void DrawFracking3(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle);
void DrawCelebration(EffectState& w, Graphics& g, double x, double X, double Y, double length,
                     double angle);

// Circle rows and the empty figure routine; no effect number reaches them.
void circleFractal(EffectState& w, Graphics& g, double x);
void circleRec(EffectState& w, Graphics& g, int64_t cx, int64_t cy, int64_t r);
void Z_Trifroce(EffectState& w, Graphics& g, double x);

// Snap vines: the effect routines and the five step pairs.
void DrawSnapDragon(EffectState& w, Graphics& g);
void DrawSnapDragon2(EffectState& w, Graphics& g);
void DrawPixelBranch(EffectState& w, Graphics& g);
void DrawPixelDragon(EffectState& w, Graphics& g);
void DrawPixelGarden(EffectState& w, Graphics& g);
void DrawPixelCrest(EffectState& w, Graphics& g);
void DrawSnapBranch1(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawSnapBranch2(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelBranch1(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelBranch2(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelDragonRec1(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelDragonRec2(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelGarden1(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelGarden2(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelCrestRec1(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawPixelCrestRec2(EffectState& w, Graphics& g, double s, double h, double px, double py);

// The word vine.
void DrawQuorvaxDragon(EffectState& w, Graphics& g);
void DrawQuorvaxDragonRec1(EffectState& w, Graphics& g, double s, double h, double px, double py);
void DrawQuorvaxDragonRec2(EffectState& w, Graphics& g, double s, double h, double px, double py);
