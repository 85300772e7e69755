#pragma once
// Lattices, lattice webs and simple shapes: the flower rosettes, the box
// grids, the pixel and line lattice webs and the one-figure effects.
#include <cstdint>

#include "platform/Graphics.h"
#include "state/EffectState.h"

// Flower rosettes.
void DrawFlowerOfLife_01(EffectState& w, Graphics& g, double x);
void DrawFlowerOfLife_02(EffectState& w, Graphics& g, double x);
void DrawFlowerOfLife_03(EffectState& w, Graphics& g, double x);
void DrawFlowerOfLife_04(EffectState& w, Graphics& g, double x);
void DrawFlowerOfLife_05(EffectState& w, Graphics& g, double x);

// Box grids.
void DrawThe80s_2(EffectState& w, Graphics& g, double x);
void DrawBoxyScroll(EffectState& w, Graphics& g, double x);
void X_DrawStarfish_18(EffectState& w, Graphics& g, double x);

// Pixel lattice webs.
void DrawFlow(EffectState& w, Graphics& g, double x);
void DrawCircle(EffectState& w, Graphics& g, double x);
void DrawLazerWeb(EffectState& w, Graphics& g, double x);
void DrawGodsRatio(EffectState& w, Graphics& g, double x);

// Line and dot lattice webs.
void DrawPowerCore(EffectState& w, Graphics& g, double x);
void DrawSpaceBridge(EffectState& w, Graphics& g, double x);
void DrawWeb(EffectState& w, Graphics& g, double x);
void DrawNuclearAtom(EffectState& w, Graphics& g, double x);
void DrawNeuroGrid(EffectState& w, Graphics& g, double x);

// Simple shapes.
void DrawSquare(EffectState& w, Graphics& g, double x, int64_t band);
void DrawAttack(EffectState& w, Graphics& g, double x);
void DrawSnow(EffectState& w, Graphics& g, double x);
void DrawMatrixBG(EffectState& w, Graphics& g, double x);
void DrawDX(EffectState& w, Graphics& g, double x);
void DrawConfetti(EffectState& w, Graphics& g, double x);
void DrawTransporter(EffectState& w, Graphics& g, double x);
void _DrawORB(EffectState& w, Graphics& g, double x);
void DrawSpeedMeter(EffectState& w, Graphics& g, double x);
