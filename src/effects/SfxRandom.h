#pragma once
// Seeded random numbers of the effect modules. One seed always gives the same numbers and the
// same letter orders, on every platform and in every module: the engine is Boost's MT19937 and
// the integer draw Boost's uniform integer distribution, both fixed in what they compute.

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
//
// u01 and u1 instead walk on through the engine's outputs: successive calls give successive
// numbers, and they do not change what the call operator gives.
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

    // The next output divided by 2^32 - 1: a number in [0, 1], both ends included.
    double u01() { return Output(m_walked++) / 4294967295.0; }

    // u01() - u01(), the first draw minus the second: a triangular number in [-1, 1].
    double u1()
    {
        const double first = u01();
        return first - u01();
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
        result_type operator()() { return m_source.Output(m_next++); }

    private:
        mtrand& m_source;
        std::size_t m_next = 0;
    };

    // The index-th output of the engine from its seeded state.
    std::uint32_t Output(std::size_t index)
    {
        while (m_outputs.size() <= index)
            m_outputs.push_back(m_engine());
        return m_outputs[index];
    }

    boost::random::mt19937 m_engine;  // advanced only to make m_outputs
    std::vector<std::uint32_t> m_outputs;
    std::size_t m_walked = 0;  // outputs u01 has taken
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
    // An effect asks for every letter of a text in turn, each with the same seed and count: the
    // order is made once for them, per thread, and kept until another one is asked for.
    struct SOrder {
        int seed = 0;
        int count = 0;  // 0: none made
        std::vector<int> list;
    };
    thread_local SOrder order;
    if (order.count != count || order.seed != seed) {
        order.count = 0;
        std::vector<int>& list = order.list;
        list.resize(static_cast<std::size_t>(count));
        std::iota(list.begin(), list.end(), 0);
        mtrand random(seed);
        for (int i = 1; i < count; ++i)
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(random(i + 1))]);
        order.seed = seed;
        order.count = count;
    }
    return order.list[static_cast<std::size_t>(index)];
}

}  // namespace lulib
