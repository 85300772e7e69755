// The lane walk eight edges at a time, and the cell kernels of the rows it
// samples, built for AVX2 (see LaneKernels.h for what they may include).
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "platform/SampleGrid.h"
#include "platform/raster/LaneKernels.h"

namespace scan {

using samplegrid::kGridMask;
using samplegrid::kGridShift;

namespace {

// For each set of eight lanes (a bit each), those lanes in order, then
// the rest: a byte each.
struct PackTable {
  uint64_t order[256];
};
constexpr PackTable packTable() {
  PackTable t{};
  for (unsigned set = 0; set < 256; ++set) {
    unsigned at = 0;
    for (unsigned lane = 0; lane < 8; ++lane)
      if ((set >> lane) & 1) t.order[set] |= uint64_t(lane) << (8 * at++);
    for (unsigned lane = 0; lane < 8; ++lane)
      if (!((set >> lane) & 1)) t.order[set] |= uint64_t(lane) << (8 * at++);
  }
  return t;
}
constexpr PackTable kPack = packTable();

// Eight edges' ends, those that are ends (a bit each in change) packed to
// the front and written whole at `out`: which are is as good as random in
// a dense web, too costly a branch. Returns out moved past them.
inline cellrow::SpanEnd* putEnds(cellrow::SpanEnd* out, __m256i ends, unsigned change) {
  const __m256i pack = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPack.order + change)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(ends, pack));
  return out + __builtin_popcount(change);
}

// Each lane plus every lane before it.
[[gnu::always_inline]] inline __m256i runningSum(__m256i v) {
  // The low half's last lane in every lane of the high half.
  const __m256i lowTotal = _mm256_setr_epi32(0, 0, 0, 0, 3, 3, 3, 3);
  v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
  v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
  const __m256i lowLast = _mm256_blend_epi32(_mm256_setzero_si256(), _mm256_permutevar8x32_epi32(v, lowTotal), 0xF0);
  return _mm256_add_epi32(v, lowLast);
}

// Eight pairs of 32-bit parts, four in a and four in b, parted: the first
// part of each pair in `first`, the second in `second`, in pair order.
[[gnu::always_inline]] inline void partPairs(__m256i a, __m256i b, __m256i& first, __m256i& second) {
  const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  a = _mm256_permutevar8x32_epi32(a, apart);
  b = _mm256_permutevar8x32_epi32(b, apart);
  first = _mm256_permute2x128_si256(a, b, 0x20);
  second = _mm256_permute2x128_si256(a, b, 0x31);
}

// What one pass carries to the next, and where it writes.
struct Pass {
  __m256i before;             // the winding left of the eight (every lane)
  __m256i last;               // the cell written last (every lane)
  cellrow::SpanEnd* ends;     // where the next end goes
  uint64_t* falls;            // where the next record of falls goes (see putInOrder)
  __m256i sub;                // the sub-row sampled (every lane)
};

// Eight edges from i in one pass: the winding after each as a running sum
// across the eight, an end only where it leaves or comes back to zero;
// then the eight stepped at once where all go on, written at o, and o
// moved past them. Until an edge has left, o is i (kClosedUp false) and
// the fields that never change stay where they are. Returns false where
// one of the eight leaves: nothing is stepped then. The list's last pass
// (kLast) takes its last `count` edges, fewer than eight: the lanes past
// them hold whatever was left there, worked through with the rest and
// written past the list's end, and no end, fall or leaving edge is read
// from them.
template <bool kClosedUp, bool kLast = false>
[[gnu::always_inline]] inline bool pass(const LanePtrs& p, size_t i, size_t& o, Pass& s, size_t count = 8) {
  const unsigned real = kLast ? (1u << count) - 1 : 0xFFu;  // the lanes of the list's edges
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1), one = _mm256_set1_epi32(1);
  // Each lane from the one before it (the first from the last), and the
  // last lane everywhere.
  const __m256i back = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6), lastLane = _mm256_set1_epi32(7);
#define LANE(a, k) reinterpret_cast<__m256i*>(p.a + (k))
  const __m256i x = _mm256_loadu_si256(LANE(cell, i)), edge = _mm256_loadu_si256(LANE(edge, i));
  const __m256i dir = _mm256_or_si256(_mm256_srai_epi32(edge, 31), one);
  const __m256i w = _mm256_add_epi32(runningSum(dir), s.before);
  // The winding left of an edge is w less its step: zero where w is the step.
  const __m256i isZero = _mm256_cmpeq_epi32(w, zero), leftZero = _mm256_cmpeq_epi32(w, dir);
  const unsigned change =
      unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_xor_si256(isZero, leftZero)))) & real;
  // Each as cellrow::SpanEnd packs it: x times two, plus one for an
  // opening (the winding is not zero past it).
  s.ends = putEnds(s.ends, _mm256_add_epi32(_mm256_add_epi32(x, x), _mm256_add_epi32(isZero, one)), change);
  s.before = _mm256_permutevar8x32_epi32(w, kLast ? _mm256_set1_epi32(int32_t(count - 1)) : lastLane);

  const __m256i last = _mm256_loadu_si256(LANE(last, i));
  if ((unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(last, s.sub)))) & real) != 0) return false;
  const __m256i d = _mm256_loadu_si256(LANE(dy, i));
  const __m256i drem = _mm256_loadu_si256(LANE(drem, i));
  // x kept rounded (edgestep::stepRounded): the fraction goes over to the
  // next cell where it reaches half of dy, r >= d - r.
  __m256i r = _mm256_add_epi32(_mm256_loadu_si256(LANE(rem, i)), drem);
  const __m256i under = _mm256_cmpgt_epi32(_mm256_sub_epi32(d, r), r);  // -1 while below half
  r = _mm256_sub_epi32(r, _mm256_andnot_si256(under, d));
  const __m256i dquo = _mm256_loadu_si256(LANE(dquo, i));
  // x + dquo, plus one where it went over: minus (under xor -1).
  const __m256i cell = _mm256_sub_epi32(_mm256_add_epi32(x, dquo), _mm256_xor_si256(under, ones));
  const __m256i prev = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(cell, back), s.last, 0x01);
  const unsigned fell = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(prev, cell)))) & real;
  const size_t at = kClosedUp ? o : i;
  _mm256_storeu_si256(LANE(rem, at), r);
  _mm256_storeu_si256(LANE(cell, at), cell);
  if constexpr (kClosedUp) {
    _mm256_storeu_si256(LANE(last, at), last);
    _mm256_storeu_si256(LANE(drem, at), drem);
    _mm256_storeu_si256(LANE(dy, at), d);
    _mm256_storeu_si256(LANE(dquo, at), dquo);
    _mm256_storeu_si256(LANE(edge, at), edge);
  }
#undef LANE
  *s.falls = uint64_t(at) << 16 | fell;
  s.falls += fell != 0;
  s.last = _mm256_permutevar8x32_epi32(cell, lastLane);
  o = at + count;
  return true;
}

// The `count` edges from i one by one, where one of them leaves: the rest
// closed up behind the ones before them, written from o.
[[gnu::always_inline]] inline void passLeaving(const LanePtrs& p, size_t i, size_t& o, Pass& s,
                                               size_t count = 8) {
  const size_t from = o;
  for (size_t k = i; k < i + count; ++k) o += stepLane(p, k, o, _mm256_cvtsi256_si32(s.sub));
  s.falls += recordFalls(p.cell, from, o, s.falls);
  if (o != 0) s.last = _mm256_set1_epi32(p.cell[o - 1]);
}

}  // namespace

// Eight edges at a time, pass by pass (see `pass`); the edges are closed up
// behind those that left only once one has, so the passes before it leave
// the fields that never change where they are. Edges that fell are put
// back once the walk is over (putInOrder).
size_t sampleLanesAvx2(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start) {
  const LanePtrs p = l.p;
  const size_t n = l.n;
  Pass s{_mm256_set1_epi32(int32_t(start)), _mm256_set1_epi32(INT32_MIN), ends, l.falls, _mm256_set1_epi32(l.sub)};
  size_t i = 0, o = 0;
  for (; i + 8 <= n; i += 8) {
    if (!pass<false>(p, i, o, s)) {
      passLeaving(p, i, o, s);
      i += 8;
      break;
    }
  }
  for (; i + 8 <= n; i += 8)
    if (!pass<true>(p, i, o, s)) passLeaving(p, i, o, s);
  if (const size_t last = n - i; last != 0) {
    const bool stepped = o == i ? pass<false, true>(p, i, o, s, last) : pass<true, true>(p, i, o, s, last);
    if (!stepped) passLeaving(p, i, o, s, last);
  }
  putInOrder(l, l.falls, size_t(s.falls - l.falls), o);
  count = size_t(s.ends - ends);
  winding = _mm256_cvtsi256_si32(s.before);
  return o;
}

// Eight ends at a time: each end's place (its cell, clamped, among the
// openings or the closings) and its packed sum (the uncovered part in the
// high half, the step in the low) worked out in 32-bit lanes, then added
// one by one, since AVX2 has no scatter. The sums are 64-bit adds of
// sign-extended parts, as the row's own loop adds them: the high half of
// a negative step's sum is its uncovered part less the one it borrows.
void sumApartAvx2(const cellrow::SpanEnd* ends, size_t n, uint64_t* sums, int64_t closings, int64_t lo,
                  int64_t hi) {
  alignas(32) uint64_t sum[8];
  const __m256i low = _mm256_set1_epi32(int32_t(lo)), high = _mm256_set1_epi32(int32_t(hi));
  const __m256i one = _mm256_set1_epi32(1), closingsAt = _mm256_set1_epi32(int32_t(closings));
  // A packed end's fraction of x, times two (see cellrow::SpanEnd).
  const __m256i twiceFraction = _mm256_set1_epi32(kGridMask << 1);
  size_t k = 0;
  // The places are 32-bit: a row's cells are far fewer than that.
  if (lo >= INT32_MIN / 2 && hi <= INT32_MAX / 2 && closings <= INT32_MAX / 2) {
    for (; k + 8 <= n; k += 8) {
      const __m256i end = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ends + k));
      const __m256i cell = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(end, kGridShift + 1), low), high);
      const __m256i closes = _mm256_sub_epi32(_mm256_and_si256(end, one), one);  // -1 where the step is negative
      const __m256i step = _mm256_or_si256(closes, one);
      // The uncovered part is the step times twice the fraction; its high
      // half with the borrow, area + closes, is then the fraction flipped
      // where the step is negative.
      const __m256i top = _mm256_xor_si256(_mm256_and_si256(end, twiceFraction), closes);
      const __m256i place = _mm256_add_epi32(cell, _mm256_and_si256(closes, closingsAt));
      // The sums in the order 0, 1, 4, 5, 2, 3, 6, 7.
      _mm256_store_si256(reinterpret_cast<__m256i*>(sum), _mm256_unpacklo_epi32(step, top));
      _mm256_store_si256(reinterpret_cast<__m256i*>(sum + 4), _mm256_unpackhi_epi32(step, top));
      // The sums are read back from memory, one load each, as the adds
      // need them; the places are taken out of the registers: each add
      // waits for its address, and a place read back from memory comes
      // a store's round trip later.
      asm("" : "+m"(sum));
      const __m128i low4 = _mm256_castsi256_si128(place), high4 = _mm256_extracti128_si256(place, 1);
      // The places of ends 0-3 in low4, of 4-7 in high4.
      sums[_mm_cvtsi128_si32(low4)] += sum[0];
      sums[_mm_extract_epi32(low4, 1)] += sum[1];
      sums[_mm_cvtsi128_si32(high4)] += sum[2];
      sums[_mm_extract_epi32(high4, 1)] += sum[3];
      sums[_mm_extract_epi32(low4, 2)] += sum[4];
      sums[_mm_extract_epi32(low4, 3)] += sum[5];
      sums[_mm_extract_epi32(high4, 2)] += sum[6];
      sums[_mm_extract_epi32(high4, 3)] += sum[7];
    }
  }
  for (; k < n; ++k) {
    const int64_t x = ends[k].x(), step = ends[k].step();
    const int64_t ix = (x >> kGridShift) < lo ? lo : ((x >> kGridShift) > hi ? hi : x >> kGridShift);
    sums[(step > 0 ? 0 : closings) + ix] += (uint64_t(step * 2 * (x & kGridMask)) << 32) + uint64_t(step);
  }
}

// Eight cells a step (see cellrow::Settle): each cell's two packed sums
// added as one 64-bit lane, the borrow of a low half below zero given
// back to its high half, and a cell not left at zero found by one 64-bit
// compare.
void settleAvx2(cellrow::Cell* cells, uint64_t* sums, size_t closings, size_t from, size_t to, uint64_t* marks) {
  static_assert(sizeof(cellrow::Cell) == 8);
  const __m256i zero = _mm256_setzero_si256();
  for (size_t i = from; i < to; i += 8) {
    auto* cell = reinterpret_cast<__m256i*>(cells + i);
    auto* open = reinterpret_cast<__m256i*>(sums + i);
    auto* close = reinterpret_cast<__m256i*>(sums + closings + i);
    unsigned zeros = 0;
    for (int k = 0; k < 2; ++k) {
      const __m256i packed = _mm256_add_epi64(_mm256_loadu_si256(open + k), _mm256_loadu_si256(close + k));
      const __m256i ends = _mm256_add_epi32(packed, _mm256_slli_epi64(_mm256_srli_epi32(packed, 31), 32));
      const __m256i sum = _mm256_add_epi32(_mm256_loadu_si256(cell + k), ends);
      _mm256_storeu_si256(cell + k, sum);
      _mm256_storeu_si256(open + k, zero);
      _mm256_storeu_si256(close + k, zero);
      zeros |= unsigned(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(sum, zero)))) << (4 * k);
    }
    marks[i >> 6] |= uint64_t(~zeros & 0xFFu) << (i & 63);
  }
}

// A crowded word of a row's cells (see cellrow::CellRow::finishSparse),
// eight cells at a time: the covers as running sums across the lanes, each
// cell's coverage from its cover less its uncovered part. The covers stay
// within a few thousand, so 32 bits hold them.
int64_t finishWordAvx2(cellrow::Cell* cells, uint8_t* out, int64_t cover, uint64_t& zeros) {
  static_assert(sizeof(cellrow::Cell) == 8);
  const __m256i zero = _mm256_setzero_si256(), lastLane = _mm256_set1_epi32(7);
  // Byte 0 of each 32-bit lane, four to a half.
  const __m256i lowBytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                            0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  __m256i before = _mm256_set1_epi32(int32_t(cover));
  uint64_t none = 0;
  auto* v = reinterpret_cast<__m256i*>(cells);
  for (int q = 0; q < 8; ++q, v += 2) {
    __m256i covered, uncovered;
    partPairs(_mm256_loadu_si256(v), _mm256_loadu_si256(v + 1), covered, uncovered);
    _mm256_storeu_si256(v, zero);
    _mm256_storeu_si256(v + 1, zero);
    // kGridX * 2 area units a step of the winding.
    const __m256i area = _mm256_add_epi32(before, _mm256_slli_epi32(runningSum(covered), kGridShift + 1));
    before = _mm256_permutevar8x32_epi32(area, lastLane);
    const __m256i left = _mm256_sub_epi32(area, uncovered);
    // toAlpha, kept to its low byte as the row's own loop keeps it.
    const __m256i times17 = _mm256_add_epi32(left, _mm256_slli_epi32(left, 4));
    const __m256i alpha = _mm256_srai_epi32(_mm256_add_epi32(times17, _mm256_set1_epi32(256)), 9);
    const __m256i bytes = _mm256_shuffle_epi8(alpha, lowBytes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 8 * q),
                     _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
    const __m256i empty = _mm256_cmpeq_epi32(_mm256_and_si256(alpha, _mm256_set1_epi32(255)), zero);
    none |= uint64_t(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(empty)))) << (8 * q);
  }
  zeros = none;
  return _mm256_cvtsi256_si32(before);
}

}  // namespace scan
