// The clock-seeded generator.
#include "rules/random_source.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

ClockRandom::ClockRandom()
{
    randomize();
}

double ClockRandom::rnd()
{
    // 53 random bits make every double in [0, 1) on the 2^-53 grid equally likely.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void ClockRandom::randomize()
{
    // The clock is mixed into the state the generator already has, never put in its place:
    // two reseeds within one clock tick (the shot rules reseed four times per mouse movement)
    // would otherwise start the same sequence and repeat a draw. The count makes even two
    // generators built in the same tick differ.
    static std::atomic<std::uint64_t> reseeds{0};
    const std::uint64_t words[] = {
        m_engine(), m_engine(), m_engine(), m_engine(),
        static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()),
        reseeds.fetch_add(1, std::memory_order_relaxed),
    };
    std::vector<std::uint32_t> halves;
    for (const std::uint64_t word : words) {
        halves.push_back(static_cast<std::uint32_t>(word));
        halves.push_back(static_cast<std::uint32_t>(word >> 32));
    }
    std::seed_seq mix(halves.begin(), halves.end());
    m_engine.seed(mix);
}
