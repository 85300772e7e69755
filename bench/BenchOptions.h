#pragma once
// Whole numbers and effect lists as the benchmarks read them from their
// options, with one rule for every number. A bad value is reported through
// the benchmark's own `fail`, which prints its usage and does not return.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "platform/Routes.h"

namespace benchopts {

using Fail = void (*)(const std::string& problem);

// A whole number from `lo` to `hi`, in digits only: a sign, spaces, trailing
// text or a number out of range (even one too large for 64 bits) is an error
// naming the option and its range, so "--effects +5" and "--seed +5" are
// refused alike.
inline unsigned long long parseWhole(const std::string& text, const char* what, unsigned long long lo,
                                     unsigned long long hi, Fail fail) {
  const std::string range =
      std::string(what) + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  if (!digits) fail(range + ", not '" + text + "'");
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < lo || v > hi) fail(range + ": " + text);
  return v;
}

// "all", or numbers and ranges from 1 to the effect count: 1,5,20-30.
inline std::vector<int64_t> parseEffects(const std::string& list, Fail fail) {
  std::vector<int64_t> out;
  if (list == "all") {
    for (int64_t n = 1; n <= kEffectCount; ++n) out.push_back(n);
    return out;
  }
  auto number = [fail](const std::string& text) {
    return static_cast<long long>(parseWhole(text, "--effects", 1, kEffectCount, fail));
  };
  size_t start = 0;
  int position = 1;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    if (item.empty()) fail("--effects: item " + std::to_string(position) + " of '" + list + "' is empty");
    const size_t dash = item.find('-', 1);
    const long long lo = number(item.substr(0, dash));
    const long long hi = dash == std::string::npos ? lo : number(item.substr(dash + 1));
    if (lo > hi) fail("--effects: the range " + item + " runs backwards");
    for (long long n = lo; n <= hi; ++n) out.push_back(n);
    start = comma + 1;
    ++position;
  }
  return out;
}

// The known route names, for a message: "small-masks, first-sights, ...".
inline std::string routeNames() {
  std::string names;
  for (const RouteName& r : kRouteNames) names += (names.empty() ? "" : ", ") + std::string(r.name);
  return names;
}

// The routes with those named in a comma-separated list switched off:
// "--without slanted-lines,boxes". An unknown or empty name is an error
// listing the known ones.
inline Routes parseWithout(const std::string& list, Routes routes, Fail fail) {
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, comma - start);
    const RouteName* found = nullptr;
    for (const RouteName& r : kRouteNames)
      if (name == r.name) found = &r;
    if (!found) fail("--without: unknown route '" + name + "'; the routes are " + routeNames());
    routes = routes.without(found->route);
    start = comma + 1;
  }
  return routes;
}

}  // namespace benchopts
