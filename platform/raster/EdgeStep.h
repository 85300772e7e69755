#pragma once
// An edge's x as it steps down the sub-rows: an exact fraction
// quo + rem / dy, the remainder kept from 0 to dy - 1 so that stepping adds
// no error, and at each sample x rounded to its 1/256 of a pixel, as Cairo
// rounds it. Every rasteriser of the layer steps its edges with these (the
// scan converter's list, its lanes and its band starts, LineRaster,
// SmallPolygon), which keeps their bytes alike; the vector lane walks step
// eight or sixteen lanes at once with the same arithmetic, and a test holds
// them to these. Always inlined, so that the lane walks built for wider
// instruction sets may use them too (see LaneKernels.h).
#include <cstdint>

namespace edgestep {

struct QuoRem {
  int64_t quo, rem;
};

// One step: x plus a step whose remainder also lies from 0 to dy - 1, so
// that the sum's remainder carries at most once. Without a branch: whether
// it carries is as good as random from one step to the next. Int is the
// width the caller keeps its edges in.
template <class Int>
[[gnu::always_inline]] inline void step(Int& quo, Int& rem, Int dquo, Int drem, Int dy) {
  rem += drem;
  const Int carry = Int(rem >= dy);
  quo += dquo + carry;
  rem -= dy & -carry;
}
[[gnu::always_inline]] inline void step(QuoRem& x, QuoRem s, int64_t dy) { step(x.quo, x.rem, s.quo, s.rem, dy); }

// One step back: the difference's remainder borrows at most once.
template <class Int>
[[gnu::always_inline]] inline void stepBack(Int& quo, Int& rem, Int dquo, Int drem, Int dy) {
  quo -= dquo;
  rem -= drem;
  const Int borrow = Int(rem < 0);
  quo -= borrow;
  rem += dy & -borrow;
}

// x rounded to its 1/256, up from half way. Every edge's dy is even (its
// height in 1/256 times 2 * kGridX * kSub), or its remainder stays 0 (an
// upright edge, dy above 1): so this is where twice the remainder reaches
// dy.
template <class Int>
[[gnu::always_inline]] inline Int rounded(Int quo, Int rem, Int dy) {
  return quo + Int(rem >= (dy >> 1));
}
[[gnu::always_inline]] inline int64_t rounded(QuoRem x, int64_t dy) { return rounded(x.quo, x.rem, dy); }

// The same x kept as its rounded value and the fraction past it:
// x = cell + frac / dy with frac from -dy/2 to dy/2 - 1 (dy even, as
// above), so the rounded value needs no work of its own. Where rounding
// went up, cell is quo + 1 and frac is the remainder less dy.
template <class Int>
[[gnu::always_inline]] inline void toRounded(Int quo, Int rem, Int dy, Int& cell, Int& frac) {
  const Int up = Int(rem >= (dy >> 1));
  cell = quo + up;
  frac = rem - (dy & -up);
}
template <class Int>
[[gnu::always_inline]] inline void fromRounded(Int cell, Int frac, Int dy, Int& quo, Int& rem) {
  const Int up = Int(frac < 0);
  quo = cell - up;
  rem = frac + (dy & -up);
}

// One step of x kept rounded: the step's remainder from 0 to dy - 1 (as
// in `step`) takes the fraction from -dy/2 to below 3dy/2, and it goes
// over to the next cell at most once, where it reaches half of dy.
// Compared as frac >= dy - frac, which stays within the width of dy where
// twice frac might not.
template <class Int>
[[gnu::always_inline]] inline void stepRounded(Int& cell, Int& frac, Int dquo, Int drem, Int dy) {
  frac += drem;
  const Int over = Int(frac >= dy - frac);
  cell += dquo + over;
  frac -= dy & -over;
}

// quo + rem / dy with rem brought back between 0 and dy - 1, from at most
// one dy beyond.
[[gnu::always_inline]] inline void normalise(int64_t& quo, int64_t& rem, int64_t dy) {
  if (rem < 0) {
    --quo;
    rem += dy;
  } else if (rem >= dy) {
    ++quo;
    rem -= dy;
  }
}

// A step as integer division gives it (the remainder with the sign of the
// quotient) with its remainder from 0 to dy - 1 instead.
[[gnu::always_inline]] inline QuoRem positive(QuoRem s, int64_t dy) {
  return s.rem < 0 ? QuoRem{s.quo - 1, s.rem + dy} : s;
}

// x after k steps of s (its remainder of either sign), worked out at once:
// the same fraction as k steps one by one. Wide holds k times the step's
// remainder: __int128 where that may pass 64 bits.
template <class Wide>
[[gnu::always_inline]] inline QuoRem after(QuoRem x, QuoRem s, int64_t dy, int64_t k) {
  const Wide along = Wide(x.rem) + Wide(k) * s.rem;
  Wide quo = along / dy, rem = along % dy;
  if (rem < 0) {
    --quo;
    rem += dy;
  }
  return {int64_t(x.quo + Wide(k) * s.quo + quo), int64_t(rem)};
}

// x half a step back, the step halved as Cairo halves it (quotient and
// remainder each cut toward zero, `half`): from a row's first sample to
// its top.
[[gnu::always_inline]] inline QuoRem halfStep(QuoRem s) { return {s.quo / 2, s.rem / 2}; }
[[gnu::always_inline]] inline QuoRem backBy(QuoRem x, QuoRem half, int64_t dy) {
  x.quo -= half.quo;
  x.rem -= half.rem;
  normalise(x.quo, x.rem, dy);
  return x;
}

}  // namespace edgestep
