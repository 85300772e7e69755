/*
 * Builds the off-screen picture, then fills the effect state that the frame code reads and
 * changes. The picture comes first because the drawing context, the surface and several start
 * values are taken from it.
 */
#include "window/Opening.h"

#include "catalogue/Catalogue.h"
#include "platform/Numeric.h"

Color pickMasterColor(Random& randy) {
  const int64_t red = randy.InRange(135, 255);
  const int64_t green = randy.InRange(135, 255);
  const int64_t blue = randy.InRange(135, 255);
  return Color::RGB(red, green, blue, 0);
}

void OpenEffectState(EffectState& w, double canvasWidth, double canvasHeight) {
  w.myPicture = std::make_unique<Picture>(1280, 720, 32);
  w.myPicture->Graphics().AntiAliased = true;
  // Points into myPicture, as `surf` does below; replacing the picture means setting both again.
  w.gfx = &w.myPicture->Graphics();

  w.xpos = w.gfx->Width() / 2;
  w.ypos = w.gfx->Height() / 2;
  w.rad = 60;
  w.xspeed = 0.8;
  w.yspeed = 0.5;
  w.xdirection = 1;
  w.ydirection = 1;

  w.surf = &w.myPicture->RGBSurface();

  w.LastColor = Color::RGB(255, 255, 255, 0);
  w.MaxVizuals = kEffectCount;
  w.ShowVizName = false;
  w.fChannels = 32;
  w.fBands = 3;

  SystemRandom().RandomizeSeed();
  w.Randy = Random();

  w.lastx = 1.0;
  w.lasty = 1.0;

  w.MasterColor = pickMasterColor(w.Randy);

  w.CurrentViz = SystemRandom().InRange(1, w.MaxVizuals);
  // Equal numbers make the first PrepareFrame set the timer period instead of handling an effect
  // change.
  w.lastViz = w.CurrentViz;

  // x and y alternate on the one generator, so the order of these draws
  // decides every star position.
  w.StarPositionX.clear();
  w.StarPositionY.clear();
  // Fills 101 entries per list; a 1280 wide canvas gives x from 1 to 1279.
  for (int i = 0; i <= 100; ++i) {
    w.StarPositionX.push_back(w.Randy.InRange(1, wrapSub(Int(canvasWidth), 1)));
    w.StarPositionY.push_back(w.Randy.InRange(1, wrapSub(Int(canvasHeight), 1)));
  }

  // At 1280 x 720 the bounds become 1273 and 713.
  const int64_t fireW = Int(w.gfx->Width() - 7);
  const int64_t fireH = Int(w.gfx->Height() - 7);
  w.rnd_X = SystemRandom().InRange(7, fireW);
  w.rnd_y = SystemRandom().InRange(7, fireH);
}
