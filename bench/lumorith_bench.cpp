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
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "bench/BenchOptions.h"
#include "catalogue/Catalogue.h"
#include "platform/CairoGraphics.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/Workers.h"
#include "window/FrameRenderer.h"
#include "window/Opening.h"

namespace {

struct Options {
  std::vector<int64_t> effects;
  int frames = 30;
  uint64_t seed = 1;
  int canvasWidth = 1920, canvasHeight = 1080;
  int threads = 0;  // 0: the drawing layer's own choice
  std::string pngDir;
  std::string frameTimes;  // a file for every frame's milliseconds; empty: none
  Routes routes = Routes::all();  // the layer's own routes; none: every shape through Cairo
};

constexpr unsigned long long kMaxFrames = 100000;
constexpr unsigned long long kMaxCanvas = 16000;
constexpr unsigned long long kMaxThreads = 64;

// Ends the run with status 1 when standard output cannot take what was
// written: a table that silently went nowhere would read as a success.
void flushOrFail(const char* what) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::fprintf(stderr, "lumorith-bench: cannot write %s: %s\n", what, std::strerror(error));
    std::exit(1);
  }
}

// A line of the table, written at once so that a failure to write it stops
// the run before the next effect.
void writeLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  flushOrFail("the table");
}

constexpr const char* kUsage =
    "usage: lumorith-bench [--effects all|LIST] [--frames N] [--seed S]\n"
    "                      [--canvas WxH] [--threads N] [--png DIR] [--plain]\n"
    "                      [--without ROUTE,...] [--frame-times FILE] [--help]\n"
    "  LIST is numbers and ranges from 1 to 502, e.g. 1,5,20-30 (default all)\n"
    "  --frames 1 to 100000, --canvas sides 1 to 16000\n"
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
    "  be written, 2 bad options\n";

// Asked for, the usage is the output; after a bad option it explains the error.
[[noreturn]] void usage(const char* problem) {
  if (problem == nullptr) {
    std::fputs(kUsage, stdout);
    std::printf("  routes: %s\n", benchopts::routeNames().c_str());
    flushOrFail("the usage");
    std::exit(0);
  }
  std::fprintf(stderr, "lumorith-bench: %s\n%s  routes: %s\n", problem, kUsage, benchopts::routeNames().c_str());
  std::exit(2);
}

[[noreturn]] void badOption(const std::string& problem) { usage(problem.c_str()); }

unsigned long long parseWhole(const std::string& text, const char* what, unsigned long long lo,
                              unsigned long long hi) {
  return benchopts::parseWhole(text, what, lo, hi, badOption);
}

std::vector<int64_t> parseEffects(const std::string& list) { return benchopts::parseEffects(list, badOption); }

bool takesValue(const std::string& arg) {
  for (const char* name : {"--effects", "--frames", "--seed", "--canvas", "--threads", "--png", "--without",
                           "--frame-times"})
    if (arg == name) return true;
  return false;
}

// Reads every option and creates nothing: a run refused for a bad option
// leaves no trace behind.
Options parse(int argc, char** argv) {
  Options o;
  std::string effects = "all";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") usage(nullptr);
    if (arg == "--plain") {
      o.routes = Routes::none();
      continue;
    }
    if (!takesValue(arg)) usage(("unknown option " + arg).c_str());
    if (i + 1 >= argc) usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--effects") {
      effects = value;
    } else if (arg == "--frames") {
      o.frames = static_cast<int>(parseWhole(value, "--frames", 1, kMaxFrames));
    } else if (arg == "--seed") {
      o.seed = parseWhole(value, "--seed", 0, UINT64_MAX);
    } else if (arg == "--canvas") {
      const size_t x = value.find('x');
      if (x == std::string::npos) usage(("--canvas wants WxH, not '" + value + "'").c_str());
      o.canvasWidth = static_cast<int>(parseWhole(value.substr(0, x), "--canvas width", 1, kMaxCanvas));
      o.canvasHeight = static_cast<int>(parseWhole(value.substr(x + 1), "--canvas height", 1, kMaxCanvas));
    } else if (arg == "--threads") {
      o.threads = static_cast<int>(parseWhole(value, "--threads", 1, kMaxThreads));
    } else if (arg == "--without") {
      o.routes = benchopts::parseWithout(value, o.routes, badOption);
    } else if (arg == "--frame-times") {
      if (value.empty()) usage("--frame-times wants a file, not an empty name");
      o.frameTimes = value;
    } else {  // --png
      if (value.empty()) usage("--png wants a folder, not an empty name");
      o.pngDir = value;
    }
  }
  // The floor first, once.
  o.effects.push_back(0);
  for (int64_t n : parseEffects(effects)) o.effects.push_back(n);
  return o;
}

// Makes the picture folder and proves that a file can be made in it, before
// any frame runs: a folder that takes no files would otherwise be found only
// after every effect had run.
void preparePictureFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "lumorith-bench: cannot make the folder %s: %s\n", dir.c_str(),
                 ec.message().c_str());
    std::exit(1);
  }
  std::string probe = dir + "/.lumorith-bench-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    const int error = errno;
    std::fprintf(stderr, "lumorith-bench: cannot write in the folder %s: %s\n", dir.c_str(),
                 std::strerror(error));
    std::exit(1);
  }
  close(fd);
  unlink(probe.c_str());
}

// The file for every frame's times, opened before any frame runs: a name
// that cannot be written is found at once, not after every effect.
FILE* openFrameTimes(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    const int error = errno;
    std::fprintf(stderr, "lumorith-bench: cannot write %s: %s\n", path.c_str(), std::strerror(error));
    std::exit(1);
  }
  return f;
}

// Ends the run with status 1 when the frame times could not be written.
void writeFrameTimes(FILE* f, const std::string& path, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
  if (std::fflush(f) != 0 || std::ferror(f)) {
    const int error = errno;
    std::fprintf(stderr, "lumorith-bench: cannot write the frame times to %s: %s\n",
                 path.c_str(), std::strerror(error));
    std::exit(1);
  }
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

// Writes the surface as a PNG file; returns why it could not, or nothing.
// The file is opened and closed here rather than by Cairo, whose status
// says only that writing failed, not why.
std::string writePng(cairo_surface_t* surface, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return std::strerror(errno);
  struct Sink {
    FILE* file;
    int error = 0;
  } sink{f};
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* s = static_cast<Sink*>(closure);
        if (std::fwrite(data, 1, length, s->file) == length) return CAIRO_STATUS_SUCCESS;
        s->error = errno;
        return CAIRO_STATUS_WRITE_ERROR;
      },
      &sink);
  if (std::fclose(f) != 0 && sink.error == 0) sink.error = errno;
  if (sink.error != 0) return std::strerror(sink.error);
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
  return {};
}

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
    std::fprintf(stderr, "effect %lld failed: %s\n", static_cast<long long>(number), e.what());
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

  if (!o.pngDir.empty()) {
    char file[64];
    std::snprintf(file, sizeof file, "/effect-%03lld.png", static_cast<long long>(number));
    canvas.pixels();  // brings Cairo's view of the pixels up to date
    const std::string problem = writePng(canvas.cairoSurface(), o.pngDir + file);
    if (!problem.empty()) {
      std::fprintf(stderr, "lumorith-bench: cannot write %s%s: %s\n", o.pngDir.c_str(), file,
                   problem.c_str());
      r.pngFailed = true;
    }
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  if (!o.pngDir.empty()) preparePictureFolder(o.pngDir);
  FILE* frameTimes = o.frameTimes.empty() ? nullptr : openFrameTimes(o.frameTimes);
  if (o.threads > 0) workers::setCount(o.threads);
  Picture canvas(o.canvasWidth, o.canvasHeight);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(o.frames));

  // Loads the fonts and fills the layer's caches once, untimed, so that the
  // floor's worst frame is a frame and not the process's start-up.
  runEffect(0, Options{.effects = {}, .frames = 1, .seed = o.seed, .canvasWidth = o.canvasWidth,
                       .canvasHeight = o.canvasHeight, .pngDir = {}, .frameTimes = {}},
            canvas, times);

  writeLine("# canvas %dx%d, %d frames, seed %llu, %d threads\n", o.canvasWidth, o.canvasHeight, o.frames,
            static_cast<unsigned long long>(o.seed), workers::count());
  writeLine("# effect\tname\tcalls\tmedian_ms\tmax_ms\tlit_pixels\n");
  if (frameTimes) writeFrameTimes(frameTimes, o.frameTimes, "# effect\tms of frame 1, 2, ...\n");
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
      writeFrameTimes(frameTimes, o.frameTimes, "%s\n", line.c_str());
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
  if (frameTimes && std::fclose(frameTimes) != 0) {
    const int error = errno;
    std::fprintf(stderr, "lumorith-bench: cannot write the frame times to %s: %s\n", o.frameTimes.c_str(),
                 std::strerror(error));
    return 1;
  }
  if (pngFailed) std::fprintf(stderr, "lumorith-bench: %lld pictures could not be written\n",
                              static_cast<long long>(pngFailed));
  return failed || pngFailed ? 1 : 0;
}
