// Chance, as the rules and the music draw it.
#pragma once

#include <random>

// Uniform draws in [0, 1). The rules reseed exactly where the game does.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// A uniform draw in [0, 1).
    virtual double rnd() = 0;
    /// Reseeds the generator from the clock.
    virtual void randomize() = 0;
};

// The real generator: 64-bit Mersenne Twister; a reseed mixes the clock into its state.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    double rnd() override;
    void randomize() override;

private:
    std::mt19937_64 m_engine;
};
