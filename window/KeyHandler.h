#pragma once
// The main window's key handler without the window: the arrow keys that are
// down when any key is pressed step the effect number, wrapping between 1 and
// MaxVizuals. The pressed key itself is not looked at.
#include "state/EffectState.h"
#include "window/FrameRenderer.h"

// Returns true: every key counts as handled.
bool stepEffectWithArrows(EffectState& w, const KeyState& keys);

// The keys one frame reads: those down as it starts, and Escape also when it
// was pressed since the last frame and already let go, so that a short tap
// between two frames still counts. Clears `escapePressedSinceFrame`.
KeyState keysForFrame(const KeyState& down, bool& escapePressedSinceFrame);
