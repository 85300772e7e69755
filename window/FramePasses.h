#pragma once
// The frame passes: the outer loop over `channel` and the inner loop over
// `band`, both read from the effect state at every test, so an effect routine
// that writes the counters during its call changes how often it is called.
#include <cstdint>

#include "platform/Numeric.h"
#include "state/EffectState.h"

// Runs the passes of one frame. Before each call it draws `freqValue` from
// `Randy` (rounded to nine decimals) and sets `LastPeek` to 0; `call` is the
// effect dispatch. Returns the number of calls made.
template <class Call>
int64_t RunFramePasses(EffectState& w, Call&& call);

double drawFrameValue(EffectState& w);

template <class Call>
int64_t RunFramePasses(EffectState& w, Call&& call) {
  int64_t calls = 0;
  // The comparisons and increments act on the properties themselves, never on
  // copies: an effect that sets `band` to 3 ends the inner loop after its call.
  for (w.channel = 0; !(w.channel > wrapSub(w.fChannels, 1)); w.channel = wrapAdd(w.channel, 1)) {
    for (w.band = 0; !(w.band > w.fBands); w.band = wrapAdd(w.band, 1)) {
      w.freqValue = drawFrameValue(w);
      w.LastPeek = 0;
      call(w);
      ++calls;
    }
  }
  return calls;
}
