/*
 * Prepares a seeded effect state with its recorder, then blanks and measures the picture between
 * the calls under test.
 */
#include "tests/support/TestSupport.h"

#include "platform/Random.h"

EffectFixture::EffectFixture(uint64_t seed) {
  seedAllRandomSources(seed);
  OpenEffectState(w);
  w.Randy.Seed(seed);
  rec.drawOnto(w.gfx);
}

void EffectFixture::clearFrame() {
  // The fill below goes straight to w.gfx, not through rec, so the record stays empty.
  rec.clear();
  const Color keep = w.gfx->DrawingColor;
  w.gfx->DrawingColor = Color::RGB(0, 0, 0, 0);
  w.gfx->FillRectangle(0, 0, w.gfx->Width(), w.gfx->Height());
  w.gfx->DrawingColor = keep;
}

int64_t EffectFixture::litPixels() const {
  const Picture& pic = *w.myPicture;
  const uint32_t* px = pic.pixels();
  const int rowWords = pic.stride() / 4;
  int64_t lit = 0;
  for (int64_t y = 0; y < pic.Height(); ++y)
    for (int64_t x = 0; x < pic.Width(); ++x) lit += (px[y * rowWords + x] & 0x00FFFFFF) != 0;
  return lit;
}
