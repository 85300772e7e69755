/*
 * Lets the tests loop over the path figures as data: a table gives each one a single call shape,
 * its effect number and its expected calls, and the frame tests run every row through the same
 * checks. The other half works on what a routine left in a RecordingGraphics, picking strokes or
 * dots out of its op list and breaking a path into steps. The readers hand back references and
 * pointers into that recording, so a test has to finish with them before it clears the context or
 * draws on it again.
 */
#pragma once
// What the path figure tests share: every routine with the calls per frame
// it makes, and small readers of a recorded path.
#include <cstdint>
#include <vector>

#include "effects/path_figures/PathFigures.h"
#include "platform/RecordingGraphics.h"

namespace path_tests {

using Fn = void (*)(EffectState&, Graphics&, double);

struct Routine {
  // Must match the catalogue row's routine string letter for letter, and also the spelling in the
  // frame tests' name sets, which decide the x values a routine is given.
  const char* name;
  Fn fn;
  int64_t number;         // effect number, 0 when none selects it
  // Ties in with the pass counters a call leaves behind: 128 goes with band 0 and channel 0, 32
  // with band 3, 4 with channel 32, and 1 with both band 3 and channel 32.
  int64_t callsPerFrame;  // when dispatched; the unreached one as it would run
};

// The routine is a template argument, not a captured value, so each instance is a plain function
// whose address fits Fn. The frame value is dropped.
template <void (*F)(EffectState&, Graphics&)>
void withoutX(EffectState& w, Graphics& g, double) { F(w, g); }

// Built on the first call and then shared by reference. A new row also changes the size of 71 that
// the frame tests expect.
inline const std::vector<Routine>& routines() {
  static const std::vector<Routine> all = {
      {"DrawFerris", &DrawFerris, 13, 128},
      {"DrawFerris2", &DrawFerris2, 54, 128},
      {"DrawChaotic", &DrawChaotic, 136, 128},
      {"Drawillusion1", &Drawillusion1, 241, 128},
      {"Drawillusion2", &Drawillusion2, 242, 128},
      {"Drawillusion3", &Drawillusion3, 243, 128},
      {"Drawillusion4", &Drawillusion4, 244, 128},
      {"DrawIllusion5", &DrawIllusion5, 245, 128},
      {"DrawIllusion6", &DrawIllusion6, 246, 128},
      {"DrawGalactic", &DrawGalactic, 248, 128},
      {"DrawArchAngel", &DrawArchAngel, 249, 128},
      {"DrawCarWash", &DrawCarWash, 250, 128},
      {"DrawCollision", &DrawCollision, 251, 128},
      {"DrawThePower", &DrawThePower, 252, 128},
      {"DrawCrazyString", &DrawCrazyString, 254, 128},
      {"DrawBreezy", &DrawBreezy, 259, 1},
      {"DrawSticks_01", &DrawSticks_01, 271, 128},
      {"DrawSticks_02", &DrawSticks_02, 272, 128},
      {"DrawSticks_03", &DrawSticks_03, 273, 128},
      {"DrawSticks_04", &DrawSticks_04, 274, 128},
      {"DrawSticks_05", &DrawSticks_05, 275, 128},
      {"DrawSticks_06", &DrawSticks_06, 276, 128},
      {"DrawSticks_07", &DrawSticks_07, 277, 128},
      {"DrawSticks_08", &DrawSticks_08, 278, 128},
      {"DrawSticks_09", &DrawSticks_09, 279, 1},
      {"DrawSticks_10", &DrawSticks_10, 280, 128},
      {"DrawEngage", &DrawEngage, 281, 128},
      {"DrawFramework", &DrawFramework, 282, 128},
      {"DrawInterlock", &DrawInterlock, 283, 128},
      {"Drawinfinity1", &withoutX<Drawinfinity1>, 284, 128},
      {"Drawinfinity2", &withoutX<Drawinfinity2>, 285, 32},
      {"DrawChaser_01", &withoutX<DrawChaser_01>, 286, 128},
      {"DrawChaser_02", &withoutX<DrawChaser_02>, 287, 128},
      {"DrawChaser_03", &withoutX<DrawChaser_03>, 288, 128},
      {"DrawKamaHama", &DrawKamaHama, 299, 128},
      {"DrawKamaHama_2", &DrawKamaHama_2, 300, 128},
      {"DrawChaotic2", &DrawChaotic2, 301, 128},
      {"DrawSticks_11", &DrawSticks_11, 464, 1},
      {"DrawPetals3", &DrawPetals3, 470, 1},
      {"DrawPetals4", &DrawPetals4, 471, 1},
      {"DrawSeal", &DrawSeal, 472, 4},
      {"DrawSeal2", &DrawSeal2, 473, 1},
      {"DrawPetals6", &DrawPetals6, 474, 1},
      {"DrawPetals7", &DrawPetals7, 475, 1},
      {"DrawSpiralingCell", &DrawSpiralingCell, 476, 4},
      {"DrawNukeItFromOrbit", &DrawNukeItFromOrbit, 477, 32},
      {"DrawPetals8", &DrawPetals8, 478, 32},
      {"DrawPetals9", &DrawPetals9, 480, 1},
      {"DrawPetals10", &DrawPetals10, 481, 1},
      {"DrawGalaxy3", &DrawGalaxy3, 482, 1},
      {"DrawSlices", &DrawSlices, 483, 1},
      {"DrawLMR11", &DrawLMR11, 484, 4},
      {"DarwWhatISThis", &DarwWhatISThis, 485, 1},
      {"DrawTheWhisk", &DrawTheWhisk, 486, 1},
      {"DrawTheBizarre", &DrawTheBizarre, 487, 1},
      {"DrawTheBizarre2", &DrawTheBizarre2, 488, 1},
      {"DrawTheBizarre3", &DrawTheBizarre3, 489, 1},
      {"DrawTheBizarre4", &DrawTheBizarre4, 490, 1},
      {"DrawWreath", &DrawWreath, 491, 1},
      {"DrawWebbing", &withoutX<DrawWebbing>, 492, 1},
      {"DrawWebbing2", &withoutX<DrawWebbing2>, 493, 4},
      {"DrawWebbing3", &withoutX<DrawWebbing3>, 494, 4},
      {"DrawWebbing4", &withoutX<DrawWebbing4>, 495, 4},
      {"DrawWebbing5", &withoutX<DrawWebbing5>, 496, 4},
      {"DrawWebbing6", &withoutX<DrawWebbing6>, 497, 4},
      {"DrawWebbing7", &withoutX<DrawWebbing7>, 498, 4},
      {"DrawWebbing8", &withoutX<DrawWebbing8>, 499, 4},
      {"DrawWebbing9", &withoutX<DrawWebbing9>, 500, 4},
      {"DrawWebbing10", &withoutX<DrawWebbing10>, 501, 4},
      {"DrawWebbing11", &withoutX<DrawWebbing11>, 502, 4},
      {"DrawStargate2", &DrawStargate2, 0, 32},
  };
  return all;
}

using Op = GraphicsPath::Op;

// The steps of the last path stroked.
inline const std::vector<GraphicsPath::Step>& lastPath(const RecordingGraphics& g) {
  // Searches from the end because a routine may stroke several times: after Breezy's 45 strokes
  // this gives the last path, with 90 steps.
  for (auto it = g.ops.rbegin(); it != g.ops.rend(); ++it)
    if (it->kind == DrawOp::DrawPath) return it->path.steps();
  // Static, so the returned reference stays valid when nothing was stroked; callers then see an
  // empty list.
  static const std::vector<GraphicsPath::Step> none;
  return none;
}

// Keeps order and drops coordinates, so a path's shape can be compared by itself.
inline std::vector<Op> opsOf(const std::vector<GraphicsPath::Step>& steps) {
  std::vector<Op> out;
  for (const auto& s : steps) out.push_back(s.op);
  return out;
}

// Pointers come in drawing order, so index 0 is the earliest match; with no match the list is
// empty, and callers should check before indexing.
inline std::vector<const DrawOp*> opsOfKind(const RecordingGraphics& g, DrawOp::Kind k) {
  std::vector<const DrawOp*> out;
  for (const DrawOp& op : g.ops)
    if (op.kind == k) out.push_back(&op);
  return out;
}

}  // namespace path_tests
