#include "reinforce/kernels/Convolve.h"

#include <algorithm>

#ifdef VELMORA_HAVE_HIGHWAY
// Compiled once for each vector width Highway knows; the first call picks the
// widest the processor has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "reinforce/kernels/Convolve.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace reinforce::analysis::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// A product and a sum, each rounded, never fused: the figures do not depend
// on the processor.
void AddScaledOn(double* HWY_RESTRICT out, const double* HWY_RESTRICT in, std::size_t n,
                 double scale) {
    const hn::ScalableTag<double> d;
    const std::size_t lanes = hn::Lanes(d);
    const auto times = hn::Set(d, scale);
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes)
        hn::StoreU(hn::Add(hn::LoadU(d, out + i), hn::Mul(hn::LoadU(d, in + i), times)), d,
                   out + i);
    for (; i < n; ++i) out[i] += in[i] * scale;
}

}  // namespace reinforce::analysis::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace reinforce::analysis {
HWY_EXPORT(AddScaledOn);
namespace {
// out[i] += in[i] * scale for i below n.
void AddScaled(double* out, const double* in, std::size_t n, double scale) {
    HWY_DYNAMIC_DISPATCH(AddScaledOn)(out, in, n, scale);
}
}  // namespace
}  // namespace reinforce::analysis
#endif

#else
namespace reinforce::analysis {
namespace {
// out[i] += in[i] * scale for i below n.
void AddScaled(double* out, const double* in, std::size_t n, double scale) {
    for (std::size_t i = 0; i < n; ++i) out[i] += in[i] * scale;
}
}  // namespace
}  // namespace reinforce::analysis
#endif

#if !defined(VELMORA_HAVE_HIGHWAY) || HWY_ONCE
namespace reinforce::analysis {

std::vector<double> Convolve(const std::vector<double>& sum,
                             const std::vector<std::pair<std::size_t, double>>& outcomes) {
    std::size_t widest = 0;
    for (const auto& outcome : outcomes) widest = std::max(widest, outcome.first);
    std::vector<double> result(sum.size() + widest, 0.0);
    for (const auto& [offset, probability] : outcomes)
        AddScaled(result.data() + offset, sum.data(), sum.size(), probability);
    return result;
}

}  // namespace reinforce::analysis
#endif
