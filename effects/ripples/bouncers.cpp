// The bouncing point: each member moves the shared point (`xpos`, `ypos`) by
// its own step and reverses a direction whose coordinate has crossed the
// member's bounds, then draws a ball, a tether or a spot from it. The point is
// never clamped and never reset, so effects continue from where others left it.
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/PixelGuards.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

namespace {

// The bounce step. The tests are strict and look at the moved point; a
// reversal shows only from the next call, so a point beyond a bound is drawn
// there and, if it stays beyond, turns on every call.
void bounce(EffectState& w, Graphics& g, double dx, double dy) {
  w.xpos = w.xpos + dx;
  w.ypos = w.ypos + dy;
  const double W = g.Width();
  if (w.xpos + double(w.rad) > W || w.xpos < 1) w.xdirection = wrapNeg(w.xdirection);
  const double H = g.Height();
  if (w.ypos > H - double(w.rad) || w.ypos < 1) w.ydirection = wrapNeg(w.ydirection);
}

void bounceWithSpeeds(EffectState& w, Graphics& g) {
  bounce(w, g, double(w.xdirection) * w.xspeed, double(w.ydirection) * w.yspeed);
}

const Color kGhostWhite = Color::RGB(255, 255, 255, 245);

}  // namespace

void DrawBouncer(EffectState& w, Graphics& g, double) {
  // The ball's colour comes from the counter as it was on entry.
  const double a = double(w.angle1);
  const Color ball = counterColour(a, sine(255, 255), cosine(255, 255), cosine(100, 100), 55);
  w.angle1 = wrapAdd(w.angle1, 1);
  bounce(w, g, double(w.xdirection), double(w.ydirection));
  const double r = double(w.rad);
  g.DrawingColor = ball;
  g.DrawOval(w.xpos, w.ypos, r, r);
  g.DrawingColor = randomRGB(w, 0, 255, 250);
  g.DrawLine(g.Width() / 2, 5, w.xpos, w.ypos);
}

void DrawBouncer2(EffectState& w, Graphics& g, double) {
  g.DrawingColor = Color::RGB(255, 255, 255, 253);
  // The speeds stay at these values afterwards: the ghost orbs use them.
  w.xspeed = 0.2;
  w.yspeed = 0.8;
  bounce(w, g, 0.2 * double(w.xdirection), 0.8 * double(w.ydirection));
  g.DrawLine(g.Width() / 2, g.Height() - 5, w.xpos, w.ypos);
  const double r = double(w.rad);
  g.DrawingColor = Color::RGB(255, 255, 255, 239);
  g.DrawOval(w.xpos, w.ypos, r, r);
  g.FillOval(w.xpos, w.ypos, r, r);
}

void DrawGhostOrbs(EffectState& w, Graphics& g, double) {
  bounceWithSpeeds(w, g);
  const double r = double(w.rad);
  g.DrawingColor = kGhostWhite;
  g.FillOval(g.Width() / 2 + Tan(w.xpos), g.Height() / 2 + Tan(w.ypos), r, r);
}

void DrawGhostOrbs1(EffectState& w, Graphics& g, double) {
  bounceWithSpeeds(w, g);
  w.surf->Pixel(Int(g.Width() / 2 + Tan(w.xpos)), Int(g.Height() / 2 + Tan(w.ypos)), kGhostWhite);
}

void DrawTheBlackHole(EffectState& w, Graphics& g, double) {
  const double W = g.Width(), H = g.Height();
  const int64_t px = w.Randy.InRange(int64_t(0), Int(W));
  const int64_t py = w.Randy.InRange(int64_t(0), Int(H));
  if (insideFromOne(PictureSize{W, H}, px, py)) {
    w.surf->Pixel(px, py, randomRGB(w, 0, 255, 0));
    // The second star has no bounds test: off the picture it changes nothing.
    const int64_t px2 = w.Randy.InRange(int64_t(0), Int(W));
    const int64_t py2 = w.Randy.InRange(int64_t(0), Int(H));
    w.surf->Pixel(px2, py2, randomRGB(w, 200, 250, 0));
  }
  const double d = 2 * double(w.rad);
  g.DrawingColor = Color::RGB(0, 0, 0, 0);
  g.FillOval(W / 2 + Tan(w.xpos), H / 2 + Tan(w.ypos), d, d);
  g.DrawingColor = Color::RGB(255, 255, 255, 251);
  const int64_t ringX = w.Randy.InRange(Int(W / 2 - 4), Int(W / 2 + 4));
  const int64_t ringY = w.Randy.InRange(Int(H / 2 - 4), Int(H / 2 + 4));
  g.DrawOval(double(ringX), double(ringY), d, d);
}
