#pragma once
// The point cloud effect routines. Every one takes the effect state, the
// drawing argument and the frame value, draws one figure per call and may
// write the pass counters.
#include "platform/Graphics.h"
#include "state/EffectState.h"

#define LUMO_POINT_CLOUD_ROUTINES(X)                                                        \
  /* Single-point clouds. */                                                                \
  X(DrawGeomagnetic) X(DrawGeomagnetic2) X(DrawSpiralZone) X(DrawComet) X(DrawFireFly)      \
  X(DrawDome) X(DrawBlades) X(DrawSuperNova2) X(DrawDome2) X(DrawGeomagnetic3)              \
  X(DrawGeomagnetic4)                                                                       \
  /* Clouds with a mirrored point per step. */                                              \
  X(DrawSpider) X(DrawVision) X(DrawDigitalFlower) X(DrawBigBang) X(DrawSplash)             \
  X(DrawScrubby) X(DrawDigitalFlower2) X(DrawDigitalFlower3) X(DrawDigitalFlower4)          \
  X(DrawCross) X(DrawCross2) X(DrawButterFly) X(DrawTheEye) X(DrawButterFly2)               \
  X(DrawCelestialExplosion) X(DrawCosmicPulse)                                              \
  /* Turning clouds whose colour comes from the frame value. */                             \
  X(DrawDigitalFlower5) X(DrawDigitalFlower6) X(DrawPhoneix) X(DrawWhirlPool2) X(DrawClover) \
  X(DrawTornado2) X(DrawTheEye2) X(DrawOnion) X(DrawParticleBeam)                           \
  /* Clouds whose length grows with the frame value, one point per step. */                 \
  X(DrawPowerStation) X(DrawDome3) X(DrawDome4) X(DrawSuperNova3) X(DrawWaterRays)          \
  X(DrawGeoMagnetism)                                                                       \
  /* Four-fold clouds. */                                                                   \
  X(DrawElectrifying) X(DrawButterFly3) X(DrawButterFly4) X(DrawButterFly5)                 \
  /* Counter-coloured turning clouds. */                                                    \
  X(DrawWings) X(DrawWings2) X(DrawMothership) X(DrawShootingFountain) X(DrawVortex)        \
  /* Sprays and the Double-precision sweeps. */                                             \
  X(DrawGeyser) X(DrawTornado) X(DrawAngelic) X(DrawPowerStation2)                          \
  /* Twin ring spirals. */                                                                  \
  X(DrawPetals) X(DrawPinWheel) X(DrawPetals2) X(DrawTurbine) X(DrawStargate) X(DrawStreams) \
  /* The golden lattice and the tangent chain. */                                           \
  X(DrawGodsRatio2) X(DrawHologram4)

#define LUMO_DECLARE_POINT_CLOUD(name) void name(EffectState& w, Graphics& g, double x);
LUMO_POINT_CLOUD_ROUTINES(LUMO_DECLARE_POINT_CLOUD)
#undef LUMO_DECLARE_POINT_CLOUD
