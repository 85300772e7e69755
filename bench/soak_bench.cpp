// soak-bench: shows effects in turn the way the window does, on one effect
// state and one canvas for the whole run (an effect change is a new
// CurrentViz, noticed by the next frame), and prints the process's resident
// size after each effect. lumorith-bench starts every effect from a fresh
// state instead, so memory an effect leaves behind for the next one shows
// only here.
//
// Prints one tab-separated line per effect: number, resident megabytes after
// its last frame, and the megabytes the drawing layer keeps for later frames
// (mask caches, outlines, scratch buffers); then a summary line with the
// largest resident size seen.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/BenchOptions.h"
#include "catalogue/Catalogue.h"
#include "platform/KeptMemory.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/Workers.h"
#include "window/FrameRenderer.h"
#include "window/Opening.h"

namespace {

struct Options : benchopts::FrameRun {
  Options() { frames = 3; }
  size_t budgetMb = 0;  // 0: the layer's own
};

std::string usage() {
  return "usage: soak-bench [--effects all|LIST] [--frames N] [--seed S] [--canvas WxH]\n"
         "                  [--threads N] [--budget MB] [--png DIR] [--help]\n"
         "  LIST is numbers and ranges from 1 to 502, e.g. 1,5,20-30 (default all), shown\n"
         "    in that order on one effect state\n"
         "  --frames 1 to 100000 per effect, --seed 0 to 18446744073709551615,\n"
         "  --canvas sides 1 to 16000\n"
         "  --threads 1 to 64: threads that share the rasterising of large shapes\n"
         "  --budget 1 to 65536: megabytes the layer may keep for later calls\n"
         "  --png DIR: each effect's last canvas as DIR/effect-NNN.png\n"
         "  numbers are written in digits only, without a sign\n"
         "  defaults: --frames 3 --seed 1 --canvas 1920x1080, threads and budget: the\n"
         "    layer's own\n"
         "  exit status: 0 done, 1 an effect failed or the table or a picture could not\n"
         "  be written, 2 bad options\n";
}

// Reads every option and creates nothing: a run refused for a bad option
// leaves no trace behind.
Options parse(int argc, char** argv) {
  using namespace benchopts;
  Options o;
  std::string effects = "all";
  std::vector<Option> options = frameRunOptions(o, effects);
  options.push_back(whole("--budget", 1, 65536, o.budgetMb));
  readOptions(argc, argv, options);
  o.effects = parseEffects(effects);
  return o;
}

// The resident size now, from the kernel's own count of the process's pages.
double residentMegabytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  const int got = std::fscanf(f, "%lld %lld", &size, &resident);
  std::fclose(f);
  if (got != 2) return 0;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double megabytes(size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  using benchopts::writeLine;
  benchopts::setProgram("soak-bench", usage());
  const Options o = parse(argc, argv);
  if (!o.pngDir.empty()) benchopts::preparePictureFolder(o.pngDir);
  if (o.threads > 0) workers::setCount(o.threads);
  if (o.budgetMb) keptmemory::setBudget(o.budgetMb << 20);
  seedAllRandomSources(o.seed);
  Picture canvas(o.canvasWidth, o.canvasHeight);
  EffectState w;
  OpenEffectState(w);
  KeyState keys;
  FrameOutcome out;

  writeLine("# canvas %dx%d, %d frames per effect, seed %llu, %d threads, start %.1f MB\n", o.canvasWidth,
            o.canvasHeight, o.frames, static_cast<unsigned long long>(o.seed), workers::count(),
            residentMegabytes());
  writeLine("# budget %.0f MB\n# effect\tresident_mb\tlayer_kept_mb\tseconds\n", megabytes(keptmemory::budget()));
  double peak = 0;
  int64_t peakEffect = 0;
  int failed = 0;
  int64_t unwritten = 0;
  for (int64_t n : o.effects) {
    w.CurrentViz = n;  // as a menu choice or an arrow key writes it
    const auto t0 = std::chrono::steady_clock::now();
    try {
      for (int f = 0; f < o.frames; ++f) PaintCanvasFrame(w, canvas, keys, out);
    } catch (const std::exception& e) {
      benchopts::reportEffectFailure(n, e.what());
      ++failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double rss = residentMegabytes();
    if (rss > peak) {
      peak = rss;
      peakEffect = n;
    }
    writeLine("%lld\t%.1f\t%.1f\t%.3f\n", static_cast<long long>(n), rss, megabytes(keptmemory::total()), seconds);
    if (!o.pngDir.empty()) unwritten += !benchopts::writePicture(canvas, o.pngDir, n);
  }
  writeLine("# summary\teffects %zu\tfailed %d\tend %.1f MB\tlargest %.1f MB (after effect %lld)\n",
            o.effects.size(), failed, residentMegabytes(), peak, static_cast<long long>(peakEffect));
  benchopts::reportUnwrittenPictures(unwritten);
  return failed || unwritten ? 1 : 0;
}
