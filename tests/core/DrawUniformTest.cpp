/*
 * Pins down how DrawUniform turns 32-bit engine outputs into a value in a range, and how many
 * outputs it uses up. One test feeds it chosen outputs from a list. Several others run a real
 * engine beside a second one with the same seed and work out the expected value from the second,
 * so that an output too many or too few shows as well as a wrong result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>

#include "core/DrawUniform.h"
#include "core/Mt19937.h"

namespace {

// Hands out a fixed list of outputs and counts how many were taken.
struct ListEngine {
    std::deque<uint32_t> outputs;
    int taken = 0;
    uint32_t operator()() {
        // The list must hold as many outputs as the draw takes, since front() on an empty deque is
        // undefined.
        const uint32_t v = outputs.front();
        outputs.pop_front();
        ++taken;
        return v;
    }
};

}  // namespace

TEST(DrawUniform, BoundaryOutputsForTheTwoRangesInUse) {
    struct Case {
        int64_t hi;
        std::deque<uint32_t> outputs;
        int64_t expected;
        int taken;
    };
    // Outputs are reduced modulo n = hi + 1, and those from the largest multiple of n within 2^32
    // upwards are rejected. For hi 9999 that is 4294960000, so that output is dropped and 17 is
    // used; for 10000 it is 4294959453.
    const Case cases[] = {
        {9999, {4294959999u}, 9999, 1},
        {9999, {0u}, 0, 1},
        {9999, {4294960000u, 17u}, 17, 2},
        {9999, {0xFFFFFFFFu, 4294960000u, 10123u}, 123, 3},
        {10000, {4294959452u}, 10000, 1},
        {10000, {4294959453u, 10000u}, 10000, 2},
        {10000, {0u}, 0, 1},
    };
    for (const Case& c : cases) {
        ListEngine engine{c.outputs};
        EXPECT_EQ(DrawUniform(engine, 0, c.hi), c.expected) << c.outputs.front();
        EXPECT_EQ(engine.taken, c.taken) << c.outputs.front();
    }
}

// The real function against the engine: a rejected output is skipped and the
// next one used; each accepted output maps to output mod n.
TEST(DrawUniform, ConsumesOutputsAsTheAlgorithmSays) {
    for (int64_t hi : {9999, 10000}) {
        const uint64_t n = static_cast<uint64_t>(hi) + 1;
        const uint64_t limit = (0x100000000ull / n) * n;  // first rejected output
        Mt19937 drawn(1234u);
        Mt19937 raw(1234u);
        for (int i = 0; i < 20000; ++i) {
            uint64_t out = raw();
            while (out >= limit) out = raw();
            ASSERT_EQ(DrawUniform(drawn, 0, hi), static_cast<int64_t>(out % n));
        }
    }
}

TEST(DrawUniform, SingleValueRangeConsumesNothing) {
    Mt19937 engine(99u);
    Mt19937 reference(99u);
    EXPECT_EQ(DrawUniform(engine, 42, 42), 42);
    EXPECT_EQ(DrawUniform(engine, -7, -7), -7);
    EXPECT_EQ(engine(), reference());
}

TEST(DrawUniform, WholeRangeTakesTwoOutputsHighWordFirst) {
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    Mt19937 engine(5u);
    Mt19937 reference(5u);
    const uint64_t a = reference();
    const uint64_t b = reference();
    // The range has 2^64 values, a count that does not fit in 64 bits, so nothing is reduced or
    // rejected: the two words are added to lo as unsigned, where wrapping is defined.
    const uint64_t expected = static_cast<uint64_t>(lo) + ((a << 32) | b);
    EXPECT_EQ(DrawUniform(engine, lo, hi), static_cast<int64_t>(expected));
    EXPECT_EQ(engine(), reference());
}

TEST(DrawUniform, WideRangeTakesTwoOutputsPerTrial) {
    const int64_t hi = int64_t{1} << 40;
    Mt19937 engine(11u);
    Mt19937 reference(11u);
    const uint64_t r = (uint64_t{reference()} << 32) + reference();
    const uint64_t n = static_cast<uint64_t>(hi) + 1;
    const uint64_t m = 0xFFFFFFFFFFFFFFFFull;
    // With n = 2^40 + 1, m / n is 16777215, and a trial passes while r / n is below it.
    ASSERT_TRUE(r / n < m / n);  // this seed's first trial is accepted
    EXPECT_EQ(DrawUniform(engine, 0, hi), static_cast<int64_t>(r % n));
}

TEST(DrawUniform, StaysInRangeAndReachesBothEnds) {
    Mt19937 engine(2024u);
    bool saw0 = false, saw10000 = false;
    // Over 10001 values, 200000 draws hit each end about twenty times on average; the fixed seed
    // makes the outcome repeatable.
    for (int i = 0; i < 200000; ++i) {
        const int64_t a = DrawUniform(engine, 0, 9999);
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 9999);
        const int64_t b = DrawUniform(engine, 0, 10000);
        saw0 |= b == 0;
        saw10000 |= b == 10000;
    }
    EXPECT_TRUE(saw0);
    EXPECT_TRUE(saw10000);
}
