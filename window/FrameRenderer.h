#pragma once
// The frame renderer without a window: one frame of the canvas's paint event
// over the effect state, a drawing context for the canvas and the keys that
// are down. The Qt window, the tests and the benchmark all draw their frames
// through it, so all three run the same frame.
//
// A frame prepares the state (Escape, anti-aliasing, counter wrap, effect
// change or timer period, clear, reseed), runs the frame passes with the
// effect dispatch, and presents the off-screen picture on the canvas
// (letterbox, watermark, name overlay). Nothing here allocates memory.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "state/EffectState.h"

// The keys the frame reads, as they are down at the moment the frame starts.
struct KeyState {
  bool escape = false;  // leaves full screen
  bool option = false;  // shows the name overlay (Alt, Option on macOS)
  bool left = false;    // read by the key handler, not by the frame
  bool right = false;
};

// What one frame asks of its window, and what it did.
struct FrameOutcome {
  bool leaveFullScreen = false;  // Escape was down
  int64_t passes = 0;            // frame passes run
  int64_t calls = 0;             // effect routines called
};

// One frame pass's call of the current effect: returns whether a routine ran.
using EffectDispatch = bool (*)(EffectState& w, int64_t number);

// Frame period of the effects that ask for frames as fast as the platform
// gives them; the list is tested in this order.
inline constexpr std::array<int64_t, 14> kFullSpeedEffects = {126, 260, 299, 300, 285, 266, 263,
                                                              262, 261, 221, 212, 193, 172, 170};
inline constexpr int64_t kFramePeriodMs = 100;
inline constexpr int64_t kFullSpeedPeriodMs = 0;

// The watermark: the brand word, the trade mark sign and a space, drawn at
// seven places relative to the canvas's edges, barely visible.
inline const std::string kWatermarkText = "QUORVAX \u2122 ";

// The destination of the letterboxed off-screen picture on a canvas.
struct LetterboxRect {
  double x, y;
  int64_t width, height;  // already shrunk by 10 on every side
};
LetterboxRect letterbox(double canvasWidth, double canvasHeight, int64_t pictureWidth,
                        int64_t pictureHeight);

// The baseline starts of the seven watermark texts, in drawing order.
std::array<std::array<double, 2>, 7> watermarkPlaces(double canvasWidth, double canvasHeight);

// Everything before the passes: the keys read, the counters wrapped or an
// effect change handled, the picture cleared and the generator reseeded.
void PrepareFrame(EffectState& w, Graphics& g, const KeyState& keys, FrameOutcome& out);
// Letterbox, watermark and, while Option is down (or ShowVizName is set), the
// name overlay, which then empties VizualFxName.
void PresentFrame(EffectState& w, Graphics& g, const KeyState& keys);

// One whole frame onto the canvas context g, whose Width and Height are the
// canvas's size. The frame timer's period is left in w.framePeriodMs.
void Viz_Paint(EffectState& w, Graphics& g, const KeyState& keys, FrameOutcome& out,
               EffectDispatch dispatch);
// The same with the effect catalogue's dispatch.
void Viz_Paint(EffectState& w, Graphics& g, const KeyState& keys, FrameOutcome& out);

// A frame on a canvas picture as the window paints it: the canvas starts as
// the window's black background, then the frame draws on it.
void PaintCanvasFrame(EffectState& w, Picture& canvas, const KeyState& keys, FrameOutcome& out,
                      EffectDispatch dispatch);
void PaintCanvasFrame(EffectState& w, Picture& canvas, const KeyState& keys, FrameOutcome& out);
