/*
 * Compares Mt19937 with known outputs and with std::mt19937, then checks that seeding again starts
 * the sequence over.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/Mt19937.h"

TEST(Mt19937, ReferenceSequenceForDefaultSeed) {
    Mt19937 engine(5489u);
    EXPECT_EQ(engine(), 3499211612u);
    for (int i = 2; i < 10000; ++i) engine();
    EXPECT_EQ(engine(), 4123659995u);
}

TEST(Mt19937, MatchesStandardEngineAcrossSeedsAndBlocks) {
    for (uint32_t seed : {0u, 1u, 5489u, 0x12345678u, 0xFFFFFFFFu}) {
        Mt19937 ours(seed);
        std::mt19937 theirs(seed);
        // The state holds 624 words, so 1879 outputs make the engine refill it several times and
        // stop partway through a block.
        for (int i = 0; i < 3 * 624 + 7; ++i) ASSERT_EQ(ours(), theirs()) << "seed " << seed;
    }
}

TEST(Mt19937, ReseedingRestartsTheSequence) {
    Mt19937 engine(7u);
    const uint32_t first = engine();
    for (int i = 0; i < 1000; ++i) engine();
    engine.Seed(7u);
    EXPECT_EQ(engine(), first);
}
