/*
 * Turns a benchmark's command line into values and carries its output and error reports.
 * setProgram stores the name and usage that the messages print, so it comes before any call that
 * can fail. The option builders return callbacks holding references to the caller's variables;
 * readOptions walks argv and runs the matching callback, and a refused value ends in badOption
 * with status 2. Output goes through writeTo or writeLine to checkWritten, which ends the run
 * through fail with status 1. Pictures are gentler: writePicture reports a failure and returns
 * false.
 */
#include "bench/BenchOptions.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "catalogue/Catalogue.h"

namespace benchopts {

namespace {

// Kept as a pointer, not a copy, so the name given to setProgram must last as long as the program;
// a string literal does.
const char* s_name = "bench";
std::string s_usage;

// Ends the run with status 1 when `file` cannot take what was written: a
// table that silently went nowhere would read as a success.
void checkWritten(FILE* file, const std::string& what) {
  // The flush forces buffered bytes out, so a full disk shows here rather than at exit. ferror
  // also catches an error left by an earlier write.
  if (std::fflush(file) != 0 || std::ferror(file)) fail("cannot write " + what + ": " + std::strerror(errno));
}

// Writes the surface as a PNG file; returns why it could not, or nothing.
// The file is opened and closed here rather than by Cairo, whose status
// says only that writing failed, not why.
std::string writePng(cairo_surface_t* surface, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return std::strerror(errno);
  struct Sink {
    FILE* file;
    // The first system error met, 0 while there is none. The callback has no other way to hand
    // errno back, since Cairo passes on just a status.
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
  // Closing writes out what stdio still holds, so it can fail after every fwrite succeeded. An
  // earlier error is kept, being the first cause.
  if (std::fclose(f) != 0 && sink.error == 0) sink.error = errno;
  if (sink.error != 0) return std::strerror(sink.error);
  // Reached when no system call failed but Cairo itself did, for example on a surface in an error
  // state.
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
  return {};
}

}  // namespace

void setProgram(const char* name, std::string usage) {
  s_name = name;
  s_usage = std::move(usage);
}

void badOption(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n%s", s_name, problem.c_str(), s_usage.c_str());
  std::exit(2);
}

void fail(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n", s_name, problem.c_str());
  std::exit(1);
}

void reportEffectFailure(int64_t number, const char* what) {
  std::fprintf(stderr, "%s: effect %lld failed: %s\n", s_name, static_cast<long long>(number), what);
}

// Wraps a callback without arguments in the common signature; the empty string that readOptions
// passes is dropped.
Option flag(const char* name, std::function<void()> take) {
  return {name, false, [take = std::move(take)](const std::string&) { take(); }};
}

Option text(const char* name, std::function<void(const std::string&)> take) {
  return {name, true, std::move(take)};
}

// `into` is held by reference and must outlive the option, as in canvas and frameRunOptions.
Option path(const char* name, const char* what, std::string& into) {
  return {name, true, [name, what, &into](const std::string& value) {
            if (value.empty()) badOption(std::string(name) + " wants " + what + ", not an empty name");
            into = value;
          }};
}

Option canvas(int& width, int& height) {
  return {"--canvas", true, [&width, &height](const std::string& value) {
            const size_t x = value.find('x');
            if (x == std::string::npos) badOption("--canvas wants WxH, not '" + value + "'");
            width = static_cast<int>(parseWhole(value.substr(0, x), "--canvas width", 1, kMaxCanvas));
            height = static_cast<int>(parseWhole(value.substr(x + 1), "--canvas height", 1, kMaxCanvas));
          }};
}

// Options take effect in command-line order, so a bad one before --help ends the run first. A
// value is taken as it stands, even if it looks like an option: "--png --help" names a folder
// "--help".
void readOptions(int argc, char** argv, const std::vector<Option>& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(s_usage.c_str(), stdout);
      checkWritten(stdout, "the usage");
      std::exit(0);
    }
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&arg](const Option& o) { return o.name == arg; });
    if (option == options.end()) badOption("unknown option " + arg);
    if (!option->takesValue) {
      option->take({});
      continue;
    }
    if (i + 1 >= argc) badOption("missing value after " + arg);
    option->take(argv[++i]);
  }
}

unsigned long long parseWhole(const std::string& text, const char* what, unsigned long long lo,
                              unsigned long long hi) {
  const std::string range =
      std::string(what) + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // strtoull alone would skip leading spaces, accept a sign and stop quietly at trailing text, so
  // the digits are checked first. The cast keeps isdigit defined for negative chars.
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!digits) badOption(range + ", not '" + text + "'");
  // strtoull leaves errno alone on success, so an old value must be cleared. The ERANGE test
  // matters when `hi` is the 64-bit maximum, as for --seed: 18446744073709551616 comes back as
  // that maximum and would pass v > hi.
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < lo || v > hi) badOption(range + ": " + text);
  return v;
}

// Keeps the written order and any repeats: "3,1-3" gives 3, 1, 2, 3.
std::vector<int64_t> parseEffects(const std::string& list) {
  std::vector<int64_t> out;
  if (list == "all") {
    for (int64_t n = 1; n <= kEffectCount; ++n) out.push_back(n);
    return out;
  }
  auto number = [](const std::string& text) {
    return static_cast<long long>(parseWhole(text, "--effects", 1, kEffectCount));
  };
  size_t start = 0;
  int position = 1;
  // With <=, a trailing comma is seen: "1," leaves start at 2, the list's size, and item 2 is
  // refused as empty. After a proper last item start is size + 1 and the loop ends.
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    if (item.empty()) badOption("--effects: item " + std::to_string(position) + " of '" + list + "' is empty");
    // Searching from index 1 leaves a leading dash in the number, so parseWhole refuses "-5"
    // whole. "20-30" splits into 20 and 30; "5-" is refused for its empty end.
    const size_t dash = item.find('-', 1);
    const long long lo = number(item.substr(0, dash));
    const long long hi = dash == std::string::npos ? lo : number(item.substr(dash + 1));
    if (lo > hi) badOption("--effects: the range " + item + " runs backwards");
    for (long long n = lo; n <= hi; ++n) out.push_back(n);
    start = comma + 1;
    ++position;
  }
  return out;
}

std::vector<Option> frameRunOptions(FrameRun& run, std::string& effects) {
  return {text("--effects", [&effects](const std::string& v) { effects = v; }),
          whole("--frames", 1, kMaxFrames, run.frames),
          whole("--seed", 0, UINT64_MAX, run.seed),
          canvas(run.canvasWidth, run.canvasHeight),
          whole("--threads", 1, kMaxThreads, run.threads),
          path("--png", "a folder", run.pngDir)};
}

std::string routeNames() {
  std::string names;
  for (const RouteName& r : kRouteNames) names += (names.empty() ? "" : ", ") + std::string(r.name);
  return names;
}

Routes parseWithout(const std::string& list, Routes routes) {
  size_t start = 0;
  // Splits as parseEffects does, so a trailing comma yields an empty name and is refused.
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    const RouteName* found = nullptr;
    for (const RouteName& r : kRouteNames)
      if (name == r.name) found = &r;
    if (!found) badOption("--without: unknown route '" + name + "'; the routes are " + routeNames());
    routes = routes.without(found->route);
    start = comma + 1;
  }
  return routes;
}

namespace {
void writeList(FILE* file, const std::string& what, const char* format, va_list args) {
  std::vfprintf(file, format, args);
  checkWritten(file, what);
}
}  // namespace

void writeTo(FILE* file, const std::string& what, const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeList(file, what, format, args);
  va_end(args);
}

void writeLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeList(stdout, "the table", format, args);
  va_end(args);
}

void closeWritten(FILE* file, const std::string& what) {
  checkWritten(file, what);
  if (std::fclose(file) != 0) fail("cannot write " + what + ": " + std::strerror(errno));
}

void preparePictureFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) fail("cannot make the folder " + dir + ": " + ec.message());
  // mkstemp replaces the six X's in place with a name not yet in use, so no existing file is
  // touched, and unlink below removes that same name.
  std::string probe = dir + "/." + s_name + "-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) fail("cannot write in the folder " + dir + ": " + std::strerror(errno));
  close(fd);
  unlink(probe.c_str());
}

bool writePicture(Picture& canvas, const std::string& dir, int64_t number) {
  char file[64];
  std::snprintf(file, sizeof file, "/effect-%03lld.png", static_cast<long long>(number));
  canvas.pixels();  // brings Cairo's view of the pixels up to date
  const std::string problem = writePng(canvas.cairoSurface(), dir + file);
  if (problem.empty()) return true;
  std::fprintf(stderr, "%s: cannot write %s%s: %s\n", s_name, dir.c_str(), file, problem.c_str());
  return false;
}

void reportUnwrittenPictures(int64_t count) {
  if (count > 0)
    std::fprintf(stderr, "%s: %lld pictures could not be written\n", s_name, static_cast<long long>(count));
}

}  // namespace benchopts
