// lumorith-bench: times whole frames of each effect without a window, on the
// real drawing layer, with every random source seeded, including the
// presentation onto a canvas picture of the given size.
//
// Prints one tab-separated line per effect: number, display name, effect
// calls in the last frame, median and maximum milliseconds per frame, and
// the lit (non-black) pixels of the off-screen picture after the last frame;
// then a summary line. The floor, a frame that calls no effect, comes first
// as effect 0. With --frame-times, every frame's milliseconds go to a file
// besides, a line per effect in the order the frames ran, so that a slow
// first frame shows apart from the rest.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bench/BenchOptions.h"
#include "catalogue/Catalogue.h"
#include "platform/CairoGraphics.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/Workers.h"
#include "window/FrameRenderer.h"
#include "window/Opening.h"

namespace {

struct Options : benchopts::FrameRun {
  std::string frameTimes;  // a file for every frame's milliseconds; empty: none
  Routes routes = Routes::all();  // the layer's own routes; none: every shape through Cairo
};

std::string usage() {
  return "usage: lumorith-bench [--effects all|LIST] [--frames N] [--seed S]\n"
         "                      [--canvas WxH] [--threads N] [--png DIR] [--plain]\n"
         "                      [--without ROUTE,...] [--frame-times FILE] [--help]\n"
         "  LIST is numbers and ranges from 1 to 502, e.g. 1,5,20-30 (default all)\n"
         "  --frames 1 to 100000, --seed 0 to 18446744073709551615, --canvas sides 1 to 16000\n"
         "  --threads 1 to 64: threads that share the rasterising of large shapes\n"
         "  --png DIR: a picture of each effect's last frame, DIR/effect-NNN.png\n"
         "  --plain: every shape drawn by Cairo itself (pictures to compare against)\n"
         "  --without: the drawing layer's routes named (below) switched off, their\n"
         "    shapes drawn the next way down, in the end by Cairo\n"
         "  --frame-times FILE: every frame's milliseconds besides the table, a line\n"
         "    per effect: number, then its frames in the order they ran\n"
         "  numbers are written in digits only, without a sign\n"
         "  defaults: --frames 30 --seed 1 --canvas 1920x1080, threads: processors (at most 8)\n"
         "  exit status: 0 done, 1 an effect failed or the table or a picture could not\n"
         "  be written, 2 bad options\n"
         "  routes: " +
         benchopts::routeNames() + "\n";
}

// Reads every option and creates nothing: a run refused for a bad option
// leaves no trace behind.
Options parse(int argc, char** argv) {
  using namespace benchopts;
  Options o;
  std::string effects = "all";
  std::vector<Option> options = frameRunOptions(o, effects);
  options.push_back(flag("--plain", [&] { o.routes = Routes::none(); }));
  options.push_back(text("--without", [&](const std::string& v) { o.routes = parseWithout(v, o.routes); }));
  options.push_back(path("--frame-times", "a file", o.frameTimes));
  readOptions(argc, argv, options);
  // The floor first, once.
  o.effects.push_back(0);
  for (int64_t n : parseEffects(effects)) o.effects.push_back(n);
  return o;
}

// The file for every frame's times, opened before any frame runs: a name
// that cannot be written is found at once, not after every effect.
FILE* openFrameTimes(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) benchopts::fail("cannot write " + path + ": " + std::strerror(errno));
  return f;
}

int64_t litPixels(const Picture& pic) {
  const uint32_t* px = pic.pixels();
  const int row = pic.stride() / 4;
  int64_t lit = 0;
  for (int64_t y = 0; y < pic.Height(); ++y)
    for (int64_t x = 0; x < pic.Width(); ++x) lit += (px[y * row + x] & 0x00FFFFFF) != 0;
  return lit;
}

struct Result {
  int64_t number;
  std::string name;
  int64_t calls = 0;
  double medianMs = 0, maxMs = 0;
  int64_t lit = 0;
  bool failed = false;
  bool pngFailed = false;
};

// The floor's dispatch: the passes run, nothing is called.
bool noEffect(EffectState&, int64_t) { return false; }

Result runEffect(int64_t number, const Options& o, Picture& canvas, std::vector<double>& times) {
  Result r;
  r.number = number;
  const CatalogueRow* row = catalogueRow(number);
  r.name = number == 0 ? "(floor: no effect)" : (row ? row->displayName : "");

  // Every effect starts from the same opening with the same seeds, so its
  // frames do not depend on which effects ran before it.
  seedAllRandomSources(o.seed);
  EffectState w;
  OpenEffectState(w);
  static_cast<CairoGraphics&>(w.myPicture->Graphics()).setRoutes(o.routes);
  static_cast<CairoGraphics&>(canvas.Graphics()).setRoutes(o.routes);
  w.CurrentViz = w.lastViz = number;
  KeyState keys;
  FrameOutcome out;
  times.clear();
  try {
    for (int f = 0; f < o.frames; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      PaintCanvasFrame(w, canvas, keys, out, number == 0 ? noEffect : DispatchEffect);
      const auto t1 = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
  } catch (const std::exception& e) {
    benchopts::reportEffectFailure(number, e.what());
    r.failed = true;
  }
  r.calls = out.calls;
  if (!times.empty()) {
    std::vector<double> sorted = times;  // `times` stays in the order the frames ran
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    r.medianMs = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    r.maxMs = sorted.back();
  }
  r.lit = litPixels(*w.myPicture);

  if (!o.pngDir.empty()) r.pngFailed = !benchopts::writePicture(canvas, o.pngDir, number);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  using benchopts::writeLine;
  using benchopts::writeTo;
  benchopts::setProgram("lumorith-bench", usage());
  const Options o = parse(argc, argv);
  if (!o.pngDir.empty()) benchopts::preparePictureFolder(o.pngDir);
  FILE* frameTimes = o.frameTimes.empty() ? nullptr : openFrameTimes(o.frameTimes);
  const std::string timesName = "the frame times to " + o.frameTimes;
  if (o.threads > 0) workers::setCount(o.threads);
  Picture canvas(o.canvasWidth, o.canvasHeight);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(o.frames));

  // Loads the fonts and fills the layer's caches once, untimed, so that the
  // floor's worst frame is a frame and not the process's start-up.
  Options warmUp;
  warmUp.frames = 1;
  warmUp.seed = o.seed;
  runEffect(0, warmUp, canvas, times);

  writeLine("# canvas %dx%d, %d frames, seed %llu, %d threads\n", o.canvasWidth, o.canvasHeight, o.frames,
            static_cast<unsigned long long>(o.seed), workers::count());
  writeLine("# effect\tname\tcalls\tmedian_ms\tmax_ms\tlit_pixels\n");
  if (frameTimes) writeTo(frameTimes, timesName, "# effect\tms of frame 1, 2, ...\n");
  const auto start = std::chrono::steady_clock::now();
  int64_t withCalls = 0, failed = 0, pngFailed = 0;
  double worstMedian = -1, worstMax = 0;
  int64_t worstEffect = 0;
  std::vector<double> medians;
  for (int64_t n : o.effects) {
    const Result r = runEffect(n, o, canvas, times);
    writeLine("%lld\t%s\t%lld\t%.3f\t%.3f\t%lld\n", static_cast<long long>(r.number), r.name.c_str(),
              static_cast<long long>(r.calls), r.medianMs, r.maxMs, static_cast<long long>(r.lit));
    if (frameTimes) {
      std::string line = std::to_string(r.number);
      char ms[32];
      for (double t : times) {
        std::snprintf(ms, sizeof ms, "\t%.3f", t);
        line += ms;
      }
      writeTo(frameTimes, timesName, "%s\n", line.c_str());
    }
    pngFailed += r.pngFailed;
    if (n == 0) continue;
    medians.push_back(r.medianMs);
    withCalls += r.calls > 0;
    failed += r.failed;
    worstMax = std::max(worstMax, r.maxMs);
    if (r.medianMs > worstMedian) {
      worstMedian = r.medianMs;
      worstEffect = n;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double medianOfMedians = 0;
  if (!medians.empty()) {
    std::sort(medians.begin(), medians.end());
    medianOfMedians = medians[medians.size() / 2];
  }
  writeLine("# summary\teffects %zu\tcalling %lld\tfailed %lld\tmedian of medians %.3f ms\t"
            "slowest median %.3f ms (effect %lld)\tworst frame %.3f ms\ttotal %.1f s\n",
            medians.size(), static_cast<long long>(withCalls), static_cast<long long>(failed),
            medianOfMedians, std::max(worstMedian, 0.0), static_cast<long long>(worstEffect), worstMax,
            seconds);
  if (frameTimes) benchopts::closeWritten(frameTimes, timesName);
  benchopts::reportUnwrittenPictures(pngFailed);
  return failed || pngFailed ? 1 : 0;
}
