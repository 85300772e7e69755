#include "platform/Random.h"

#include <chrono>
#include <cmath>
#include <random>

#include "platform/Numeric.h"

namespace {

// SplitMix64: expands one 64-bit seed into well-mixed engine state, and serves
// as the process's seed source.
uint64_t splitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t entropySeed() {
  std::random_device rd;
  uint64_t hi = rd(), lo = rd();
  auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (hi << 32 ^ lo) ^ now;
}

uint64_t& seedSourceState() {
  static uint64_t state = entropySeed();
  return state;
}

uint64_t nextSeed() { return splitMix64(seedSourceState()); }

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Uniform in [0, 1) from the top 53 bits.
double toUnit(uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

Random& rndSource() {
  static Random r;
  return r;
}

}  // namespace

Random::Random() { Seed(nextSeed()); }

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (auto& s : s_) s = splitMix64(x);
}

void Random::RandomizeSeed() { Seed(nextSeed()); }

// xoshiro256**: a fully defined engine, the same bits everywhere.
uint64_t Random::nextBits() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int64_t Random::inRange(int64_t a, int64_t b) {
  if (a > b) std::swap(a, b);
  // The span in unsigned arithmetic cannot overflow: b - a fits in 64 bits.
  const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
  uint64_t offset;
  if (span == UINT64_MAX) {
    offset = nextBits();
  } else {
    // Rejection sampling keeps every value equally likely: the lowest
    // 2^64 mod n raw values are refused.
    const uint64_t n = span + 1;
    const uint64_t threshold = (0 - n) % n;
    uint64_t bits;
    do {
      bits = nextBits();
    } while (bits < threshold);
    offset = bits % n;
  }
  return static_cast<int64_t>(static_cast<uint64_t>(a) + offset);
}

double Random::Number() { return toUnit(nextBits()); }

// Box-Muller with u1 in (0, 1]: log(u1) is finite, so the value always is.
double Random::Gaussian() {
  const double u1 = 1.0 - Number();
  const double u2 = Number();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * pi * u2);
}

Random& SystemRandom() {
  static Random r;
  return r;
}

double Rnd() { return rndSource().Number(); }

void seedAllRandomSources(uint64_t seed) {
  // Make both generators exist first: their first use draws a seed of its own,
  // which would otherwise shift the sequence on the first call only.
  SystemRandom();
  rndSource();
  seedSourceState() = seed;
  SystemRandom().Seed(nextSeed());
  rndSource().Seed(nextSeed());
}
