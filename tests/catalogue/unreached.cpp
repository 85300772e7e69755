// The routines that no effect number reaches: none of them is a catalogue
// row's, and each runs on a small picture, both signs of the frame value and
// counters far out, without failing (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(UnreachedRoutines, NoneIsACatalogueRowsAndEachStandsOnce) {
  std::set<std::string> rowRoutines;
  for (const CatalogueRow& r : catalogueRows()) rowRoutines.insert(r.routine);
  std::set<std::string> seen;
  for (const NamedRoutine& r : unreachedRoutines()) {
    EXPECT_FALSE(rowRoutines.count(r.name)) << r.name;
    EXPECT_TRUE(seen.insert(r.name).second) << r.name;
  }
  EXPECT_EQ(seen.size(), 51u);
}

TEST(UnreachedRoutines, EachRunsOnASmallPicture) {
  for (const NamedRoutine& r : unreachedRoutines()) {
    for (double x : {40.0, -40.0, 0.0}) {
      SCOPED_TRACE(testing::Message() << r.name << " x=" << x);
      EffectFixture f;
      f.w.myPicture = std::make_unique<Picture>(160, 90);
      f.w.gfx = &f.w.myPicture->Graphics();
      f.w.surf = &f.w.myPicture->RGBSurface();
      f.rec.drawOnto(f.w.gfx);
      f.w.angle1 = 29999;
      f.w.angle2 = 299999;
      const auto start = std::chrono::steady_clock::now();
      for (int call = 0; call < 2; ++call) {
        f.w.band = 0;
        f.w.channel = 0;
        ASSERT_TRUE(callRoutine(f.w, r.fn, x));
      }
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      EXPECT_LT(ms, kRunawayCallMs);
      (void)f.w.myPicture->pixels();  // the drawing finishes into a whole picture
    }
  }
}

}  // namespace
