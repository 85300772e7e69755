#pragma once
// The random sources: a seedable generator class, the process-wide instance
// and the global uniform value Rnd. The engine and every distribution are our
// own code, so a seed gives the same sequence on every machine and compiler.
#include <cstdint>
#include <type_traits>

class Random {
 public:
  Random();  // seeded from the seed source (see seedAllRandomSources)
  explicit Random(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  // A fresh seed from the process's seed source.
  void RandomizeSeed();

  // A whole number from a to b, both ends included. With a > b it draws from
  // b..a. Bounds must be whole numbers: truncate a Double with Int first.
  template <class A, class B>
  int64_t InRange(A a, B b) {
    static_assert(std::is_integral_v<A> && std::is_integral_v<B>,
                  "InRange takes whole numbers: convert a Double with Int first");
    return inRange(static_cast<int64_t>(a), static_cast<int64_t>(b));
  }
  // Normally distributed, mean 0, standard deviation 1; always finite.
  double Gaussian();
  // Uniform in [0, 1).
  double Number();

  uint64_t nextBits();

 private:
  int64_t inRange(int64_t a, int64_t b);
  uint64_t s_[4] = {};
};

// The process-wide generator.
Random& SystemRandom();

// The global uniform value in [0, 1) from its own generator.
double Rnd();

// Makes every source repeatable: the process-wide generator, Rnd, and the
// seed source that Random() and RandomizeSeed() draw from. Tests and the
// benchmark call this; the application never does, so it starts from entropy.
void seedAllRandomSources(uint64_t seed);
