#pragma once
// Most text effects draw their whole figure in one call: they write both pass
// counters first, so the frame renderer ends its loops after the call, and
// then make the call's shape.
#include <optional>

#include "effects/common/PassEnds.h"
#include "effects/common/TextStampShapes.h"
#include "state/EffectState.h"

inline TextShape oncePerFrameShape(EffectState& w, const char* word, std::optional<double> fontSize = {}) {
  endFrame(w);
  TextShape shape = wordShape(word);
  if (fontSize) shape.FontSize = *fontSize;
  return shape;
}
