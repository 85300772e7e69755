/*
 * Turns doubles into text by a pattern and back, rounds to nine decimals by way of such text, and
 * encodes character codes as UTF-8. Decimal rounding is left to snprintf, and strtod reads the
 * digits back. The functions keep no state between calls.
 */
#include "platform/Numeric.h"

#include <cstdio>
#include <cstdlib>

double roundToNineDecimals(double v) {
  // Beyond 1e15 a Double has no digits left at the ninth decimal.
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) return v;
  // Below 1e15 the text takes at most 26 characters: a sign, 15 digits, the point and nine
  // decimals.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9f", v);
  return std::strtod(buf, nullptr);
}

std::string Format(double v, const std::string& pattern) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  const auto point = pattern.find('.');
  const std::string intPart = pattern.substr(0, point);
  const std::string fracPart = point == std::string::npos ? "" : pattern.substr(point + 1);
  int minFrac = 0;
  // A '0' sets a decimal that must stay: "0.0##" turns 2 into "2.0" and 2.34567 into "2.346".
  for (char c : fracPart) minFrac += c == '0';
  const int maxFrac = static_cast<int>(fracPart.size());
  bool intZeroShown = intPart.find('0') != std::string::npos;
  bool grouped = intPart.find(',') != std::string::npos;

  // The largest double has 309 digits before the point, which leaves room for 89 decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", maxFrac, std::fabs(v));
  std::string digits = buf;
  std::string whole = digits.substr(0, digits.find('.'));
  std::string frac = maxFrac > 0 ? digits.substr(digits.find('.') + 1) : "";
  while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
  if (whole == "0" && !intZeroShown) whole.clear();
  if (grouped && whole.size() > 3) {
    std::string g;
    int n = 0;
    // Walks from the last digit, so commas fall every three from the right: 1234567 becomes
    // 1,234,567.
    for (auto it = whole.rbegin(); it != whole.rend(); ++it, ++n) {
      if (n && n % 3 == 0) g.insert(g.begin(), ',');
      g.insert(g.begin(), *it);
    }
    whole = g;
  }
  std::string out = whole;
  if (!frac.empty()) out += "." + frac;
  if (out.empty()) out.push_back('0');  // (assigning a literal trips a false -Wrestrict)
  // Tested on the finished digits, so a negative rounded to nothing gives "0", not "-0".
  const bool negative = v < 0 && out.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + out : out;
}

double Val(const std::string& text) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  // An untouched end pointer means no number was read; "12abc" still gives 12.
  return end == s ? 0.0 : v;
}

std::string Chr(int64_t code) {
  std::string out;
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
  const auto c = static_cast<uint32_t>(code);
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // For example, 0x20AC becomes the bytes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}
