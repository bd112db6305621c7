/*
 * Checks where Draw gets its numbers by running a second engine with the same seed beside
 * g_rngEngine: queued values are handed out first, and the shared engine serves once the queue is
 * empty.
 */
#include <gtest/gtest.h>

#include "core/Draw.h"
#include "core/DrawUniform.h"
#include "core/Mt19937.h"

TEST(Draw, UsesTheProcessEngineWhenNoSourceIsInstalled) {
    g_rngEngine.Seed(77u);
    Mt19937 reference(77u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Draw(0, 9999), DrawUniform(reference, 0, 9999));
}

TEST(Draw, ScriptedValuesComeFirstThenTheEngine) {
    g_rngEngine.Seed(3u);
    Mt19937 reference(3u);
    ScriptedDraws script;
    script.Push(7321);
    script.Push(10000);
    {
        ScopedDrawSource guard(script);
        const uint64_t before = DrawCount();
        EXPECT_EQ(Draw(0, 9999), 7321);
        EXPECT_EQ(Draw(0, 10000), 10000);
        // The queue is empty here and the two scripted draws took nothing from the engine, so the
        // reference is still at its start; DrawCount counts all three.
        EXPECT_EQ(Draw(0, 9999), DrawUniform(reference, 0, 9999));
        EXPECT_EQ(DrawCount(), before + 3);
        EXPECT_TRUE(script.Error().empty());
    }
    EXPECT_EQ(Draw(0, 9999), DrawUniform(reference, 0, 9999));
}

TEST(Draw, QueuedValueOutsideTheRangeIsReportedNotReturned) {
    ScriptedDraws script;
    script.Push(10000);
    script.Push(-1);
    ScopedDrawSource guard(script);
    const int64_t first = Draw(0, 9999);
    EXPECT_LE(first, 9999);
    EXPECT_NE(script.Error().find("10000"), std::string::npos);
    script.ClearError();
    EXPECT_GE(Draw(0, 9999), 0);
    EXPECT_NE(script.Error().find("-1"), std::string::npos);
}
