// The catalogue table against the counts and examples that describe it as a
// whole: argument forms, frame factors, routine names, display names.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"

namespace {

// Valid effect numbers run from 1 to 502, so 0 and 503 are the nearest misses. The two int64_t
// extremes catch a lookup that narrows the number or subtracts 1 before checking its range, which
// would overflow at the minimum.
TEST(CatalogueRows, RowNHoldsEffectNAndNothingOutside) {
  ASSERT_EQ(catalogueRows().size(), 502u);
  for (int64_t n = 1; n <= 502; ++n) {
    // Must stop the test on null, because the next line dereferences the same result.
    ASSERT_NE(catalogueRow(n), nullptr) << n;
    EXPECT_EQ(catalogueRow(n)->number, n);
  }
  for (int64_t n : {int64_t{0}, int64_t{-1}, int64_t{503}, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()})
    EXPECT_EQ(catalogueRow(n), nullptr) << n;
}

// The six counts add up to 502, the size of the whole table, so no row can have a form outside
// this list. Indexing the map with a form that no row uses yields 0, so a vanished form shows up
// as a wrong count.
TEST(CatalogueRows, ArgumentFormCounts) {
  std::map<ArgForm, int> count;
  for (const CatalogueRow& r : catalogueRows()) ++count[r.form];
  EXPECT_EQ(count[ArgForm::NoX], 52);
  EXPECT_EQ(count[ArgForm::X], 436);
  EXPECT_EQ(count[ArgForm::XBand], 6);
  EXPECT_EQ(count[ArgForm::WholeX], 1);
  EXPECT_EQ(count[ArgForm::WholeXBand], 3);
  EXPECT_EQ(count[ArgForm::TreeX], 4);
}

TEST(CatalogueRows, TheRareFormsBelongToTheirEffects) {
  std::map<ArgForm, std::vector<int64_t>> numbers;
  for (const CatalogueRow& r : catalogueRows())
    if (r.form != ArgForm::NoX && r.form != ArgForm::X) numbers[r.form].push_back(r.number);
  // Numbers are gathered in table order and vectors compare element by element, so these lists
  // also fail when the right rows stand in another order.
  EXPECT_EQ(numbers[ArgForm::XBand], (std::vector<int64_t>{1, 2, 3, 23, 24, 63}));
  EXPECT_EQ(numbers[ArgForm::WholeX], (std::vector<int64_t>{15}));
  EXPECT_EQ(numbers[ArgForm::WholeXBand], (std::vector<int64_t>{21, 22, 25}));
  EXPECT_EQ(numbers[ArgForm::TreeX], (std::vector<int64_t>{256, 257, 258, 260}));
}

TEST(CatalogueRows, FrameFactorHistogram) {
  std::map<double, int> histogram;
  for (const CatalogueRow& r : catalogueRows())
    if (r.form != ArgForm::NoX) ++histogram[r.factor];
  // Rows without an x are left out, so the counts here add up to 450, which is 502 less the 52 NoX
  // rows. Comparing whole maps also rejects a factor that is not listed.
  const std::map<double, int> expected = {
      {100, 376}, {10, 30}, {60, 9}, {30, 7}, {40, 5}, {50, 3}, {175, 3},  {35, 2},
      {70, 2},    {200, 2}, {300, 2}, {1000, 2}, {11, 1}, {20, 1}, {26, 1}, {32, 1},
      {80, 1},    {140, 1}, {2000, 1}};
  EXPECT_EQ(histogram, expected);
}

// Rows quoted in the frame renderer's and the catalogue's own examples.
TEST(CatalogueRows, WorkedRows) {
  struct Case {
    int64_t number;
    const char* routine;
    ArgForm form;
    double factor;
    const char* displayName;
  };
  const Case cases[] = {
      {1, "DrawLightning", ArgForm::XBand, 100, "Electric Spark"},
      {15, "DrawArchimedes", ArgForm::WholeX, 80, "Archimedes"},
      {25, "DrawPineapple", ArgForm::WholeXBand, 70, "Pineapple"},
      {106, "DrawCake", ArgForm::NoX, 0, nullptr},
      {256, "DrawFracking1", ArgForm::TreeX, 100, nullptr},
      {479, "DrawPowerStation2", ArgForm::X, 32, "Power Station 2"},
      {65, "DrawGeomagnetic", ArgForm::X, 30, "Geomagnetic"},
      {6, "DrawFlow", ArgForm::X, 100, "Geomagnetic"},
      {171, "DrawBottle", ArgForm::X, 100, "Pop Botltle"},
      {459, "DrawScrubbers", ArgForm::X, 100, "Scurbber"},
      {426, "DrawCloverSprial", ArgForm::X, 100, "Clover Spiral"},
      {168, "DrawBubbleSpiral", ArgForm::X, 100, "Bubbling Spiral"},
      {285, "Drawinfinity2", ArgForm::NoX, 0, "Jump 2"},
      {357, "DrawVirtualShards2", ArgForm::X, 10, nullptr},
      {39, "DrawNuclearAtom", ArgForm::X, 26, "Nuclear Atom"},
      {120, "DrawFireCracker2", ArgForm::X, 2000, "Firecracker 2"},
  };
  for (const Case& c : cases) {
    const CatalogueRow& r = *catalogueRow(c.number);
    EXPECT_STREQ(r.routine, c.routine) << c.number;
    EXPECT_EQ(r.form, c.form) << c.number;
    // The 0 given as factor in the NoX cases is only a filler and is not compared.
    if (c.form != ArgForm::NoX) {
      EXPECT_EQ(r.factor, c.factor) << c.number;
    }
    // A null displayName in a case means that its name is not checked here.
    if (c.displayName) {
      EXPECT_STREQ(r.displayName, c.displayName) << c.number;
    }
  }
}

TEST(CatalogueRows, RoutineNamesAreUnique) {
  std::set<std::string> names;
  for (const CatalogueRow& r : catalogueRows()) EXPECT_TRUE(names.insert(r.routine).second) << r.routine;
}

TEST(CatalogueRows, EightDisplayNamesEndInASpace) {
  std::set<std::string> spaced;
  for (const CatalogueRow& r : catalogueRows()) {
    const size_t len = std::strlen(r.displayName);
    // An empty name has to end the test here, since len - 1 would wrap around and index far
    // outside the string.
    ASSERT_GT(len, 0u) << r.number;
    if (r.displayName[len - 1] == ' ') spaced.insert(r.displayName);
  }
  // The set keeps distinct names, so two rows sharing one spaced name would count once.
  EXPECT_EQ(spaced, (std::set<std::string>{"Explosive Wave ", "Super Nova ", "Spider Flower ",
                                           "Carnival ", "Spiral Blade ", "Candy Wheel ",
                                           "Dragon Fractal ", "Dragon Fractal 4 "}));
}

}  // namespace
