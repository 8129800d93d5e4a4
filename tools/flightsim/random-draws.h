#pragma once
// Random draws from a seed, the same on every system and standard library:
// mt19937_64's output is fixed by the C++ standard, and the uniform and
// normal numbers are made from it here rather than by the library's
// distributions, whose algorithms differ between libraries.

#include <cstdint>
#include <random>

namespace trovel::flightsim {

class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}

  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  // Uniform in [low, high).
  double uniform(double low, double high) { return low + (high - low) * uniform(); }

  // Normal with the given mean and standard deviation (Box-Muller).
  double normal(double mean, double sigma);

 private:
  std::mt19937_64 engine_;
};

// The seed of item `index` of a run seeded with `seed` (splitmix64's mixing
// of the two): each flight of a population draws from a stream of its own,
// so that the first n flights are the same whatever the population's size.
std::uint64_t itemSeed(std::uint64_t seed, std::uint64_t index);

}  // namespace trovel::flightsim
