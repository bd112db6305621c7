#include "reinforce/odds/Certainty.h"

#include <algorithm>

namespace reinforce::analysis {

int64_t LeastValueReaching(std::vector<std::pair<int64_t, double>> outcomes, double certainty) {
    std::sort(outcomes.begin(), outcomes.end());
    double cumulative = 0.0;
    for (const auto& [value, probability] : outcomes) {
        cumulative += probability;
        if (Reaches(cumulative, certainty)) return value;
    }
    return outcomes.empty() ? 0 : outcomes.back().first;
}

}  // namespace reinforce::analysis
