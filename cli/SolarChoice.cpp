#include "cli/SolarChoice.h"

#include <array>

#include "input/Echo.h"
#include "input/WholeNumber.h"

using reinforce::analysis::MaterialChoice;
using reinforce::analysis::SolarPlan;

std::string ReadSolarChoice(std::string_view value, MaterialChoice& choice) {
    std::array<int, 3> counts{};
    if (value == "none") {
        choice.plan = SolarPlan::None;
    } else if (value == "max") {
        choice.plan = SolarPlan::Max;
    } else if (value == "best") {
        choice.plan = SolarPlan::Best;
    } else if (ReadCounts(value, ',', counts)) {
        choice.plan = SolarPlan::Fixed;
        choice.counts = {counts[0], counts[1], counts[2]};
    } else {
        return "--solar is none, max, best or G,B,P counts, not " + Echo(value);
    }
    return {};
}

const char* SolarPlanName(SolarPlan plan) {
    switch (plan) {
        case SolarPlan::None:
            return "none";
        case SolarPlan::Max:
            return "max";
        case SolarPlan::Fixed:
            return "fixed";
        case SolarPlan::Best:
            break;
    }
    return "best";
}
