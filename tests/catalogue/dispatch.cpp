// The effect dispatch over fake routines: each argument form receives its
// arguments, the display name is stored after the call, unbound rows and
// numbers outside the catalogue call nothing, and a binding that does not fit
// its row is refused at once.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "catalogue/Dispatch.h"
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

// One routine of every form, under the names their effects call.
const RoutineBinding kFakes[] = {
    {"DrawCake", fakeNoX},             // 106, no x
    {"DrawFlow", fakeX},               // 6, x 100
    {"DrawFire", fakeXBand},           // 63, x 60 and band
    {"DrawArchimedes", fakeWholeX},    // 15, whole x 80
    {"DrawPineapple", fakeWholeXBand}, // 25, whole x 70 and band
    {"DrawFracking1", fakeTree},       // 256, tree x 100
};

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    got = Received{};
    table.bind(kFakes);
    w.gfx = &rec;
    w.VizualFxName = "before";
  }
  EffectDispatchTable table;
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
    ASSERT_TRUE(table.call(w, c.number)) << c.number;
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
  ASSERT_TRUE(table.call(fx.w, 256));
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
  ASSERT_TRUE(table.call(w, 256));
  EXPECT_EQ(got.x2, 320.5);  // half an odd width is not truncated
  EXPECT_EQ(got.y2, 300);
  EXPECT_EQ(got.len, 150);
  w.myPicture = std::make_unique<Picture>(100, 50);
  ASSERT_TRUE(table.call(w, 256));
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
    ASSERT_TRUE(table.call(w, c.number));
    EXPECT_EQ(got.nameDuringCall, "before") << c.number;
    EXPECT_EQ(w.VizualFxName, c.displayName) << c.number;
  }
}

TEST_F(Dispatch, NothingIsCalledOutsideTheCatalogueOrForAnUnboundRow) {
  for (int64_t n : {int64_t{0}, int64_t{503}, int64_t{-6}, std::numeric_limits<int64_t>::min(),
                    int64_t{1} /* DrawLightning, not bound here */, int64_t{502}}) {
    EXPECT_FALSE(table.call(w, n)) << n;
    EXPECT_EQ(got.calls, 0) << n;
    EXPECT_EQ(w.VizualFxName, "before") << n;
  }
  EXPECT_FALSE(EffectDispatchTable().call(w, 6));
}

TEST_F(Dispatch, WithoutADrawingContextNothingIsCalled) {
  w.gfx = nullptr;
  EXPECT_FALSE(table.call(w, 6));
  w.gfx = &rec;
  EXPECT_FALSE(table.call(w, 256));  // tree form without a picture
  EXPECT_EQ(got.calls, 0);
  EXPECT_EQ(w.VizualFxName, "before");
}

// Frame values that no Gaussian gives still reach the routine without a fault:
// the whole-number forms turn them into the most negative whole number.
TEST_F(Dispatch, UnrepresentableFrameValues) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double f : {std::nan(""), inf, -inf, 1e300}) {
    w.freqValue = f;
    ASSERT_TRUE(table.call(w, 15));
    EXPECT_EQ(got.whole, std::numeric_limits<int64_t>::min()) << f;
    ASSERT_TRUE(table.call(w, 6));
    EXPECT_EQ(std::isnan(got.x), std::isnan(f)) << f;
  }
}

TEST(DispatchBinding, ABindingThatDoesNotFitItsRowIsRefused) {
  struct Case {
    const char* what;
    RoutineBinding bindings[2];
    size_t count;
  };
  const Case cases[] = {
      {"form differs", {{"DrawFlow", fakeNoX}}, 1},
      {"whole where Double", {{"DrawFlow", fakeWholeX}}, 1},
      {"band missing", {{"DrawLightning", fakeX}}, 1},
      {"tree as plain x", {{"DrawFracking1", fakeX}}, 1},
      {"bound twice", {{"DrawFlow", fakeX}, {"DrawFlow", fakeX}}, 2},
      {"no function", {{"DrawFlow", RoutineX{nullptr}}}, 1},
      {"no name", {{"DrawFlow", fakeX}, {nullptr, fakeX}}, 2},
  };
  for (const Case& c : cases) {
    EffectDispatchTable t;
    EXPECT_THROW(t.bind(std::span(c.bindings, c.count)), std::logic_error) << c.what;
    EXPECT_FALSE(t.bound(6)) << c.what;  // a refused list binds nothing
  }
  EffectDispatchTable t;
  t.bind(kFakes);
  const RoutineBinding again[] = {{"DrawCake", fakeNoX}};
  EXPECT_THROW(t.bind(again), std::logic_error);  // across two subsystems' lists too
}

// Routines that no effect number calls may be bound; the dispatch passes them
// over, and only the exact routine name binds a row.
TEST(DispatchBinding, NamesThatNoRowHoldsArePassedOver) {
  EffectDispatchTable t;
  const RoutineBinding bindings[] = {{"DrawTech", fakeX}, {"drawflow", fakeNoX}, {"DrawFlow ", fakeNoX}};
  EXPECT_NO_THROW(t.bind(bindings));
  for (int64_t n = 1; n <= kEffectCount; ++n) EXPECT_FALSE(t.bound(n)) << n;
}

TEST(DispatchBinding, FormMismatchMessageNamesRoutineAndForms) {
  EffectDispatchTable t;
  const RoutineBinding wrong[] = {{"DrawArchimedes", fakeX}};
  try {
    t.bind(wrong);
    FAIL();
  } catch (const std::logic_error& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("DrawArchimedes"), std::string::npos) << msg;
    EXPECT_NE(msg.find("15"), std::string::npos) << msg;
    EXPECT_NE(msg.find("whole x F"), std::string::npos) << msg;
  }
}

// The subsystems' real bindings join the catalogue without a mismatch. A name
// that no row holds must be one of the routines that no effect number calls:
// anything else is a misspelt routine that would never run.
TEST(DispatchBinding, EverySubsystemsBindingsFitTheCatalogue) {
  ASSERT_NO_THROW(effectDispatchTable());
  const std::set<std::string> uncalled = {
      // lightning, lattices and tiles
      "DrawWeb", "DrawNeuroGrid", "DrawDX", "DrawConfetti", "DrawTransporter", "_DrawORB",
      "DrawSpeedMeter", "DrawTech", "DrawBubbles", "X_DrawStarfish_18",
      // spoke fields and power spirals
      "DrawTwister3a", "DrawCutters2",
      // point clouds
      "DrawGeomagnetic3", "DrawGeomagnetic4", "DrawSpider", "DrawSplash", "DrawWhirlPool2",
      "DrawGeoMagnetism",
      // polar spirals and curves
      "DrawPhoton", "DrawWhirlWind", "DrawSuperNova", "DrawSignWave", "Drawlazerfest", "DrawDNA",
      "DrawLightRainBG", "DrawVolcano", "DrawFeather", "DrawFeather2", "DrawRift", "DrawRift2",
      "DrawRift3", "DrawChaotic_OLD", "DrawPowerBlast", "DrawNinjaStar2",
      // pixel curves and orbits
      "DrawPixelSpace", "DrawPixelCommet", "DrawBlender1",
      // path figures
      "DrawStargate2",
      // ripples, line figures and animations
      "DrawGhostOrbs", "DrawGhostOrbs1", "DrawTheBlackHole", "DrawWaves2", "DrawSpidrons3",
      "DrawSpidrons4", "DrawDNAHelix", "DrawRadial", "DrawRadial2",
      // recursive figures
      "circleFractal", "circleRec", "Z_Trifroce", "DrawSnapDragon2",
      // text stamps
      "DrawQuorvax12"};
  for (auto bindings : effectSubsystemBindings())
    for (const RoutineBinding& b : bindings)
      EXPECT_TRUE(catalogueNamesRoutine(b.name) || uncalled.count(b.name)) << b.name;
  int bound = 0;
  for (int64_t n = 1; n <= kEffectCount; ++n) bound += effectRoutineWritten(n);
  RecordProperty("bound_effects", bound);
  EXPECT_FALSE(effectRoutineWritten(0));
  EXPECT_FALSE(effectRoutineWritten(503));
}

}  // namespace
