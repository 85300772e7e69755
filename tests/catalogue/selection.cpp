// The selection rule and the cross-check of the menus against the selection
// cases: the effect each menu item should select was written down from the
// menu's own listing, apart from the case table, so the two must agree.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/MenuTexts.h"
#include "catalogue/Selection.h"

namespace {

// Item by item, the effect each menu item selects; 0 for none.
const std::vector<int64_t> kVisualsEffects = {
    1, 2, 3, 4, 37, 5, 6, 7, 8, 9,  // items 1-10
    10, 29, 11, 12, 13, 54, 118, 14, 15, 16,  // items 11-20
    17, 18, 19, 20, 21, 22, 23, 24, 25, 26,  // items 21-30
    27, 28, 120, 30, 31, 32, 33, 34, 35, 36,  // items 31-40
    154, 158, 38, 39, 40, 41, 42, 43, 45, 44,  // items 41-50
    46, 47, 48, 49, 50, 51, 52, 53, 55, 56,  // items 51-60
    88, 57, 58, 59, 60, 61, 62, 63, 64, 6,  // items 61-70
    66, 67, 68, 69, 70, 71, 74, 92, 93, 72,  // items 71-80
    73, 95, 75, 76, 80, 81, 82, 83, 90, 77,  // items 81-90
    78, 79, 84, 85, 86, 87, 91, 102, 221, 222,  // items 91-100
    89, 218, 94, 96, 97, 98, 99, 100, 101, 152,  // items 101-110
    1, 103, 104, 105, 106, 107, 108, 109, 110, 111,  // items 111-120
    112, 113, 124, 133, 166, 114, 115, 116, 117, 128,  // items 121-130
    132, 119, 121, 122, 123, 125, 126, 137, 127, 129,  // items 131-140
    130, 131, 134, 135, 136, 138, 139, 140, 150, 160,  // items 141-150
    141, 142, 143, 144, 145, 146, 147, 148, 149, 151,  // items 151-160
    153, 155, 156, 157, 159, 161, 162, 163, 164, 165,  // items 161-170
    167, 0, 169, 170, 172, 173, 174, 175, 176, 177,  // items 171-180
    178, 179, 180, 181, 182, 233, 234, 235, 183, 184,  // items 181-190
    185, 186, 187, 188, 189, 190, 191, 192, 193, 208,  // items 191-200
    194, 195, 196, 197, 198, 199, 200, 209, 210, 211,  // items 201-210
    201, 202, 203, 204, 205, 206, 207, 212, 213, 214,  // items 211-220
    215, 216, 217, 219, 220, 223, 224, 225, 226, 227,  // items 221-230
    228, 229, 230, 231, 232, 236, 237, 238, 239, 240,  // items 231-240
    241, 242, 243, 244, 245, 245, 246, 247, 248, 249,  // items 241-250
    250, 251, 252, 253, 254, 255, 256, 257, 258, 259,  // items 251-260
    260, 261, 262, 263, 264, 265, 266, 267, 268, 269,  // items 261-270
    270, 271, 272, 273, 274, 275, 276, 277, 278, 279,  // items 271-280
    280, 281, 282, 283, 284, 285, 286, 287, 288, 289,  // items 281-290
    290, 291, 292, 293, 294, 295, 296, 297, 298, 299,  // items 291-300
    300,  // items 301-301
};

// Item 126, "Clover Spiral", selects 426 through the case of that very text.
const std::vector<int64_t> kVisuals2Effects = {
    301, 302, 303, 304, 305, 306, 307, 308, 309, 310,  // items 1-10
    311, 312, 313, 314, 315, 316, 317, 318, 319, 320,  // items 11-20
    321, 322, 323, 324, 325, 326, 327, 328, 329, 330,  // items 21-30
    331, 332, 333, 334, 335, 336, 337, 338, 339, 340,  // items 31-40
    341, 342, 343, 344, 345, 346, 347, 348, 349, 350,  // items 41-50
    351, 352, 353, 354, 355, 356, 357, 358, 359, 360,  // items 51-60
    361, 362, 363, 364, 365, 366, 367, 368, 369, 370,  // items 61-70
    371, 372, 373, 374, 375, 376, 377, 378, 379, 380,  // items 71-80
    381, 382, 383, 384, 385, 386, 387, 388, 389, 390,  // items 81-90
    391, 392, 393, 394, 395, 396, 397, 398, 399, 400,  // items 91-100
    401, 402, 403, 404, 405, 406, 407, 408, 409, 410,  // items 101-110
    411, 412, 413, 414, 415, 416, 417, 418, 419, 420,  // items 111-120
    421, 422, 423, 424, 425, 426, 427, 428, 429, 430,  // items 121-130
    431, 432, 433, 434, 435, 436, 437, 438, 439, 440,  // items 131-140
};

// Up to item 18 the effect is 440 plus the item number. Effect 459 has no item, so from item 19 on
// it is 441 plus the item number: item 38 selects 479 and item 61 selects 502.
const std::vector<int64_t> kVisuals3Effects = {
    441, 442, 443, 444, 445, 446, 447, 448, 449, 450,  // items 1-10
    451, 452, 453, 454, 455, 456, 457, 458, 460, 461,  // items 11-20
    462, 463, 464, 465, 466, 467, 468, 469, 470, 471,  // items 21-30
    472, 473, 474, 475, 476, 477, 478, 479, 480, 481,  // items 31-40
    482, 483, 484, 485, 486, 487, 488, 489, 490, 491,  // items 41-50
    492, 493, 494, 495, 496, 497, 498, 499, 500, 501,  // items 51-60
    502,  // items 61-61
};

// The index follows the order of effectMenuTexts(), with 0 for "Visuals", and must be 0 to 2, as
// it is not checked. The reference stays valid because the lists are constants of this file.
const std::vector<int64_t>& expectedEffects(size_t menu) {
  static const std::vector<int64_t>* all[] = {&kVisualsEffects, &kVisuals2Effects, &kVisuals3Effects};
  return *all[menu];
}

TEST(EffectMenuTexts, TitlesAndItemCounts) {
  const auto menus = effectMenuTexts();
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_STREQ(menus[0].title, "Visuals");
  EXPECT_STREQ(menus[1].title, "Visuals 2");
  EXPECT_STREQ(menus[2].title, "Visuals 3");
  EXPECT_EQ(menus[0].items.size(), 301u);
  EXPECT_EQ(menus[1].items.size(), 140u);
  EXPECT_EQ(menus[2].items.size(), 61u);
}

TEST(EffectMenuTexts, EveryItemSelectsTheEffectOfItsListing) {
  const auto menus = effectMenuTexts();
  for (size_t m = 0; m < menus.size(); ++m) {
    // The inner loop indexes both lists with the same i, so unequal lengths must end the test
    // before it starts.
    ASSERT_EQ(menus[m].items.size(), expectedEffects(m).size()) << menus[m].title;
    for (size_t i = 0; i < menus[m].items.size(); ++i) {
      const int64_t want = expectedEffects(m)[i];
      const std::optional<int64_t> got = effectForMenuText(menus[m].items[i]);
      // A 0 in the list becomes an empty optional, so the item must select nothing rather than
      // effect 0. This applies to item 172 of "Visuals", whose text equals no case.
      const std::optional<int64_t> expected = want == 0 ? std::nullopt : std::optional<int64_t>(want);
      EXPECT_EQ(got, expected) << menus[m].title << " item " << i + 1 << " \"" << menus[m].items[i] << '"';
    }
  }
}

// The figures depend on each other. The menus hold 301 + 140 + 61 = 502 items, one of which
// selects nothing, leaving 501. Three effects (1, 6 and 245) are each selected by two items, so
// 498 distinct effects are reached, four short of 502.
TEST(EffectMenuTexts, ReachEveryEffectButFour) {
  std::set<int64_t> reached;
  int selecting = 0;
  for (const EffectMenuTexts& menu : effectMenuTexts())
    for (const char* text : menu.items)
      if (auto n = effectForMenuText(text)) {
        reached.insert(*n);
        // Counts items, while the set above counts effects, so a repeated text raises this number
        // but not the size of the set.
        ++selecting;
      }
  EXPECT_EQ(selecting, 501);  // all but "Bubbling Sprial"
  // Effects 168 and 459 do have selection cases, "Bubbling Spiral" and "Scurbber", but no menu
  // text matches them. Effects 65 and 171 have no case at all.
  std::set<int64_t> expected;
  for (int64_t n = 1; n <= 502; ++n)
    if (n != 65 && n != 168 && n != 171 && n != 459) expected.insert(n);
  EXPECT_EQ(reached, expected);
}

TEST(EffectMenuTexts, RepeatedTextsAreTheThreeKnownPairs) {
  std::multiset<std::string> texts;
  for (const EffectMenuTexts& menu : effectMenuTexts())
    for (const char* text : menu.items) texts.insert(text);
  std::set<std::string> repeated;
  // The multiset visits both copies of a repeated text, so the count is checked twice, while the
  // set of repeated texts keeps one entry. Texts are compared exactly here, with letter case and
  // trailing spaces significant.
  for (const std::string& t : texts)
    if (texts.count(t) > 1) {
      EXPECT_EQ(texts.count(t), 2u) << t;
      repeated.insert(t);
    }
  EXPECT_EQ(repeated, (std::set<std::string>{"Electric Spark", "Geomagnetic", "Illusion 5"}));
}

// The name overlay shows the display name, which differs from the menu text
// for 39 items; a sample of each kind of difference.
TEST(EffectMenuTexts, DisplayNamesThatDifferFromTheMenuText) {
  // Counts items, not effects, and compares exactly, so a difference in letter case or a trailing
  // space is enough. The item that selects nothing has no display name to compare and is passed
  // over.
  int differing = 0;
  for (const EffectMenuTexts& menu : effectMenuTexts())
    for (const char* text : menu.items)
      if (auto n = effectForMenuText(text))
        if (std::string(catalogueRow(*n)->displayName) != text) ++differing;
  EXPECT_EQ(differing, 39);

  struct Case {
    const char* menuText;
    const char* displayName;
  };
  // Some pairs are equal on purpose, such as "QUORVAX 10" and "Spiral Blade ", and pin names that
  // must not differ. Others differ in one character only: the display name "B0MB 2" has a zero
  // where the menu text has a letter O.
  const Case cases[] = {
      {"Party box", "Party Box"},         {"Bright LIght", "Bright Light"},
      {"Black hole", "Blackhole"},        {"Starburts", "Starburst"},
      {"Rope Wing 2", "Rope Wings 2"},    {"Explosive Wave", "Explosive Wave "},
      {"Super Nova", "Super Nova "},      {"Loopy", "Loppy"},
      {"Plaent Mango", "Planet Mango"},   {"Planet Fire N' Ice", "Planet FIre and Ice"},
      {"QUORVAX 11", "Quorvax 11"},       {"QUORVAX 10", "QUORVAX 10"},
      {"Spider Flower", "Spider Flower "}, {"Carnival", "Carnival "},
      {"BOMB 1", "BOMB"},                 {"BOMB 2", "B0MB 2"},
      {"Gate", "GATE"},                   {"Flower Of Life 5", "Flower of Life 5 Squared"},
      {"Cosmic Atom4", "Cosmic Atom 4"},  {"Dragon Fractal", "Dragon Fractal "},
      {"Dragon Fractal 4", "Dragon Fractal 4 "}, {"Spiral Blade ", "Spiral Blade "},
      {"Candy Wheel ", "Candy Wheel "},   {"Spiral Net", "Sprial Net"},
      {"Sharp Spiral", "Sharp Sprial"},   {"Clover Spiral", "Clover Spiral"},
      {"Geomagnetic", "Geomagnetic"},
  };
  for (const Case& c : cases) {
    auto n = effectForMenuText(c.menuText);
    // Guards the dereference of n below, which is undefined for an empty optional.
    ASSERT_TRUE(n) << c.menuText;
    EXPECT_STREQ(catalogueRow(*n)->displayName, c.displayName) << c.menuText;
  }
}

TEST(Selection, MatchingIgnoresAsciiLetterCaseAndNothingElse) {
  struct Case {
    // A std::string rather than a char pointer, so that a case can carry a zero byte inside its
    // text.
    std::string text;
    std::optional<int64_t> effect;
  };
  // Each near miss rules out a looser match. "Spiral Blade" without its last space shows that
  // spaces are not trimmed, and "QUORVAX" giving 184 while "QUORVAX 5" gives 188 shows that a
  // prefix is not enough. The last text has a fifth character, a zero byte, so a comparison that
  // stopped there would see only "Atom".
  const Case cases[] = {
      {"quorvax 5", 188},
      {"QUORVAX 5", 188},
      {"QUORVAX", 184},
      {"QUORVAX 11", 208},
      {"gate", 212},
      {"Gate", 212},
      {"BRIGHT LIGHT", 12},
      {"Spiral Blade ", 313},
      {"Candy Wheel ", 358},
      {"Spiral Blade", std::nullopt},
      {"Candy Wheel", std::nullopt},
      {" Spiral Blade ", std::nullopt},
      {"", std::nullopt},
      {"Bubbling Sprial", std::nullopt},
      {"Bubbling Spiral", 168},
      {"Scurbber", 459},
      {"Clover Spiral", 426},
      {"Geomagnetic", 6},
      {"Electric Spark", 1},
      {"Illusion 5", 245},
      {"God's Ratio", 43},
      {std::string("Atom\0", 5), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(effectForMenuText(c.text), c.effect) << '"' << c.text << '"';
}

TEST(Selection, CaseTableShape) {
  const auto cases = selectionCases();
  // With 500 cases, distinct effects and a range of 1 to 502, exactly two effects lack a case. The
  // checks on 65 and 171 below name them, so every other effect has exactly one.
  ASSERT_EQ(cases.size(), 500u);
  std::set<std::string> folded;
  std::set<int64_t> effects;
  int spaced = 0;
  for (const SelectionCase& c : cases) {
    std::string f = c.text;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 can become.
    for (char& ch : f) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Uniqueness is tested on the lowered text because matching ignores letter case: two cases
    // differing only in case would compete for the same menu text.
    EXPECT_TRUE(folded.insert(f).second) << c.text;
    EXPECT_TRUE(effects.insert(c.effect).second) << c.effect;
    EXPECT_GE(c.effect, 1);
    EXPECT_LE(c.effect, 502);
    spaced += f.back() == ' ';
  }
  // These are "Spiral Blade " and "Candy Wheel ", which are found only with their trailing space.
  EXPECT_EQ(spaced, 2);
  EXPECT_EQ(effects.count(65), 0u);
  EXPECT_EQ(effects.count(171), 0u);
  EXPECT_STREQ(cases[0].text, "Electric Spark");
  // A case's position is not tied to its effect number: the seventh case, at index 6, selects
  // effect 6.
  EXPECT_STREQ(cases[6].text, "Geomagnetic");
  EXPECT_EQ(cases[6].effect, 6);
}

}  // namespace
