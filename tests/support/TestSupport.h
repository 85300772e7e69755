#pragma once
// Shared test fixtures: an opened effect state over a real 1280x720 picture,
// with every random source seeded, and a recording context for effect calls.
#include <cstdint>

#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "window/EffectState.h"
#include "window/FramePasses.h"
#include "window/Opening.h"

struct EffectFixture {
  explicit EffectFixture(uint64_t seed = 12345);

  EffectState w;
  RecordingGraphics rec;  // records and also draws into w.myPicture

  // Clears the picture to opaque black and forgets recorded operations.
  void clearFrame();
  // Number of pixels of the picture that are not black.
  int64_t litPixels() const;
};
