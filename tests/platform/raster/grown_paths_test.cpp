// A path stroked again with more subpaths (a figure drawn stroke by stroke)
// is stroked from its first new subpath on, and the edges it had already
// given the scan converter are given again as the converter took them: its
// polygon must be, edge for edge and in the same order, the one a stroker
// that never saw the shorter path builds, and the converter must note the
// same of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CairoPath.h"
#include "platform/Random.h"
#include "platform/raster/PathStroker.h"
#include "platform/raster/ScanConverter.h"

namespace {

using Subpath = std::function<void(PathStroker&)>;

// Subpath i of a growing figure on a w x h picture, from its own seed, so
// that it is the same whenever it is drawn.
using Figure = std::function<Subpath(int i, int64_t w, int64_t h)>;

// Curves from the top to the bottom whose control points reach past the
// right side (the stroker folds their stretches there onto it).
Subpath breeze(int i, int64_t w, int64_t h) {
  Random r(uint64_t(100 + i));
  const double col = -60 + 30.0 * i, reach = double(w) + col - 30;
  const double a = col + r.Number() * (reach - col), b = col + r.Number() * (reach - col);
  return [=](PathStroker& s) {
    s.moveTo(col, 1);
    s.curveTo(col + 2 * (a - col) / 3, 1, a + (b - a) / 3, 1 + (double(h) - 1) / 3 * 2, b, double(h) - 1);
  };
}

// Polylines, every other one closed: no curves, nothing beside the picture.
Subpath polylines(int i, int64_t w, int64_t h) {
  Random r(uint64_t(200 + i));
  std::vector<double> xy;
  for (int k = 0; k < 10; ++k) xy.push_back(r.Number() * double(w)), xy.push_back(r.Number() * double(h));
  return [=](PathStroker& s) {
    s.moveTo(xy[0], xy[1]);
    for (size_t k = 2; k < xy.size(); k += 2) s.lineTo(xy[k], xy[k + 1]);
    if (i % 2) s.closePath();
  };
}

// Loops and cusps swinging far out on both sides, joined to lines.
Subpath swings(int i, int64_t w, int64_t h) {
  Random r(uint64_t(300 + i));
  const double side = i % 2 ? -1 : 1, x0 = i % 2 ? -5e4 : 5e4 + double(w);
  const double y = r.Number() * double(h), x = r.Number() * double(w), sy = 200 + r.Number() * 200;
  return [=](PathStroker& s) {
    s.moveTo(x, y);
    s.lineTo(x0, y);
    s.curveTo(x0 + side * 4e4, y + sy, x0, y + sy, x0 + side * 4e4, y);
    s.lineTo(x + 20, y + 30);
  };
}

struct Stroked {
  std::vector<ScanConverter::Edge> edges;
  ScanConverter::Tally tally;  // what the converter notes of them
  bool taken;
};

// The first n subpaths (subpath `changed` drawn from another seed when
// given), stroked by `stroker`.
Stroked stroke(PathStroker& stroker, const Figure& figure, int n, int64_t w, int64_t h, double pen, int changed = -1) {
  stroker.begin(w, h, pen, kTolerance);
  for (int i = 0; i < n; ++i) figure(i == changed ? i + 1000 : i, w, h)(stroker);
  ScanConverter sc;
  sc.reset(w, h);
  Stroked out;
  out.taken = stroker.stroke(sc);
  out.edges = sc.edges();
  out.tally = sc.tally();
  return out;
}

void expectSame(const Stroked& grown, const Stroked& fresh, const std::string& what) {
  ASSERT_EQ(grown.taken, fresh.taken) << what;
  ASSERT_EQ(grown.edges.size(), fresh.edges.size()) << what;
  for (size_t k = 0; k < grown.edges.size(); ++k) {
    const ScanConverter::Edge &a = grown.edges[k], &b = fresh.edges[k];
    const bool same = a.ytop == b.ytop && a.height == b.height && a.x.quo == b.x.quo && a.x.rem == b.x.rem &&
                      a.dxdy.quo == b.dxdy.quo && a.dxdy.rem == b.dxdy.rem && a.dxdyFull.quo == b.dxdyFull.quo &&
                      a.dxdyFull.rem == b.dxdyFull.rem && a.dy == b.dy && a.dir == b.dir;
    ASSERT_TRUE(same) << what << ": edge " << k;
  }
  const ScanConverter::Tally &a = grown.tally, &b = fresh.tally;
  EXPECT_TRUE(a.edges == b.edges && a.passesRight == b.passesRight && a.passesLeft == b.passesLeft &&
              a.work == b.work && a.xMin == b.xMin && a.xMax == b.xMax && a.firstSub == b.firstSub &&
              a.endSub == b.endSub && a.besideRight == b.besideRight && a.besideLeft == b.besideLeft &&
              a.besideWork == b.besideWork && a.reachesRight == b.reachesRight && a.reachesLeft == b.reachesLeft)
      << what << ": what the converter notes of the edges";
}

struct Case {
  const char* what;
  Figure figure;
  int subpaths;
};

const Case kCases[] = {
    {"curves reaching past the right side", breeze, 45},
    {"polylines, some closed", polylines, 12},
    {"loops and cusps far out on both sides", swings, 12},
};

}  // namespace

// One stroker strokes the figure as it grows, one subpath more each time;
// a new stroker strokes each stage from nothing.
TEST(GrownPaths, SameEdgesAsStrokedAfresh) {
  for (const Case& c : kCases)
    for (double pen : {1.0, 10.0}) {
      PathStroker kept;
      for (int n = 1; n <= c.subpaths; ++n) {
        PathStroker fresh;
        expectSame(stroke(kept, c.figure, n, 1280, 720, pen), stroke(fresh, c.figure, n, 1280, 720, pen),
                   std::string(c.what) + ", pen " + std::to_string(pen) + ", " + std::to_string(n) + " subpaths");
      }
    }
}

// Between two strokes of a growing figure: an earlier subpath changed, the
// same path again, a shorter one, another pen, another picture, a stroke
// into another kind of sink. Each stroke must still be the fresh one's.
TEST(GrownPaths, WhatComesBetweenChangesNothing) {
  struct CountEdges : PathStroker::EdgeSink {
    size_t edges = 0;
    void addEdge(ScanConverter::Point, ScanConverter::Point, int) override { ++edges; }
  };
  for (const Case& c : kCases) {
    PathStroker kept;
    const struct {
      const char* what;
      int subpaths, changed;
      double pen;
      int64_t w, h;
      bool otherSink;
    } steps[] = {
        {"three subpaths", 3, -1, 4, 1280, 720, false},
        {"four", 4, -1, 4, 1280, 720, false},
        {"six", 6, -1, 4, 1280, 720, false},
        {"eight, the third changed", 8, 2, 4, 1280, 720, false},
        {"nine, the third back again", 9, -1, 4, 1280, 720, false},
        {"ten", 10, -1, 4, 1280, 720, false},
        {"the same path again", 10, -1, 4, 1280, 720, false},
        {"eleven", 11, -1, 4, 1280, 720, false},
        {"a shorter one", 5, -1, 4, 1280, 720, false},
        {"six with another pen", 6, -1, 6, 1280, 720, false},
        {"seven on another picture", 7, -1, 6, 1000, 700, false},
        {"eight", 8, -1, 6, 1000, 700, false},
        {"nine, after a stroke into another sink", 9, -1, 6, 1000, 700, true},
        {"ten", 10, -1, 6, 1000, 700, false},
        {"eleven, after a stroke into another sink", 11, -1, 6, 1000, 700, true},
        {"twelve, its last changed", 12, 11, 6, 1000, 700, false},
        {"thirteen, its twelfth back again", 13, -1, 6, 1000, 700, false},
        {"fourteen", 14, -1, 6, 1000, 700, false},
    };
    for (const auto& s : steps) {
      if (s.otherSink) {
        CountEdges sink;
        kept.begin(s.w, s.h, s.pen, kTolerance);
        for (int i = 0; i < 3; ++i) c.figure(i + 500, s.w, s.h)(kept);
        kept.stroke(sink);
      }
      PathStroker fresh;
      expectSame(stroke(kept, c.figure, s.subpaths, s.w, s.h, s.pen, s.changed),
                 stroke(fresh, c.figure, s.subpaths, s.w, s.h, s.pen, s.changed),
                 std::string(c.what) + ": " + s.what);
    }
  }
}
