#pragma once
// Numeric rules every effect relies on: truncation to whole numbers, wrapping
// whole-number arithmetic, single precision, sign and rounding, and the
// number formatting used for the frame value. Nothing here is undefined for
// any input: NaN, infinities and huge values all have a defined result.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

constexpr int64_t kMinWhole = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max();
constexpr double pi = 3.141592653589793;
constexpr double phi = 1.618033988749895;

// Double to whole number: truncation toward zero. NaN, infinities and values
// outside the 64-bit range become the most negative whole number, so that an
// inside test rejects them and the drawing layer ignores them.
inline int64_t Int(double v) {
  // 2^63 is exactly representable; every double below it and above -2^63 fits.
  if (!(v > -9223372036854775808.0 - 1024.0 && v < 9223372036854775808.0)) return kMinWhole;
  if (v <= -9223372036854775808.0) return kMinWhole;
  return static_cast<int64_t>(v);
}
// Whole numbers need no conversion; this overload keeps Int(n) on a whole number exact.
template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
inline int64_t Int(T v) { return static_cast<int64_t>(v); }

// Whole-number arithmetic wraps in 64 bits (two's complement), as the program
// expects of its whole numbers; plain signed overflow would be undefined.
inline int64_t wrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t wrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t wrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline int64_t wrapNeg(int64_t a) { return wrapSub(0, a); }

// Single precision, as the point clouds keep some values. The rounding must
// survive optimisation: GCC's vectoriser has been seen to fold a pair of
// double-to-float-to-double round trips away (two angles rounded in one
// braced list), which moves pixels. The empty asm makes the rounded value
// opaque, so the conversion is always done.
inline float Single(double v) {
  float f = static_cast<float>(v);
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  __asm__("" : "+x"(f));
#elif defined(__GNUC__)
  __asm__("" : "+g"(f));
#else
  f = *static_cast<volatile float*>(&f);
#endif
  return f;
}

// -1, 0 or 1; NaN gives 0.
inline int64_t Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Rounds halves away from zero; the result stays a Double (NaN stays NaN).
inline double Round(double v) { return std::round(v); }

inline double Abs(double v) { return std::fabs(v); }
inline double Sin(double v) { return std::sin(v); }
inline double Cos(double v) { return std::cos(v); }
inline double Tan(double v) { return std::tan(v); }
inline double ATan(double v) { return std::atan(v); }
inline double ASin(double v) { return std::asin(v); }
inline double ACos(double v) { return std::acos(v); }
inline double Sqrt(double v) { return std::sqrt(v); }  // negative gives NaN
inline double Log(double v) { return std::log(v); }    // natural; 0 gives -inf
inline double Exp(double v) { return std::exp(v); }
inline double Pow(double b, double e) { return std::pow(b, e); }
// Max and Min of Doubles: a NaN argument gives the other one only where the
// comparison says so, as a plain comparison would (Max(NaN, 0) is NaN's
// opposite: 0 > NaN is false, so the first argument is returned).
inline double Max(double a, double b) { return b > a ? b : a; }
inline double Min(double a, double b) { return b < a ? b : a; }

// Number to text by a pattern of '#', '0', '.', and ','; enough for the
// patterns the program uses ("#.#########" above all): digits after the point
// are rounded to the pattern's count, '#' drops trailing zeros, and a zero
// integer part under '#' is left out ("-.123456789").
std::string Format(double v, const std::string& pattern);
// Text to Double: the leading number of the text, 0 when there is none.
double Val(const std::string& text);

// The character with this code, as UTF-8 text; a code that is no character
// (negative, a surrogate or beyond 0x10FFFF) gives the empty text.
std::string Chr(int64_t code);

// The frame value's rounding: Val(Format(v, "#.#########")), done without text.
double roundToNineDecimals(double v);
