#pragma once
// How the benchmarks read their options and report what goes wrong, one way
// for all of them:
//   - --help prints the usage on standard output, status 0;
//   - a bad option, a missing value or a number out of its range prints the
//     problem and the usage on standard error, status 2, before anything is
//     made or run;
//   - anything that cannot be written (the table, a picture, a file) is
//     reported with the system's reason, status 1, found before the first
//     frame where it can be.
// Every message starts with the program's name.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "platform/Routes.h"

namespace benchopts {

constexpr unsigned long long kMaxFrames = 100000;
constexpr unsigned long long kMaxCanvas = 16000;
constexpr unsigned long long kMaxThreads = 64;

// Names the program in every message and gives the usage that --help and a
// bad option print. Called first in main.
void setProgram(const char* name, std::string usage);

[[noreturn]] void badOption(const std::string& problem);
// Ends the run with status 1: "name: problem".
[[noreturn]] void fail(const std::string& problem);

// An effect that threw: reported, and the run goes on to the next.
void reportEffectFailure(int64_t number, const char* what);

// One option: its name and what it does with its value (a flag has none).
struct Option {
  std::string name;
  bool takesValue;
  std::function<void(const std::string& value)> take;
};
Option flag(const char* name, std::function<void()> take);
Option text(const char* name, std::function<void(const std::string&)> take);
// A value that names a file or folder: an empty name is a bad option.
Option path(const char* name, const char* what, std::string& into);
// "--canvas WxH", each side 1 to kMaxCanvas.
Option canvas(int& width, int& height);

// Reads every option in turn; --help or -h anywhere prints the usage.
void readOptions(int argc, char** argv, const std::vector<Option>& options);

// A whole number from `lo` to `hi`, in digits only: a sign, spaces, trailing
// text or a number out of range (even one too large for 64 bits) is a bad
// option naming the option and its range, so "--effects +5" and "--seed +5"
// are refused alike.
unsigned long long parseWhole(const std::string& text, const char* what, unsigned long long lo,
                              unsigned long long hi);

template <typename T>
Option whole(const char* name, unsigned long long lo, unsigned long long hi, T& into) {
  return {name, true, [name, lo, hi, &into](const std::string& value) {
            into = static_cast<T>(parseWhole(value, name, lo, hi));
          }};
}

// "all", or numbers and ranges from 1 to the effect count: 1,5,20-30.
std::vector<int64_t> parseEffects(const std::string& list);

// A run of effects' frames, as the benchmarks that run them take it.
struct FrameRun {
  std::vector<int64_t> effects;
  int frames = 30;
  uint64_t seed = 1;
  int canvasWidth = 1920, canvasHeight = 1080;
  int threads = 0;  // 0: the drawing layer's own choice
  std::string pngDir;
};
// --effects, --frames, --seed, --canvas, --threads and --png into `run`. The
// effect list is kept as written in `effects`, for parseEffects once every
// option has been read.
std::vector<Option> frameRunOptions(FrameRun& run, std::string& effects);

// The known route names, for a message: "small-masks, first-sights, ...".
std::string routeNames();

// The routes with those named in a comma-separated list switched off:
// "--without slanted-lines,boxes". An unknown or empty name is a bad option
// listing the known ones.
Routes parseWithout(const std::string& list, Routes routes);

// Writes to `file` and flushes at once, so that a failure to write stops the
// run where it happened; the failure ends the run: "cannot write WHAT: reason".
void writeTo(FILE* file, const std::string& what, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A line of the table on standard output, written the same way.
void writeLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Closes a file written with writeTo; a failure ends the run as above.
void closeWritten(FILE* file, const std::string& what);

// Makes the picture folder and proves that a file can be made in it, before
// any frame runs: a folder that takes no files would otherwise be found only
// after every effect had run.
void preparePictureFolder(const std::string& dir);

// The canvas as DIR/effect-NNN.png. A picture that cannot be written is
// reported with the reason and the run goes on; returns whether it was written.
bool writePicture(Picture& canvas, const std::string& dir, int64_t number);
// After the run: how many pictures could not be written, if any.
void reportUnwrittenPictures(int64_t count);

}  // namespace benchopts
