#include "reinforce/odds/BaseRates.h"

#include "reinforce/ReinforceRules.h"

namespace reinforce::analysis {

std::vector<int64_t> BaseRatesByFailures(int64_t baseRate, int level) {
    std::vector<int64_t> rates{baseRate};
    for (;;) {
        const int64_t next = BaseRateAfterFailure(rates.back(), level);
        if (next == rates.back()) return rates;
        rates.push_back(next);
    }
}

}  // namespace reinforce::analysis
