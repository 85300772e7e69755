#include "window/KeyHandler.h"

#include "platform/Numeric.h"

bool stepEffectWithArrows(EffectState& w, const KeyState& keys) {
  // Left first, then right: both down leave the number where it was.
  if (keys.left) w.CurrentViz = w.CurrentViz == 1 ? w.MaxVizuals : wrapSub(w.CurrentViz, 1);
  if (keys.right) w.CurrentViz = w.CurrentViz == w.MaxVizuals ? 1 : wrapAdd(w.CurrentViz, 1);
  return true;
}

KeyState keysForFrame(const KeyState& down, bool& escapePressedSinceFrame) {
  KeyState frame = down;
  frame.escape = down.escape || escapePressedSinceFrame;
  escapePressedSinceFrame = false;
  return frame;
}
