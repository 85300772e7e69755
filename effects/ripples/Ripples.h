/*
 * Declares the drawing entry points of one subsystem as free functions that share a single calling
 * convention. Each one receives the effect state and the graphics target by non-const reference
 * and returns nothing, so its results show only through those two objects or other side effects.
 * Most also take a double x; the rest have no third parameter. These are the two shapes that the
 * recursive figures' table wraps as RoutineX and RoutineNoX, so changing a parameter list here
 * also changes which wrapper fits the function's address.
 */
#pragma once
// The ripples, line figures and animations: every routine of the subsystem,
// with the argument form its catalogue row calls it with. Routines that no
// effect number reaches are declared with the rest; they run only in tests.
#include "effects/Routines.h"

// Bouncing point (bouncers.cpp).
void DrawBouncer(EffectState& w, Graphics& g, double x);
void DrawBouncer2(EffectState& w, Graphics& g, double x);
// This and DrawGhostOrbs1 are separate functions, not overloads, so either address can be taken
// without a cast.
void DrawGhostOrbs(EffectState& w, Graphics& g, double x);
void DrawGhostOrbs1(EffectState& w, Graphics& g, double x);
void DrawTheBlackHole(EffectState& w, Graphics& g, double x);

// Hologram Lissajous figures (holograms.cpp).
void DrawHologram(EffectState& w, Graphics& g);
// Takes x although DrawHologram and DrawHologram3 do not, so the group cannot be bound with one
// wrapper.
void DrawHologram2(EffectState& w, Graphics& g, double x);
void DrawHologram3(EffectState& w, Graphics& g);
void DrawWaves(EffectState& w, Graphics& g, double x);
// With no x passed in, any change from call to call has to come from the state, the graphics
// target or something outside the arguments.
void DrawPixizzlers(EffectState& w, Graphics& g);
void DrawWaves2(EffectState& w, Graphics& g, double x);

// Rectangle ripples (rectangle_ripples.cpp).
void DrawWaterPetal(EffectState& w, Graphics& g, double x);
void DrawThunderstruck(EffectState& w, Graphics& g, double x);
void DrawDownTheDrain(EffectState& w, Graphics& g, double x);
// The identifier must be spelled exactly like this in the definition and at every use.
void DrawSwiringTree(EffectState& w, Graphics& g, double x);
void DrawRipples(EffectState& w, Graphics& g, double x);
void DrawRipples2(EffectState& w, Graphics& g, double x);
void DrawRadiate(EffectState& w, Graphics& g, double x);
void DrawRadiate2(EffectState& w, Graphics& g, double x);
void DrawWaterHole(EffectState& w, Graphics& g, double x);
// The Floret routines all have the same type, so swapping two of them in a table still compiles
// and simply draws the other figure.
void DrawFloret(EffectState& w, Graphics& g, double x);
void DrawFloret2(EffectState& w, Graphics& g, double x);
void DrawFloret3(EffectState& w, Graphics& g, double x);
void DrawFloret4(EffectState& w, Graphics& g, double x);
void DrawFloret5(EffectState& w, Graphics& g, double x);
void DrawFloret6(EffectState& w, Graphics& g, double x);
void DrawFloret7(EffectState& w, Graphics& g, double x);
void DrawFloret8(EffectState& w, Graphics& g, double x);
void DrawFloret9(EffectState& w, Graphics& g, double x);
// Declared apart from DrawRipples and DrawRipples2; the order of declarations has no effect on
// calls or binding.
void DrawRipples3(EffectState& w, Graphics& g, double x);
void DrawRadiate3(EffectState& w, Graphics& g, double x);
void DrawOverFlow(EffectState& w, Graphics& g, double x);
void DrawOverFlow2(EffectState& w, Graphics& g, double x);
void DrawFabricOfTIme(EffectState& w, Graphics& g, double x);
void DrawDataDisk(EffectState& w, Graphics& g, double x);
void DrawRippler(EffectState& w, Graphics& g, double x);
void DrawRippler2(EffectState& w, Graphics& g, double x);

// Line fans (line_fans.cpp).
void DrawFrame(EffectState& w, Graphics& g, double x);
void DrawEWheel(EffectState& w, Graphics& g, double x);
void DrawEWheel2(EffectState& w, Graphics& g, double x);
void DrawConcave(EffectState& w, Graphics& g, double x);
void DrawWarpage(EffectState& w, Graphics& g, double x);
void DrawWarpage2(EffectState& w, Graphics& g, double x);
void DrawUFO2(EffectState& w, Graphics& g, double x);
void DrawUFO3(EffectState& w, Graphics& g, double x);
void DrawCelestialEye(EffectState& w, Graphics& g, double x);

// Firework cycles (fireworks.cpp).
void DrawLightTheFuse(EffectState& w, Graphics& g, double x);
void DrawFireworksShow(EffectState& w, Graphics& g, double x);

// Spidron spirals (spidrons.cpp).
void DrawSpidrons(EffectState& w, Graphics& g, double x);
void DrawSpidrons2(EffectState& w, Graphics& g, double x);
void DrawSpidrons3(EffectState& w, Graphics& g, double x);
void DrawSpidrons4(EffectState& w, Graphics& g, double x);

// Helix and ring polylines (ring_polylines.cpp).
void DrawDNAHelix(EffectState& w, Graphics& g, double x);
// Both Radial routines omit x, unlike DrawDNAHelix in the same group.
void DrawRadial(EffectState& w, Graphics& g);
void DrawRadial2(EffectState& w, Graphics& g);

// Heart and string curves (heart_curves.cpp).
void DrawHeart(EffectState& w, Graphics& g, double x);
void DrawHeart2(EffectState& w, Graphics& g, double x);
void DrawStringTheory(EffectState& w, Graphics& g, double x);
void DrawStringTheory2(EffectState& w, Graphics& g, double x);
void DrawStringTheory3(EffectState& w, Graphics& g, double x);

// Windmills (windmills.cpp).
void DrawWindMill(EffectState& w, Graphics& g, double x);
void DrawWindMill2(EffectState& w, Graphics& g, double x);
void DrawCuttingDisc(EffectState& w, Graphics& g, double x);
void DrawGravitationalLens(EffectState& w, Graphics& g, double x);
void DrawGravitationalLens2(EffectState& w, Graphics& g, double x);
