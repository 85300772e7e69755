// Line and wave tile grids: the whole picture in one call, then the pass
// counters end the frame's passes. The line grids (Maze, Carnival, Rain 2,
// Tech) draw at most one short segment per cell chosen by a coin toss of
// `Rnd`; the wave grids (Digital Wave, Digital Wave 2) fill mirrored squares
// in a counter colour of `angle1`, advanced once per cell. None sets a pen
// size: lines take whatever an earlier effect left on the drawing context.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/lightning/Lightning.h"
#include "effects/lightning/TileLoops.h"
#include "platform/Numeric.h"
#include "platform/Random.h"

namespace {

constexpr double kMazeCell = 20.5;  // exact in binary, so no cell is lost to rounding

// A cell's choice: one value of `Rnd`, the first case above one half.
bool coinToss() { return Rnd() > 0.5; }

}  // namespace

void DrawMaze(EffectState& w, Graphics& g, double /*x*/) {
  forEachCell<double>(g, 0, kMazeCell, [&](double a, double c) {
    g.DrawingColor = randomCMY(w, 1);
    if (coinToss())
      g.DrawLine(a, c, a + kMazeCell, c + kMazeCell);
    else
      g.DrawLine(a, c + kMazeCell, a + kMazeCell, c);
  });
  endFrame(w);
}

void DrawCarnival(EffectState& w, Graphics& g) {
  // A maze drawn from the pen position: below the first cell of a column both
  // cases start at the column's right edge, left there by the cell above, and
  // draw the same upright dash.
  for (double a = -20; a <= g.Width(); a += kMazeCell) {
    w.lastx = a;
    for (double c = 0; c <= g.Height(); c += kMazeCell) {
      w.lasty = 10 + c;
      g.DrawingColor = randomCMY(w, 50);
      if (coinToss())
        g.DrawLine(w.lastx, w.lasty, a + kMazeCell, c + kMazeCell);
      else
        g.DrawLine(w.lastx, c + kMazeCell, a + kMazeCell, w.lasty);
      w.lastx = a + kMazeCell;
      w.lasty = c + kMazeCell;
    }
  }
  endFrame(w);
}

void DrawRain2(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  g.DrawingColor = Color::RGB(static_cast<double>(Int(255 - 3.2 * v)), static_cast<double>(Int(255 - 3.2 * v)),
                              static_cast<double>(Int(255 - 0.01 * v)), 240);
  forEachCell<int64_t>(
      g, 1, 20,
      [&](int64_t i, int64_t j) {
        if (coinToss()) {
          const double fi = static_cast<double>(i), fj = static_cast<double>(j);
          g.DrawLine(fi, fj, fi + 20, fj + 20);
        }
      },
      1);
  // `band` stays: the four passes of the first outer iteration run.
  lastChannel(w);
}

void DrawTech(EffectState& w, Graphics& g, double /*x*/) {
  g.DrawingColor = randomCMY(w, 200);
  forEachCell<int64_t>(g, 0, 20, [&](int64_t i, int64_t j) {
    const double fi = static_cast<double>(i), fj = static_cast<double>(j);
    if (coinToss())
      g.DrawLine(fi, fj, fi, fj + 20);
    else
      g.DrawLine(fi, fj + 20, fi + 20, fj);
  });
  lastChannel(w);
}

void DrawDigitalWave(EffectState& w, Graphics& g, double /*x*/) {
  const double cx = g.Width() / 2;
  // Rows outside, columns inside; every cell advances the counter colour.
  for (int64_t y = 1; static_cast<double>(y) <= g.Height(); y += 20) {
    for (int64_t k = 1; static_cast<double>(k) <= g.Width(); k += 20) {
      w.angle1 = wrapAdd(w.angle1, 1);
      const double a = static_cast<double>(w.angle1);
      g.DrawingColor = counterColour(a, sine(255, 245), cosine(255, 255), cosine(255, 255), 200);
      const double fk = static_cast<double>(k), fy = static_cast<double>(y);
      g.FillRectangle(cx - 20 + fk, fy, 20, 20);
      g.FillRectangle(cx + 20 - fk, fy, 20, 20);
    }
  }
  endFrame(w);
}

void DrawDigitalWave2(EffectState& w, Graphics& g, double /*x*/) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  for (int64_t r = 1; static_cast<double>(r) <= g.Height(); r += 20) {
    for (int64_t k = 1; static_cast<double>(k) <= g.Width(); k += 20) {
      w.angle1 = wrapAdd(w.angle1, 1);
      const double a = static_cast<double>(w.angle1);
      g.DrawingColor = counterColour(a, cosine(55), sine(155, 85), sine(255, 255), 220);
      const double fk = static_cast<double>(k), fr = static_cast<double>(r);
      // The cell's square mirrored about both axes through (cx - 20, cy - 20).
      g.FillRectangle(cx - 20 + fk, cy + fr - 20, 20, 20);
      g.FillRectangle(cx - 20 - fk, cy + fr - 20, 20, 20);
      g.FillRectangle(cx - 20 + fk, cy - fr - 20, 20, 20);
      g.FillRectangle(cx - 20 - fk, cy - fr - 20, 20, 20);
    }
  }
  endFrame(w);
}
