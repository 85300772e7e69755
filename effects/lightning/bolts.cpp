// Midpoint displacement bolts, drawn depth first: the whole first half before
// the second, each step taking its colour pick before it knows whether it is a
// leaf, so the number of `Randy` draws depends only on the displacement.
#include "effects/lightning/bolts.h"

#include "platform/Numeric.h"
#include "platform/Random.h"

namespace {

constexpr int64_t kLeafBelow = 18;

// Segment colours of Lightning, by the step's pick. The middle one is white
// with every byte 255: fully transparent, a gap in the bolt.
const Color kBoltColours[3] = {Color::RGB(220, 255, 255, 0), Color::RGB(255, 255, 255, 255),
                               Color::RGB(255, 255, 200, 0)};

struct Displaced {
  int64_t mx, my, h;
};

// The displaced midpoint and the halved displacement of one split. r1 moves x
// and r2 moves y; they are drawn in that order.
Displaced displace(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d) {
  const int64_t mx0 = boltMidpoint(x1, x2);
  const int64_t my0 = boltMidpoint(y1, y2);
  const double r1 = Rnd();
  const double r2 = Rnd();
  const double dd = static_cast<double>(d);
  return {Int(static_cast<double>(mx0) + (r1 - 0.5) * dd), Int(static_cast<double>(my0) + (r2 - 0.5) * dd),
          Int(dd / 2)};
}

// One bolt step; `fixed` is the colour of every segment, or null for the
// three random segment colours of Lightning.
void boltStep(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d,
              const Color* fixed) {
  g.PenSize = 1;
  const int64_t pick = w.Randy.InRange(0, 2);  // drawn on every step, used only by leaves of Lightning
  if (d < kLeafBelow) {
    g.DrawingColor = fixed ? *fixed : kBoltColours[pick];
    g.DrawLine(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
               static_cast<double>(y2));
    return;
  }
  const Displaced m = displace(x1, y1, x2, y2, d);
  boltStep(w, g, x1, y1, m.mx, m.my, m.h, fixed);
  // The second half runs from the end point towards the midpoint.
  boltStep(w, g, x2, y2, m.mx, m.my, m.h, fixed);
}

}  // namespace

int64_t boltMidpoint(int64_t a, int64_t b) { return Int(static_cast<double>(wrapAdd(a, b)) / 2); }

void Lightning(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d) {
  boltStep(w, g, x1, y1, x2, y2, d, nullptr);
}

void ColorLightning(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d,
                    Color c) {
  boltStep(w, g, x1, y1, x2, y2, d, &c);
}

void ColorConfetti(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d,
                   Color c) {
  g.PenSize = 1;
  w.Randy.InRange(0, 2);  // the unused pick still advances `Randy`
  if (d < kLeafBelow) {
    g.DrawingColor = c;
    g.DrawLine(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
               static_cast<double>(y2));
    return;
  }
  const Displaced m = displace(x1, y1, x2, y2, d);
  // Each half is the diagonal of the rectangle spanned by an end point and
  // the displaced midpoint that avoids that end point.
  ColorLightning(w, g, x1, m.my, m.mx, y1, m.h, c);
  ColorLightning(w, g, m.mx, y2, x2, m.my, m.h, c);
}
