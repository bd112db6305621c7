/*
 * Runs the tests on the tool named by the first argument GoogleTest leaves after taking its own.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "ToolRun.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH-TO-velmora\n", argv[0]);
        return 2;
    }
    g_tool = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
