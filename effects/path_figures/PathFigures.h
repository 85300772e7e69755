#pragma once
// The path figures: effects that build one path per call (sticks, curves,
// spirals, webs) and the orbiters that move one shape per call. What several
// families share lives here: the path polyline.
#include <cstdint>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Numeric.h"
#include "platform/Random.h"
#include "platform/Shapes.h"
#include "state/EffectState.h"

// Sticks paths (sticks.cpp).
void DrawSticks_01(EffectState& w, Graphics& g, double x);
void DrawSticks_02(EffectState& w, Graphics& g, double x);
void DrawSticks_03(EffectState& w, Graphics& g, double x);
void DrawSticks_04(EffectState& w, Graphics& g, double x);
void DrawSticks_05(EffectState& w, Graphics& g, double x);
void DrawSticks_06(EffectState& w, Graphics& g, double x);
void DrawSticks_07(EffectState& w, Graphics& g, double x);
void DrawSticks_08(EffectState& w, Graphics& g, double x);
void DrawSticks_09(EffectState& w, Graphics& g, double x);
void DrawSticks_10(EffectState& w, Graphics& g, double x);
void DrawSticks_11(EffectState& w, Graphics& g, double x);
// Their variants (sticks.cpp).
void DrawFerris(EffectState& w, Graphics& g, double x);
void DrawFerris2(EffectState& w, Graphics& g, double x);
void DrawChaotic(EffectState& w, Graphics& g, double x);
void DrawChaotic2(EffectState& w, Graphics& g, double x);
void DrawEngage(EffectState& w, Graphics& g, double x);
void DrawFramework(EffectState& w, Graphics& g, double x);
void DrawInterlock(EffectState& w, Graphics& g, double x);
void DrawKamaHama(EffectState& w, Graphics& g, double x);
void DrawKamaHama_2(EffectState& w, Graphics& g, double x);

// Curve paths (curve_paths.cpp).
void Drawillusion1(EffectState& w, Graphics& g, double x);
void Drawillusion2(EffectState& w, Graphics& g, double x);
void Drawillusion3(EffectState& w, Graphics& g, double x);
void Drawillusion4(EffectState& w, Graphics& g, double x);
void DrawIllusion6(EffectState& w, Graphics& g, double x);
void DrawArchAngel(EffectState& w, Graphics& g, double x);
void DrawCarWash(EffectState& w, Graphics& g, double x);
void DrawCollision(EffectState& w, Graphics& g, double x);
void DrawThePower(EffectState& w, Graphics& g, double x);
void DrawCrazyString(EffectState& w, Graphics& g, double x);
void DrawBreezy(EffectState& w, Graphics& g, double x);

// Orbiters (orbiters.cpp).
void Drawinfinity1(EffectState& w, Graphics& g);
void Drawinfinity2(EffectState& w, Graphics& g);
void DrawChaser_01(EffectState& w, Graphics& g);
void DrawChaser_02(EffectState& w, Graphics& g);
void DrawChaser_03(EffectState& w, Graphics& g);
void DrawIllusion5(EffectState& w, Graphics& g, double x);
void DrawGalactic(EffectState& w, Graphics& g, double x);

// Power-spiral paths (power_spiral_paths.cpp).
void DarwWhatISThis(EffectState& w, Graphics& g, double x);
void DrawTheWhisk(EffectState& w, Graphics& g, double x);
void DrawTheBizarre(EffectState& w, Graphics& g, double x);
void DrawTheBizarre2(EffectState& w, Graphics& g, double x);
void DrawTheBizarre3(EffectState& w, Graphics& g, double x);
void DrawTheBizarre4(EffectState& w, Graphics& g, double x);

// Twin ring spirals (twin_ring_paths.cpp).
void DrawPetals3(EffectState& w, Graphics& g, double x);
void DrawPetals4(EffectState& w, Graphics& g, double x);
void DrawSeal(EffectState& w, Graphics& g, double x);
void DrawSeal2(EffectState& w, Graphics& g, double x);
void DrawPetals6(EffectState& w, Graphics& g, double x);
void DrawPetals7(EffectState& w, Graphics& g, double x);
void DrawSpiralingCell(EffectState& w, Graphics& g, double x);
void DrawPetals8(EffectState& w, Graphics& g, double x);
void DrawPetals9(EffectState& w, Graphics& g, double x);
void DrawPetals10(EffectState& w, Graphics& g, double x);
void DrawSlices(EffectState& w, Graphics& g, double x);
void DrawStargate2(EffectState& w, Graphics& g, double x);  // reached by no effect

// Web rings (web_rings.cpp).
void DrawWebbing(EffectState& w, Graphics& g);
void DrawWebbing2(EffectState& w, Graphics& g);
void DrawWebbing3(EffectState& w, Graphics& g);
void DrawWebbing4(EffectState& w, Graphics& g);
void DrawWebbing5(EffectState& w, Graphics& g);
void DrawWebbing6(EffectState& w, Graphics& g);
void DrawWebbing7(EffectState& w, Graphics& g);
void DrawWebbing8(EffectState& w, Graphics& g);
void DrawWebbing9(EffectState& w, Graphics& g);
void DrawWebbing10(EffectState& w, Graphics& g);
void DrawWebbing11(EffectState& w, Graphics& g);

// Spiral and ray path webs (spiral_webs.cpp).
void DrawWreath(EffectState& w, Graphics& g, double x);
void DrawGalaxy3(EffectState& w, Graphics& g, double x);
void DrawLMR11(EffectState& w, Graphics& g, double x);
void DrawNukeItFromOrbit(EffectState& w, Graphics& g, double x);

namespace path_figures {

// A path polyline point: a line to P, then a move to P, so that the next
// point is joined to this one by a segment of its own.
inline void polylinePoint(GraphicsPath& path, double px, double py) {
  path.AddLineToPoint(px, py);
  path.MoveToPoint(px, py);
}

}  // namespace path_figures
