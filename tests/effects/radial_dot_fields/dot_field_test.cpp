// The radial dot field frame: radius sequences, the growth factor, the
// wobble's truncation, the worked dot, the order of the slots and the spoke
// phase rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/common/DotField.h"
#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"

using namespace dotfield;

namespace {

// Collects the radius of every step of spoke `spoke` and draws nothing.
struct RadiusProbe {
  // The single spoke whose radii are kept. The frame still walks the other spokes, but their steps
  // are ignored.
  int64_t spoke;
  std::vector<int64_t>* radii;
  // A zero wobble is enough here because the probe records only the radius, and it draws nothing
  // that a wobble could move.
  int64_t wobble(const DotStep&) const { return 0; }
  void dots(DotStep& s) const {
    if (s.i == spoke) radii->push_back(s.r);
  }
};

// One radius sequence: the step factor K, the start radius R0, the first step J0, and the radius
// expected at each step from J0 to 32. That makes 32 entries when J0 is 1 and 33 when it is 0.
struct RadiusCase {
  const char* what;
  double K;
  int64_t R0, J0;
  std::vector<int64_t> expected;
};

TEST(DotFieldFrame, RadiusSequencesFollowTheStepwiseRule) {
  const std::vector<RadiusCase> cases = {
      {"3.4, R0 1, J0 1", k34Step, 1, 1,
       {4, 7, 10, 13, 16, 22, 30, 39, 50, 62, 75, 89, 103, 118, 133, 148,
        163, 178, 192, 206, 219, 231, 242, 251, 259, 265, 268, 271, 274, 277, 280, 283}},
      {"3.4, R0 0, J0 1", k34Step, 0, 1,
       {3, 6, 9, 12, 15, 21, 29, 38, 49, 61, 74, 88, 102, 117, 132, 147,
        162, 177, 191, 205, 218, 230, 241, 250, 258, 264, 267, 270, 273, 276, 279, 282}},
      {"3.4, R0 1, J0 0", k34Step, 1, 0,
       {4, 7, 10, 13, 16, 19, 25, 33, 42, 53, 65, 78, 92, 106, 121, 136, 151,
        166, 181, 195, 209, 222, 234, 245, 254, 262, 268, 271, 274, 277, 280, 283, 286}},
      {"3.4, R0 0, J0 0", k34Step, 0, 0,
       {3, 6, 9, 12, 15, 18, 24, 32, 41, 52, 64, 77, 91, 105, 120, 135, 150,
        165, 180, 194, 208, 221, 233, 244, 253, 261, 267, 270, 273, 276, 279, 282, 285}},
      {"pi, R0 0, J0 1", kPiStep, 0, 1,
       {3, 6, 9, 12, 15, 20, 27, 36, 46, 57, 69, 82, 95, 109, 123, 137,
        151, 165, 178, 191, 203, 214, 224, 233, 240, 245, 248, 251, 254, 257, 260, 263}},
      {"3.302775638, R0 1, J0 0", kFanStep, 1, 0,
       {4, 7, 10, 13, 16, 19, 24, 31, 40, 51, 63, 76, 89, 103, 117, 132, 147,
        162, 176, 190, 203, 216, 228, 239, 248, 255, 260, 263, 266, 269, 272, 275, 278}},
  };
  EffectState w;
  RecordingGraphics g;
  for (const RadiusCase& c : cases) {
    // A new vector for each case, since the probe only appends and leftovers would break the
    // comparison.
    std::vector<int64_t> radii;
    // Spoke 2 of 3: every spoke starts again from R0.
    drawDotField(w, g, DotFieldLayout{1, 3, 3, c.J0, c.R0, false, c.K}, pictureCentre(g),
                 RadiusProbe{2, &radii});
    EXPECT_EQ(radii, c.expected) << c.what;
  }
}

TEST(DotFieldFrame, GrowthFactorIsOneAtBothEndsAndPeaksAtTheMiddle) {
  // Compared exactly: on these steps the factor has to be 1.0 itself, not merely close to it.
  for (int64_t j : {0, 1, 2, 3, 4, 28, 29, 30, 31, 32}) EXPECT_EQ(radiusGrowth(j), 1.0) << j;
  const double inBetween[] = {1.1042, 1.8164, 2.4151, 2.92, 3.3447, 3.6989,
                              3.9893, 4.2211, 4.398, 4.5226, 4.5967, 4.6213};
  // Index j - 5 maps steps 5 to 16 onto the twelve table values. The tolerance is half a unit in
  // their fourth decimal. The exact comparison with step 32 - j carries the check over to steps 17
  // to 27.
  for (int64_t j = 5; j <= 16; ++j) {
    EXPECT_NEAR(radiusGrowth(j), inBetween[j - 5], 5e-5) << j;
    EXPECT_EQ(radiusGrowth(j), radiusGrowth(32 - j)) << j;
  }
}

TEST(DotFieldFrame, TruncationGoesTowardZero) {
  EXPECT_EQ(wobble(206, -0.27191880680223784, 5), -11);  // -11.203..., not -12
  EXPECT_EQ(wobble(9, -0.5, 5), 0);                       // -0.9
  // 177 * -0.81977 is about -145.1, so rounding down would give -146.
  EXPECT_EQ(wobbleNoDivisor(177, -0.8197731453174891), -145);
  EXPECT_EQ(wobble(177, -0.8197731453174891, phi), -89);
}

TEST(DotFieldFrame, CentreHalvesThenTruncates) {
  EXPECT_EQ(pictureCentre(RecordingGraphics(1280, 720)).cx, 640);
  EXPECT_EQ(pictureCentre(RecordingGraphics(1280, 720)).cy, 360);
  // Half of 1281 is 640.5 and half of 721 is 360.5; the half is dropped, so an odd size shares its
  // centre with the even size just below it.
  EXPECT_EQ(pictureCentre(RecordingGraphics(1281, 721)).cx, 640);
  EXPECT_EQ(pictureCentre(RecordingGraphics(1281, 721)).cy, 360);
}

TEST(DotFieldFrame, SpokePhaseRules) {
  EXPECT_EQ(nextSpokePhase(SpokePhase::Sixtieth, 0), 0);  // Int(0.016666...) stays 0
  EXPECT_EQ(nextSpokePhase(SpokePhase::Unchanged, 7), 7);
  EXPECT_EQ(nextSpokePhase(SpokePhase::PlusOne, 7), 8);
}

// The worked dot: plain dot, 3.4 step, R0 = 1, J0 = 1, N = 128, Sin wobble / 5.
struct WorkedDotMember {
  // A copy of the step's values taken while the dot is drawn, so the test can check the
  // intermediate results as well as the final position.
  struct Seen {
    int64_t i, j, r, w, X, Y;
    double u, ph;
  };
  std::vector<Seen>* seen;
  // The namespace must be spelled out: inside this struct the plain name finds the member itself,
  // which hides the three-argument function.
  int64_t wobble(const DotStep& s) const { return dotfield::wobble(s.r, Sin(s.ph), 5); }
  void dots(DotStep& s) const {
    seen->push_back({s.i, s.j, s.r, s.w, plainX(s), plainY(s), s.u, s.ph});
    fillDot(s.g, plainX(s), plainY(s));
  }
};

TEST(DotFieldFrame, WorkedPlainDot) {
  EffectState w;
  RecordingGraphics g;
  std::vector<WorkedDotMember::Seen> seen;
  drawDotField(w, g, DotFieldLayout{1, 128, 128, 1, 1}, pictureCentre(g), WorkedDotMember{&seen});
  // 128 spokes of 32 steps. The assertion stops the test before the indexing below could run past
  // the end.
  ASSERT_EQ(seen.size(), 4096u);
  // Spokes and steps both count from 1, so spoke 10, step 20 is entry 9 * 32 + 19 = 307. Its
  // values follow from one another: u is 2 * pi * 10 / 128, the wobble is 206 * -0.2719 / 5 =
  // -11.2 -> -11, X is 640 + 206 * 0.8819 + 11 * 0.4714 = 826.9 -> 826, and Y is 360 + 206 *
  // 0.4714 - 11 * 0.8819 = 447.4 -> 447.
  const auto& d = seen[(10 - 1) * 32 + (20 - 1)];
  EXPECT_EQ(d.i, 10);
  EXPECT_EQ(d.j, 20);
  EXPECT_DOUBLE_EQ(d.u, 0.4908738521234052);
  EXPECT_EQ(d.r, 206);
  EXPECT_DOUBLE_EQ(d.ph, 6.007798897795322);
  EXPECT_EQ(d.w, -11);
  EXPECT_EQ(d.X, 826);
  EXPECT_EQ(d.Y, 447);
  // Step 1 of the same spoke, where the radius is so small that the wobble, about 0.19, truncates
  // to 0.
  const auto& first = seen[(10 - 1) * 32];
  EXPECT_EQ(first.r, 4);
  EXPECT_DOUBLE_EQ(first.ph, 0.23675358125340248);
  EXPECT_EQ(first.w, 0);
  EXPECT_EQ(first.X, 643);
  EXPECT_EQ(first.Y, 361);
  // The dots go to FillOval as whole numbers, 10 by 10.
  const DrawOp& op = g.ops[(10 - 1) * 32 + (20 - 1)];
  EXPECT_EQ(op.kind, DrawOp::FillOval);
  EXPECT_EQ(op.a[0], 826);
  EXPECT_EQ(op.a[1], 447);
  EXPECT_EQ(op.a[2], 10);
  EXPECT_EQ(op.a[3], 10);
  EXPECT_EQ(w.band, 3);
  EXPECT_EQ(w.channel, 32);
}

// Logs every slot with the values the frame has formed when it runs.
struct SlotLogger {
  std::vector<std::string>* log;
  void spokeStart(DotStep& s) const {
    log->push_back("spoke " + std::to_string(s.i) + " r=" + std::to_string(s.r) + " c=" + std::to_string(s.c));
  }
  void stepStart(DotStep& s) const { log->push_back("step " + std::to_string(s.j) + " r=" + std::to_string(s.r)); }
  // Returns the step number so that the radius slot can show, through h, that the angle was formed
  // before it.
  double stepAngle(const DotStep& s) const {
    log->push_back("angle");
    return static_cast<double>(s.j);
  }
  // Grows the radius by a plain 10, so the log tells the old value from the new one: the step line
  // shows the radius before this slot and the phase line the radius after it.
  int64_t radius(const DotStep& s) const {
    log->push_back("radius h=" + std::to_string(Int(s.h)));
    return wrapAdd(s.r, 10);
  }
  double wobblePhase(const DotStep& s) const {
    log->push_back("phase r=" + std::to_string(s.r));
    return 0.5;
  }
  // The phase of 0.5 becomes 0.5 * 4 = 2, which the dots line then reports as w.
  int64_t wobble(const DotStep& s) const {
    log->push_back("wobble");
    return Int(s.ph * 4);
  }
  void dots(DotStep& s) const { log->push_back("dots w=" + std::to_string(s.w)); }
};

TEST(DotFieldFrame, SlotsRunInTheirOrderWithTheValuesFormedSoFar) {
  EffectState w;
  RecordingGraphics g;
  std::vector<std::string> log;
  drawDotField(w, g,
               DotFieldLayout{.firstSpoke = 4, .lastSpoke = 5, .spokeDivisor = 0, .firstStep = 31, .startRadius = 0,
                            .startAtSpokeIndex = true, .spokePhase = SpokePhase::PlusOne},
               pictureCentre(g), SlotLogger{&log});
  // The start radius of 0 gives way to the spoke index, so spoke 4 begins at 4. Step 31 raises it
  // to 14 and step 32 starts from that 14, while spoke 5 begins afresh at 5. The spoke phase c
  // rises from 0 to 1 between the spokes.
  const std::vector<std::string> expected = {
      "spoke 4 r=4 c=0",
      "step 31 r=4", "angle", "radius h=31", "phase r=14", "wobble", "dots w=2",
      "step 32 r=14", "angle", "radius h=32", "phase r=24", "wobble", "dots w=2",
      "spoke 5 r=5 c=1",
      "step 31 r=5", "angle", "radius h=31", "phase r=15", "wobble", "dots w=2",
      "step 32 r=15", "angle", "radius h=32", "phase r=25", "wobble", "dots w=2",
  };
  EXPECT_EQ(log, expected);
  // The same end values as after the 128-spoke field above, although only two spokes of two steps
  // ran.
  EXPECT_EQ(w.band, 3);
  EXPECT_EQ(w.channel, 32);
}

}  // namespace
