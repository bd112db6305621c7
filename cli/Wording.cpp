#include "cli/Wording.h"

#include "reinforce/Saturating.h"

std::string RefusalText(const reinforce::analysis::BudgetRefusal& refusal) {
    using Check = reinforce::analysis::BudgetRefusal::Check;
    switch (refusal.check) {
        case Check::Level:
            break;
        case Check::Target:
            return "the target level must be from +" + std::to_string(refusal.from + 1) + " to +" +
                   std::to_string(reinforce::kTopLevel);
        case Check::NegativePrice:
            return "a budget needs prices that are not negative";
        case Check::NegativeGrid:
            return "the gold grid must not be negative";
        case Check::NoSteps:
            return "a solve must hold at least one step of gold";
        case Check::NegativeBudget:
            return "the budget must not be negative";
        case Check::SureChance:
            return "the chance to be sure of must be above 0 % and at most 100 %";
        case Check::GoldPastLimit:
            return "the prices are too high: the gold these levels can take goes past " +
                   std::to_string(reinforce::kInt64Max) + ", the most the tool counts exactly";
        case Check::TooFine:
            return "a gold grid of " + std::to_string(refusal.grid) +
                   " is too fine for these prices";
    }
    return refusal.levelProblem;
}

std::string CountOf(int64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}
