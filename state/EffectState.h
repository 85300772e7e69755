#pragma once
// The main window's effect state: everything the frame renderer and the
// effect routines keep from one call to the next. Plain data, no Qt, so that
// effects, tests and the benchmark use it without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Random.h"

struct EffectState {
  // Pass counters and their bounds: the frame renderer calls the effect once
  // per band 0..fBands of every channel 0..fChannels - 1. The bounds are the
  // ones the window opens with; an effect ends its passes early by writing
  // the counters.
  int64_t fChannels = 32;
  int64_t fBands = 3;
  int64_t band = 0;
  int64_t channel = 0;

  // The frame value of the current pass, the generator it and most random
  // choices are drawn from, and the peak colour rule's memory.
  double freqValue = 0.0;
  Random Randy;  // made anew by the opening; reseeded every frame
  double LastPeek = 0.0;
  Color LastColor = Color::RGB(0, 0, 0);

  // The chosen effect, its name and the effect count; the colour the window
  // hands to effects; whether the name is shown.
  int64_t CurrentViz = 0;
  int64_t lastViz = 0;
  int64_t MaxVizuals = 0;  // the catalogue's effect count from the opening on
  std::string VizualFxName;
  Color MasterColor = Color::RGB(0, 0, 0);
  bool ShowVizName = false;

  // The off-screen picture, its drawing context and its pixel surface.
  std::unique_ptr<Picture> myPicture;
  RGBSurface* surf = nullptr;
  Graphics* gfx = nullptr;

  // Animation counters and the ping-pong direction.
  int64_t angle1 = 0;
  int64_t angle2 = 0;
  bool reverse = false;

  // The last point some effects draw from, and the star field's positions.
  double lastx = 0.0, lasty = 0.0;
  std::vector<int64_t> StarPositionX, StarPositionY;

  // Bouncing point.
  int64_t rad = 0;
  double xpos = 0.0, ypos = 0.0;
  double xspeed = 0.0, yspeed = 0.0;
  int64_t xdirection = 0, ydirection = 0;

  // Firework state.
  bool pick_new_color = true;
  int64_t rnd_pick = 0;
  int64_t rnd_X = 0;
  int64_t last_pick = 0;
  int64_t rnd_y = 0;
  int64_t rnd_explosive = 0;

  // The frame timer's period as the renderer last set it (milliseconds);
  // the window applies it to its timer.
  int64_t framePeriodMs = 100;
};
