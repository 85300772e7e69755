#include <span>

#include "catalogue/Catalogue.h"
#include "effects/lightning/Lattices.h"
#include "effects/lightning/Lightning.h"
#include "effects/path_figures/PathFigures.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "effects/point_clouds/PointClouds.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "effects/ripples/Ripples.h"
#include "effects/spoke_fields/PowerSpirals.h"
#include "effects/text_stamps/TextStamps.h"

// Routines that are written out in full although no effect number calls
// them. They are kept in one place so that a test runs each of them; the
// subroutines that only their own routines call (the tree branches, the
// dragon folds, the Christmas tree's star) are not among them.
namespace {

constexpr NamedRoutine kUnreached[] = {
    // lightning, lattices and tiles
    ROUTINE(DrawTech), ROUTINE(DrawBubbles), ROUTINE(X_DrawStarfish_18), ROUTINE(DrawWeb),
    ROUTINE(DrawNeuroGrid), ROUTINE(DrawDX), ROUTINE(DrawConfetti), ROUTINE(DrawTransporter),
    ROUTINE(_DrawORB), ROUTINE(DrawSpeedMeter),
    // spoke fields and power spirals
    ROUTINE(DrawTwister3a), ROUTINE(DrawCutters2),
    // point clouds
    ROUTINE(DrawGeomagnetic3), ROUTINE(DrawGeomagnetic4), ROUTINE(DrawSpider), ROUTINE(DrawSplash),
    ROUTINE(DrawWhirlPool2), ROUTINE(DrawGeoMagnetism),
    // polar spirals and curves
    ROUTINE(DrawPhoton), ROUTINE(DrawWhirlWind), ROUTINE(DrawSuperNova), ROUTINE(DrawSignWave),
    ROUTINE(DrawDNA), ROUTINE(DrawLightRainBG), ROUTINE(DrawVolcano), ROUTINE(DrawFeather),
    ROUTINE(DrawFeather2), ROUTINE(DrawRift), ROUTINE(DrawRift2), ROUTINE(DrawRift3),
    ROUTINE(DrawChaotic_OLD), ROUTINE(DrawPowerBlast), ROUTINE(DrawNinjaStar2),
    // The laser show takes the corner its lines start from; it runs with the
    // left-hand one.
    {"Drawlazerfest",
     RoutineX{[](EffectState& w, Graphics& g, double x) { Drawlazerfest(w, g, x, "left"); }}},
    // pixel curves and orbits
    ROUTINE(DrawPixelSpace), ROUTINE(DrawPixelCommet), ROUTINE(DrawBlender1),
    // path figures
    ROUTINE(DrawStargate2),
    // ripples, line figures and animations
    ROUTINE(DrawGhostOrbs), ROUTINE(DrawGhostOrbs1), ROUTINE(DrawTheBlackHole), ROUTINE(DrawWaves2),
    ROUTINE(DrawSpidrons3), ROUTINE(DrawSpidrons4), ROUTINE(DrawDNAHelix), ROUTINE(DrawRadial),
    ROUTINE(DrawRadial2),
    // recursive figures
    ROUTINE(circleFractal), ROUTINE(Z_Trifroce), ROUTINE(DrawSnapDragon2),
    // text stamps
    ROUTINE(DrawQuorvax12),
};

}  // namespace

std::span<const NamedRoutine> unreachedRoutines() { return kUnreached; }
