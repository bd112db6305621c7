#include "cli/SolarChoice.h"

using reinforce::analysis::SolarPlan;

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
