#include "window/FrameRenderer.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "platform/KeptMemory.h"
#include "platform/Numeric.h"
#include "window/FramePasses.h"

namespace {

constexpr int64_t kAngle1Wrap = 30000;
constexpr int64_t kAngle2Wrap = 300000;
constexpr int kHighQualityAntiAlias = 2;
constexpr double kInset = 10;

bool onFullSpeedList(int64_t number) {
  return std::find(kFullSpeedEffects.begin(), kFullSpeedEffects.end(), number) !=
         kFullSpeedEffects.end();
}

}  // namespace

LetterboxRect letterbox(double canvasWidth, double canvasHeight, int64_t pictureWidth,
                        int64_t pictureHeight) {
  const double rW = canvasWidth / static_cast<double>(pictureWidth);
  const double rH = canvasHeight / static_cast<double>(pictureHeight);
  // The smaller ratio scales; the picture is centred along the other axis.
  // Equal ratios take the second branch.
  const double s = rW > rH ? rH : rW;
  const int64_t w = Int(static_cast<double>(pictureWidth) * s);
  const int64_t h = Int(static_cast<double>(pictureHeight) * s);
  LetterboxRect r{};
  if (rW > rH) {
    r.x = (canvasWidth - static_cast<double>(w)) / 2 + kInset;
    r.y = kInset;
  } else {
    r.x = kInset;
    r.y = (canvasHeight - static_cast<double>(h)) / 2 + kInset;
  }
  r.width = wrapSub(w, 20);
  r.height = wrapSub(h, 20);
  return r;
}

std::array<std::array<double, 2>, 7> watermarkPlaces(double W, double H) {
  return {{{10, 30},
           {W - 210, 30},
           {W - 210, H - 20},
           {10, H - 20},
           {10, H / 2},
           {W - 210, H / 2},
           {W / 2 - 20, H / 2}}};
}

void PrepareFrame(EffectState& w, Graphics& g, const KeyState& keys, FrameOutcome& out) {
  out = FrameOutcome{};

  // Escape is read once per frame; leaving full screen is the window's job.
  if (keys.escape) out.leaveFullScreen = true;

  // The canvas is drawn without anti-aliasing, the effects with the best.
  g.AntiAliased = false;
  w.gfx->AntiAliasMode = kHighQualityAntiAlias;

  if (w.angle1 > kAngle1Wrap) w.angle1 = 1;
  if (w.angle2 > kAngle2Wrap) w.angle2 = 1;

  if (w.lastViz == w.CurrentViz) {
    // Assigned in every frame without an effect change, so the first frame of
    // a new effect still runs at the previous effect's period.
    w.framePeriodMs = onFullSpeedList(w.CurrentViz) ? kFullSpeedPeriodMs : kFramePeriodMs;
  } else {
    w.lastViz = w.CurrentViz;
    w.angle1 = 1;
    w.angle2 = 1;
    w.reverse = false;
    // What the last effect kept (its masks, outlines, the storage of its
    // shapes) is seldom what the next one draws: given back, the memory
    // held stays that of one effect however many are shown.
    keptmemory::effectChanged();
  }

  // The clear covers the canvas's size from the picture's corner; the
  // window's minimum size makes that the whole picture.
  w.gfx->DrawingColor = Color::RGB(0, 0, 0, 0);
  w.gfx->FillRectangle(0, 0, g.Width(), g.Height());

  w.Randy.RandomizeSeed();
}

void PresentFrame(EffectState& w, Graphics& g, const KeyState& keys) {
  const Picture& pic = *w.myPicture;
  const LetterboxRect box = letterbox(g.Width(), g.Height(), pic.Width(), pic.Height());
  g.DrawPicture(pic, box.x, box.y, static_cast<double>(box.width), static_cast<double>(box.height),
                0, 0, static_cast<double>(pic.Width()), static_cast<double>(pic.Height()));

  g.FontName = "Arial";
  g.FontSize = 32;
  g.Bold = true;
  g.DrawingColor = Color::RGB(255, 255, 255, 253);
  for (const auto& place : watermarkPlaces(g.Width(), g.Height()))
    g.DrawText(kWatermarkText, place[0], place[1], 0, false);

  if (!(keys.option || w.ShowVizName)) return;
  // Font name and boldness stay the watermark's.
  g.FontSize = 12;
  g.DrawingColor = Color::RGB(255, 255, 255, 0);
  g.DrawText(w.VizualFxName, 5, g.Height() - 10, 0, false);
  // clear() keeps the capacity: the next frame's name needs no new memory.
  w.VizualFxName.clear();
}

void Viz_Paint(EffectState& w, Graphics& g, const KeyState& keys, FrameOutcome& out,
               EffectDispatch dispatch) {
  PrepareFrame(w, g, keys, out);
  int64_t calls = 0;
  // The effect number is read anew in every pass, as the dispatch compares it.
  out.passes = RunFramePasses(w, [&](EffectState& state) {
    if (dispatch(state, state.CurrentViz)) ++calls;
  });
  out.calls = calls;
  PresentFrame(w, g, keys);
}

void Viz_Paint(EffectState& w, Graphics& g, const KeyState& keys, FrameOutcome& out) {
  Viz_Paint(w, g, keys, out, DispatchEffect);
}

void PaintCanvasFrame(EffectState& w, Picture& canvas, const KeyState& keys, FrameOutcome& out,
                      EffectDispatch dispatch) {
  Graphics& g = canvas.Graphics();
  g.DrawingColor = Color::RGB(0, 0, 0, 0);
  g.FillRectangle(0, 0, g.Width(), g.Height());
  Viz_Paint(w, g, keys, out, dispatch);
}

void PaintCanvasFrame(EffectState& w, Picture& canvas, const KeyState& keys, FrameOutcome& out) {
  PaintCanvasFrame(w, canvas, keys, out, DispatchEffect);
}
