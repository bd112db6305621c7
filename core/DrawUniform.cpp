/*
 * Binds the uniform draw to g_rngEngine, whose state it advances.
 */
#include "core/DrawUniform.h"

#include "core/Mt19937.h"

int64_t DrawUniform(int64_t lo, int64_t hi) {
    return DrawUniform(g_rngEngine, lo, hi);
}
