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
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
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

struct Options {
  std::vector<int64_t> effects;
  int frames = 3;
  uint64_t seed = 1;
  int canvasWidth = 1920, canvasHeight = 1080;
  int threads = 0;
  size_t budgetMb = 0;  // 0: the layer's own
  std::string pngDir;
};

[[noreturn]] void usage(const std::string& problem) {
  FILE* out = problem.empty() ? stdout : stderr;
  if (!problem.empty()) std::fprintf(out, "soak-bench: %s\n", problem.c_str());
  std::fprintf(out,
               "usage: soak-bench [--effects all|LIST] [--frames N] [--seed S] [--canvas WxH]\n"
               "                  [--threads N] [--budget MB] [--png DIR]\n"
               "  LIST is numbers and ranges from 1 to 502, e.g. 1,5,20-30 (default all), shown\n"
               "  in that order on one effect state; --frames per effect (default 3, up to 100000);\n"
               "  --budget MB: what the layer may keep for later calls (default its own)\n"
               "  --png DIR writes each effect's last canvas as DIR/effect-NNN.png\n");
  std::exit(problem.empty() ? 0 : 2);
}

unsigned long long parseWhole(const std::string& text, const char* what, unsigned long long lo,
                              unsigned long long hi) {
  return benchopts::parseWhole(text, what, lo, hi, usage);
}

std::vector<int64_t> parseEffects(const std::string& list) { return benchopts::parseEffects(list, usage); }

Options parse(int argc, char** argv) {
  Options o;
  std::string effects = "all";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") usage("");
    if (arg != "--effects" && arg != "--frames" && arg != "--seed" && arg != "--canvas" && arg != "--threads" &&
        arg != "--budget" && arg != "--png")
      usage("unknown option " + arg);
    if (i + 1 >= argc) usage("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--effects") {
      effects = value;
    } else if (arg == "--frames") {
      o.frames = static_cast<int>(parseWhole(value, "--frames", 1, 100000));
    } else if (arg == "--seed") {
      o.seed = static_cast<uint64_t>(parseWhole(value, "--seed", 0, 9223372036854775807LL));
    } else if (arg == "--canvas") {
      const size_t x = value.find('x');
      if (x == std::string::npos) usage("--canvas wants WxH, not '" + value + "'");
      o.canvasWidth = static_cast<int>(parseWhole(value.substr(0, x), "--canvas width", 1, 16000));
      o.canvasHeight = static_cast<int>(parseWhole(value.substr(x + 1), "--canvas height", 1, 16000));
    } else if (arg == "--budget") {
      o.budgetMb = static_cast<size_t>(parseWhole(value, "--budget", 1, 65536));
    } else if (arg == "--threads") {
      o.threads = static_cast<int>(parseWhole(value, "--threads", 1, 64));
    } else {
      o.pngDir = value;
    }
  }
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
  const Options o = parse(argc, argv);
  if (!o.pngDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.pngDir, ec);
    if (ec) usage("cannot make the folder " + o.pngDir + ": " + ec.message());
  }
  if (o.threads > 0) workers::setCount(o.threads);
  if (o.budgetMb) keptmemory::setBudget(o.budgetMb << 20);
  seedAllRandomSources(o.seed);
  Picture canvas(o.canvasWidth, o.canvasHeight);
  EffectState w;
  OpenEffectState(w);
  KeyState keys;
  FrameOutcome out;

  std::printf("# canvas %dx%d, %d frames per effect, seed %llu, %d threads, start %.1f MB\n", o.canvasWidth,
              o.canvasHeight, o.frames, static_cast<unsigned long long>(o.seed), workers::count(),
              residentMegabytes());
  std::printf("# budget %.0f MB\n# effect\tresident_mb\tlayer_kept_mb\tseconds\n",
              megabytes(keptmemory::budget()));
  double peak = 0;
  int64_t peakEffect = 0;
  int failed = 0;
  for (int64_t n : o.effects) {
    w.CurrentViz = n;  // as a menu choice or an arrow key writes it
    const auto t0 = std::chrono::steady_clock::now();
    try {
      for (int f = 0; f < o.frames; ++f) PaintCanvasFrame(w, canvas, keys, out);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "effect %lld failed: %s\n", static_cast<long long>(n), e.what());
      ++failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double rss = residentMegabytes();
    if (rss > peak) {
      peak = rss;
      peakEffect = n;
    }
    std::printf("%lld\t%.1f\t%.1f\t%.3f\n", static_cast<long long>(n), rss, megabytes(keptmemory::total()),
                seconds);
    if (!o.pngDir.empty()) {
      char file[64];
      std::snprintf(file, sizeof file, "/effect-%03lld.png", static_cast<long long>(n));
      canvas.pixels();
      if (cairo_surface_write_to_png(canvas.cairoSurface(), (o.pngDir + file).c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "soak-bench: cannot write %s%s\n", o.pngDir.c_str(), file);
        ++failed;
      }
    }
  }
  std::printf("# summary\teffects %zu\tfailed %d\tend %.1f MB\tlargest %.1f MB (after effect %lld)\n",
              o.effects.size(), failed, residentMegabytes(), peak, static_cast<long long>(peakEffect));
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "soak-bench: cannot write the table\n");
    return 1;
  }
  return failed ? 1 : 0;
}
