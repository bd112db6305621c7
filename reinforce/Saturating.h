#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Prices are whatever the user typed, so a product or sum of them may leave
// the 64-bit range; it then stops at the range's limit instead of wrapping.
namespace reinforce {

inline constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

inline int64_t SatAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? kInt64Max : kInt64Min;
}

inline int64_t SatSub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? kInt64Max : kInt64Min;
}

inline int64_t SatMul(int64_t a, int64_t b) {
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? kInt64Min : kInt64Max;
}

// Truncates toward zero; out-of-range values (infinities included) stop at the
// limits, and NaN, which has no integer value, becomes 0.
inline int64_t SatTruncate(double value) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(value)) return 0;
    if (value >= kTwoTo63) return kInt64Max;
    if (value < -kTwoTo63) return kInt64Min;
    return static_cast<int64_t>(value);
}

}  // namespace reinforce
