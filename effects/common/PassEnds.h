#pragma once
// Ending a frame's passes early. The frame renderer calls an effect once per
// band (0 to `fBands`) of every channel (0 to `fChannels` - 1), testing the
// counters themselves after each call, so an effect that writes them decides
// how often it is called. What a write does depends on when the effect makes
// it: written in every call, endFrame gives one call per frame, lastChannel
// the first channel's bands (four calls) and endChannel one call per channel
// (32 calls). A write made only on some calls, or after a draw that can throw,
// counts only when it is reached, so callers keep it where it was.
#include <cstdint>

#include "platform/Numeric.h"
#include "state/EffectState.h"

// No further band on this channel: the next call comes with the next channel.
inline void endChannel(EffectState& w) { w.band = w.fBands; }

// No channel after this one: the bands left on this channel still run.
inline void lastChannel(EffectState& w) { w.channel = w.fChannels; }

// No further call this frame.
inline void endFrame(EffectState& w) {
  endChannel(w);
  lastChannel(w);
}

// Steps `band` on by n on top of the renderer's own step, passing over n
// bands (from band 0 with three bands, n = 3 leaves no further call on this
// channel).
inline void skipBands(EffectState& w, int64_t n) { w.band = wrapAdd(w.band, n); }

// Steps `channel` on by n on top of the renderer's own step.
inline void skipChannels(EffectState& w, int64_t n) { w.channel = wrapAdd(w.channel, n); }
