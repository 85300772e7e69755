// The effect dispatch: each argument form receives its arguments (over fake
// routines in rows like the real ones), the display name is stored after the
// call, numbers outside the catalogue call nothing, and the real rows call
// their own routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "catalogue/Catalogue.h"
#include "effects/lightning/Lattices.h"
#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"

namespace {

struct Received {
  int calls = 0;
  ArgForm form = ArgForm::NoX;
  double x = 0, x2 = 0, y2 = 0, len = 0, angle = 0;
  int64_t whole = 0, band = -1;
  Graphics* g = nullptr;
  std::string nameDuringCall;
};
Received got;

void note(EffectState& w, Graphics& g, ArgForm form) {
  ++got.calls;
  got.form = form;
  got.g = &g;
  got.nameDuringCall = w.VizualFxName;
}
void fakeNoX(EffectState& w, Graphics& g) { note(w, g, ArgForm::NoX); }
void fakeX(EffectState& w, Graphics& g, double x) {
  note(w, g, ArgForm::X);
  got.x = x;
}
void fakeXBand(EffectState& w, Graphics& g, double x, int64_t band) {
  note(w, g, ArgForm::XBand);
  got.x = x;
  got.band = band;
}
void fakeWholeX(EffectState& w, Graphics& g, int64_t x) {
  note(w, g, ArgForm::WholeX);
  got.whole = x;
}
void fakeWholeXBand(EffectState& w, Graphics& g, int64_t x, int64_t band) {
  note(w, g, ArgForm::WholeXBand);
  got.whole = x;
  got.band = band;
}
void fakeTree(EffectState& w, Graphics& g, double x, double x2, double y2, double len, double angle) {
  note(w, g, ArgForm::TreeX);
  got.x = x;
  got.x2 = x2;
  got.y2 = y2;
  got.len = len;
  got.angle = angle;
}

// The real row of `number` with a fake routine of the same form in its place.
CatalogueRow fakeRow(int64_t number, NamedRoutine fake) {
  const CatalogueRow& real = *catalogueRow(number);
  return CatalogueRow(number, real.displayName, fake, real.factor);
}

// One routine of every form, in the rows of effects that call that form.
const CatalogueRow kFakes[] = {
    fakeRow(106, ROUTINE(fakeNoX)),         // DrawCake, no x
    fakeRow(6, ROUTINE(fakeX)),             // DrawFlow, x 100
    fakeRow(63, ROUTINE(fakeXBand)),        // DrawFire, x 60 and band
    fakeRow(15, ROUTINE(fakeWholeX)),       // DrawArchimedes, whole x 80
    fakeRow(25, ROUTINE(fakeWholeXBand)),   // DrawPineapple, whole x 70 and band
    fakeRow(256, ROUTINE(fakeTree)),        // DrawFracking1, tree x 100
};

const CatalogueRow& fake(int64_t number) {
  for (const CatalogueRow& row : kFakes)
    if (row.number == number) return row;
  throw std::logic_error("no fake row for effect " + std::to_string(number));
}

TEST(DispatchFakes, EachFakeHasTheFormOfTheRowItStandsIn) {
  for (const CatalogueRow& row : kFakes)
    EXPECT_EQ(row.form, catalogueRow(row.number)->form) << row.number;
}

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    got = Received{};
    w.gfx = &rec;
    w.VizualFxName = "before";
  }
  EffectState w;
  RecordingGraphics rec;
};

TEST_F(Dispatch, EachFormReceivesItsArguments) {
  struct Case {
    int64_t number;
    double freqValue;
    int64_t band;
    ArgForm form;
    double x;       // the Double frame value, where the form has one
    int64_t whole;  // the whole-number frame value, where the form has one
    int64_t wantBand;
  };
  const Case cases[] = {
      {106, 0.5, 1, ArgForm::NoX, 0, 0, -1},
      {6, -1.234567891, 0, ArgForm::X, -123.4567891, 0, -1},
      {63, 0.5, 2, ArgForm::XBand, 30, 0, 2},
      {15, -1.01125, 0, ArgForm::WholeX, 0, -80, -1},   // -80.9 passes -80
      {15, -0.00875, 0, ArgForm::WholeX, 0, 0, -1},     // -0.7 passes 0
      {15, 2.0, 0, ArgForm::WholeX, 0, 160, -1},
      {25, 1.5, 3, ArgForm::WholeXBand, 0, 105, 3},
      {25, -0.5, 0, ArgForm::WholeXBand, 0, -35, 0},
  };
  for (const Case& c : cases) {
    got = Received{};
    w.freqValue = c.freqValue;
    w.band = c.band;
    ASSERT_TRUE(DispatchRow(w, fake(c.number))) << c.number;
    EXPECT_EQ(got.calls, 1) << c.number;
    EXPECT_EQ(got.form, c.form) << c.number;
    EXPECT_EQ(got.g, &rec) << c.number;
    if (c.form == ArgForm::X || c.form == ArgForm::XBand) {
      EXPECT_DOUBLE_EQ(got.x, c.x) << c.number;
    }
    if (c.form == ArgForm::WholeX || c.form == ArgForm::WholeXBand) {
      EXPECT_EQ(got.whole, c.whole) << c.number;
    }
    EXPECT_EQ(got.band, c.wantBand) << c.number;
  }
}

TEST_F(Dispatch, TreeFormGetsTheBottomCentreOfTheRealPicture) {
  EffectFixture fx;  // the opened state: a 1280 by 720 picture
  fx.w.gfx = &rec;
  fx.w.freqValue = 0.25;
  ASSERT_TRUE(DispatchRow(fx.w, fake(256)));
  EXPECT_EQ(got.form, ArgForm::TreeX);
  EXPECT_DOUBLE_EQ(got.x, 25);
  EXPECT_EQ(got.x2, 640);
  EXPECT_EQ(got.y2, 720);
  EXPECT_EQ(got.len, 360);
  EXPECT_EQ(got.angle, 0);
  EXPECT_EQ(fx.w.VizualFxName, catalogueRow(256)->displayName);
}

TEST_F(Dispatch, TreeFormReadsThePictureSizeInEveryCall) {
  w.myPicture = std::make_unique<Picture>(641, 300);
  ASSERT_TRUE(DispatchRow(w, fake(256)));
  EXPECT_EQ(got.x2, 320.5);  // half an odd width is not truncated
  EXPECT_EQ(got.y2, 300);
  EXPECT_EQ(got.len, 150);
  w.myPicture = std::make_unique<Picture>(100, 50);
  ASSERT_TRUE(DispatchRow(w, fake(256)));
  EXPECT_EQ(got.x2, 50);
  EXPECT_EQ(got.y2, 50);
  EXPECT_EQ(got.len, 25);
}

TEST_F(Dispatch, DisplayNameIsStoredAfterTheCall) {
  struct Case {
    int64_t number;
    const char* displayName;
  };
  const Case cases[] = {{106, catalogueRow(106)->displayName},
                        {6, "Geomagnetic"},
                        {63, "Fire"},
                        {15, "Archimedes"},
                        {25, "Pineapple"}};
  for (const Case& c : cases) {
    w.VizualFxName = "before";
    ASSERT_TRUE(DispatchRow(w, fake(c.number)));
    EXPECT_EQ(got.nameDuringCall, "before") << c.number;
    EXPECT_EQ(w.VizualFxName, c.displayName) << c.number;
  }
}

TEST_F(Dispatch, NothingIsCalledOutsideTheCatalogue) {
  for (int64_t n : {int64_t{0}, int64_t{503}, int64_t{-6}, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()}) {
    EXPECT_FALSE(DispatchEffect(w, n)) << n;
    EXPECT_TRUE(rec.ops.empty()) << n;
    EXPECT_EQ(w.VizualFxName, "before") << n;
  }
}

TEST_F(Dispatch, WithoutADrawingContextNothingIsCalled) {
  w.gfx = nullptr;
  EXPECT_FALSE(DispatchRow(w, fake(6)));
  EXPECT_FALSE(DispatchEffect(w, 6));
  w.gfx = &rec;
  EXPECT_FALSE(DispatchRow(w, fake(256)));  // tree form without a picture
  EXPECT_FALSE(DispatchEffect(w, 256));
  EXPECT_EQ(got.calls, 0);
  EXPECT_TRUE(rec.ops.empty());
  EXPECT_EQ(w.VizualFxName, "before");
}

// Frame values that no Gaussian gives still reach the routine without a fault:
// the whole-number forms turn them into the most negative whole number.
TEST_F(Dispatch, UnrepresentableFrameValues) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double f : {std::nan(""), inf, -inf, 1e300}) {
    w.freqValue = f;
    ASSERT_TRUE(DispatchRow(w, fake(15)));
    EXPECT_EQ(got.whole, std::numeric_limits<int64_t>::min()) << f;
    ASSERT_TRUE(DispatchRow(w, fake(6)));
    EXPECT_EQ(std::isnan(got.x), std::isnan(f)) << f;
  }
}

// A real row calls the routine it names: the dispatch of effect 6 draws
// exactly the picture that DrawFlow draws with the same frame value from the
// same state.
TEST(DispatchRealRows, ARowCallsTheRoutineItNames) {
  EffectFixture dispatched, direct;
  dispatched.w.freqValue = direct.w.freqValue = 0.37;
  ASSERT_TRUE(DispatchEffect(dispatched.w, 6));
  EXPECT_STREQ(catalogueRow(6)->routine, "DrawFlow");
  DrawFlow(direct.w, *direct.w.gfx, 37);
  ASSERT_GT(direct.litPixels(), 0);
  const Picture& a = *dispatched.w.myPicture;
  const Picture& b = *direct.w.myPicture;
  EXPECT_TRUE(std::equal(a.pixels(), a.pixels() + a.stride() / 4 * a.Height(), b.pixels()));
  EXPECT_EQ(dispatched.w.angle1, direct.w.angle1);
  EXPECT_EQ(dispatched.w.VizualFxName, "Geomagnetic");
  EXPECT_EQ(direct.w.VizualFxName, "");
}

}  // namespace
