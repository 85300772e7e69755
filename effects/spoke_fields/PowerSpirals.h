#pragma once
// The power spirals: spoke fields whose spokes point along successive values
// of `angle1`, which moves one step per spoke, as a ping-pong sweep (the
// swept spirals and the Jumpers) or counting up (the Cutters). The figure
// changes from frame to frame with the counter.
#include "platform/Graphics.h"
#include "state/EffectState.h"

// Swept about the centre, and on the bottom line (the Twisters).
void DrawScrubbers(EffectState& w, Graphics& g, double x);
void DrawCreature(EffectState& w, Graphics& g, double x);
void DrawCreature2(EffectState& w, Graphics& g, double x);
void DrawTwister(EffectState& w, Graphics& g);
void DrawTwister2(EffectState& w, Graphics& g);
void DrawTwister3(EffectState& w, Graphics& g);
void DrawTwister3a(EffectState& w, Graphics& g);  // no effect number reaches it

// Jumpers.
void DrawJumper1(EffectState& w, Graphics& g, double x);
void DrawJumper2(EffectState& w, Graphics& g, double x);
void DrawJumper3(EffectState& w, Graphics& g, double x);
void DrawJumper4(EffectState& w, Graphics& g, double x);

// Cutters: the counter counts up by one per spoke.
void DrawCutters(EffectState& w, Graphics& g, double x);
void DrawCutters1(EffectState& w, Graphics& g, double x);
void DrawCutters2(EffectState& w, Graphics& g, double x);  // no effect number reaches it
