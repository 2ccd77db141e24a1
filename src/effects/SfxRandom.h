#pragma once
// Seeded random numbers of the effect modules. Every draw starts from the freshly seeded
// engine, so one seed always gives the same numbers and the same letter orders, on every
// platform and in every module: the engine is Boost's MT19937 and the draw Boost's uniform
// integer distribution, both fixed in what they compute.

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <cstdint>
#include <numeric>
#include <vector>

namespace lulib {

// A Mersenne twister seeded with an int (taken as its unsigned 32-bit value). The call with n
// gives a uniform number in 0..n-1 drawn from the seeded state: every call with the same n
// gives the same number, and calls with different n all start from the engine's first
// output. n of 1 or less gives 0.
class mtrand {
public:
    explicit mtrand(int seed) : m_engine(static_cast<std::uint32_t>(seed)) {}

    int operator()(int n)
    {
        if (n <= 1)
            return 0;
        CReplay replay(*this);
        boost::random::uniform_int_distribution<int> draw(0, n - 1);
        return draw(replay);
    }

private:
    // The engine's outputs from its seeded state on, read again from the start for every draw.
    // Most draws take the first output, so the outputs are made once, as far as draws need.
    class CReplay {
    public:
        using result_type = std::uint32_t;
        explicit CReplay(mtrand& source) : m_source(source) {}
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return 0xFFFFFFFFu; }  // MT19937's range
        result_type operator()()
        {
            auto& outputs = m_source.m_outputs;
            if (m_next == outputs.size())
                outputs.push_back(m_source.m_engine());
            return outputs[m_next++];
        }

    private:
        mtrand& m_source;
        std::size_t m_next = 0;
    };

    boost::random::mt19937 m_engine;  // advanced only to make m_outputs
    std::vector<std::uint32_t> m_outputs;
};

// The index-th entry of a seeded random order of 0..count-1: the list 0..count-1 with, for
// i = 1..count-1 in turn, entry i swapped with entry mtrand(seed)(i + 1). 0 for an index
// outside 0..count-1. Orders longer than kMaxShuffled are not shuffled: the entry is index.
inline constexpr int kMaxShuffled = 1 << 16;

inline int shuffle(int seed, int index, int count)
{
    if (index < 0 || index >= count)
        return 0;
    if (count > kMaxShuffled)
        return index;
    std::vector<int> list(static_cast<std::size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    mtrand random(seed);
    for (int i = 1; i < count; ++i)
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(random(i + 1))]);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace lulib
