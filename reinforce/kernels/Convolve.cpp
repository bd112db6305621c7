#include "reinforce/kernels/Convolve.h"

#include <algorithm>

// Once, though Highway includes this file again for each vector width.
#ifndef VELMORA_CONVOLVE_SCALAR
#define VELMORA_CONVOLVE_SCALAR
namespace reinforce::analysis {

namespace {

// out[i] += in[i] * scale for i below n.
using AddScaledFunction = void (*)(double* out, const double* in, std::size_t n, double scale);

void AddScaledScalar(double* out, const double* in, std::size_t n, double scale) {
    for (std::size_t i = 0; i < n; ++i) out[i] += in[i] * scale;
}

std::vector<double> ConvolveBy(AddScaledFunction addScaled, const std::vector<double>& sum,
                               const std::vector<std::pair<std::size_t, double>>& outcomes) {
    std::size_t widest = 0;
    for (const auto& outcome : outcomes) widest = std::max(widest, outcome.first);
    std::vector<double> result(sum.size() + widest, 0.0);
    for (const auto& [offset, probability] : outcomes)
        addScaled(result.data() + offset, sum.data(), sum.size(), probability);
    return result;
}

}  // namespace

std::vector<double> ConvolveScalar(const std::vector<double>& sum,
                                   const std::vector<std::pair<std::size_t, double>>& outcomes) {
    return ConvolveBy(AddScaledScalar, sum, outcomes);
}

}  // namespace reinforce::analysis
#endif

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
    AddScaledScalar(out + i, in + i, n - i, scale);
}

}  // namespace reinforce::analysis::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace reinforce::analysis {

HWY_EXPORT(AddScaledOn);

namespace {
void AddScaled(double* out, const double* in, std::size_t n, double scale) {
    HWY_DYNAMIC_DISPATCH(AddScaledOn)(out, in, n, scale);
}
}  // namespace

std::vector<double> Convolve(const std::vector<double>& sum,
                             const std::vector<std::pair<std::size_t, double>>& outcomes) {
    return ConvolveBy(AddScaled, sum, outcomes);
}

}  // namespace reinforce::analysis
#endif

#else
namespace reinforce::analysis {

std::vector<double> Convolve(const std::vector<double>& sum,
                             const std::vector<std::pair<std::size_t, double>>& outcomes) {
    return ConvolveScalar(sum, outcomes);
}

}  // namespace reinforce::analysis
#endif
