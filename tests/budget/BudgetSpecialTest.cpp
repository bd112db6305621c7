// A request that keeps the special material (RangeRequest::special) binds
// every plan of the answer: the max-chance plan against a brute force held to
// the same rule, the least-expected-gold policy against the plans the page
// offers with the material on.
#include <gtest/gtest.h>

#include <random>

#include "BudgetBruteForce.h"
#include "BudgetFixtures.h"
#include "reinforce/budget/BudgetOdds.h"
#include "reinforce/budget/FixedPlans.h"
#include "reinforce/budget/MaxChancePlan.h"
#include "reinforce/odds/RangeOdds.h"

namespace reinforce::analysis {
namespace {

BudgetRequest Kept(BudgetRequest request) {
    request.range.special = true;
    return request;
}

int64_t PlainCost(const BudgetRequest& request) {
    return AttemptCost(request.range.first.gearSelection, request.range.first.state.level,
                       request.range.first.prices, {}, request.range.first.state.special);
}

// Whole gold, so the plan's figure is exact: it is the brute force's, never
// above the brute force free to switch, and below it somewhere; each step,
// the fixed plans' first attempts and the least gold keep the material on.
TEST(BudgetSpecial, MaxChancePlanKeepsItAsABruteForceHeldToTheRule) {
    const struct {
        const char* name;
        BudgetRequest request;
    } cases[] = {
        {"+6 to +8 weapon", Kept(Budget(FreshLevelState(6, true), 8))},
        {"+8 to +10 armour", Kept(Budget(FreshLevelState(8, true), 10, MarketPrices(), kArmour))},
        {"+9 prices in tens", Kept(Budget(FreshLevelState(9, true), 10, RoundPrices()))},
        // Off at the first level as its state has it, on from the next.
        {"+7 off, then on", Kept(Budget(FreshLevelState(7, false), 9))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t plain = PlainCost(c.request);
        const int64_t levels = c.request.range.toLevel - c.request.range.first.state.level;
        BudgetRequest request = c.request;
        request.maxBudget = levels * plain + 3000;
        request.goldGrid = 1;
        const MaxChancePlan plan(request);
        ASSERT_TRUE(plan.Exact());
        BruteForce kept(c.request);
        BudgetRequest freeRequest = c.request;
        freeRequest.range.special = false;
        BruteForce free(freeRequest);
        EXPECT_EQ(plan.LeastGold(), [&] {
            int64_t least = 0;
            for (int level = c.request.range.first.state.level; level < c.request.range.toLevel;
                 ++level) {
                const bool on = level == c.request.range.first.state.level
                                    ? c.request.range.first.state.special
                                    : SpecialMaterialAllowed(level);
                least += AttemptCost(c.request.range.first.gearSelection, level,
                                     c.request.range.first.prices, {}, on);
            }
            return least;
        }());
        bool bites = false;
        for (int64_t budget = plain; budget <= *request.maxBudget; budget += 397) {
            SCOPED_TRACE(budget);
            const double exact = kept.Chance(budget);
            const ChanceBound chance = plan.Chance(budget);
            EXPECT_NEAR(chance.low, exact, 1e-12);
            EXPECT_EQ(chance.low, chance.high);
            EXPECT_LE(exact, free.Chance(budget) + 1e-12);
            bites = bites || exact < free.Chance(budget) - 1e-6;
            const BudgetAnswer answer = AnswerBudget(plan, budget);
            if (answer.maxChance.attempt) {
                EXPECT_EQ(answer.maxChance.special, c.request.range.first.state.special);
            }
        }
        EXPECT_TRUE(bites) << "a case where the material costs more than it brings";
        for (const FixedPlanOdds& fixed : plan.FixedPlans())
            for (const LevelOdds& level : fixed.odds.levels)
                EXPECT_EQ(level.special, level.level == c.request.range.first.state.level
                                             ? c.request.range.first.state.special
                                             : SpecialMaterialAllowed(level.level));
    }
}

// The tool's own question (`--level 8..10 --gear armour --special --budget
// 6597`): the figures it now prints, from the brute force.
TEST(BudgetSpecial, TheToolsArmourQuestionMatchesTheBruteForce) {
    BudgetRequest request = Kept(Budget(FreshLevelState(8, true), 10, MarketPrices(), kArmour));
    BruteForce brute(request);
    request.maxBudget = 6597;
    const BudgetAnswer answer = AnswerBudget(MaxChancePlan(request), 6597);
    EXPECT_NEAR(answer.maxChance.chance.low, brute.Chance(6597), 1e-12);
    EXPECT_NEAR(answer.maxChance.chance.low, 0.6057101592, 1e-10);
    EXPECT_TRUE(answer.maxChance.special);
    EXPECT_EQ(answer.plans.back().choice.plan, SolarPlan::Best);
    EXPECT_NEAR(answer.plans.back().chance.low, 0.49, 1e-12);
}

// Kept on, the policy is the least expected gold of the plans that keep it
// on: no more than none, the most, or assorted fixed counts with it on, and no
// less than the policy free to switch.
TEST(BudgetSpecial, PolicyIsTheLeastExpectedGoldWithTheMaterialOn) {
    std::mt19937 pick(20270104);
    for (int level : {6, 8, 11, 13, 15})
        for (int gear : {kWeapon, kArmour}) {
            SCOPED_TRACE(testing::Message() << "+" << level << " gear " << gear);
            RangeRequest range;
            range.first.gearSelection = gear;
            range.first.state = FreshLevelState(level, true);
            range.first.prices = MarketPrices();
            range.toLevel = level + 1;
            range.special = true;
            const auto gold = [&](const MaterialChoice& choice) {
                RangeRequest played = range;
                played.first.choice = choice;
                return AnalyseRange(played).levels.front();
            };
            const LevelOdds best = gold({SolarPlan::Best, {}});
            EXPECT_TRUE(best.special);
            range.special = false;
            EXPECT_LE(gold({SolarPlan::Best, {}}).expectedGold, best.expectedGold + 1e-9);
            range.special = true;
            const SolarCounts most = SolarMaxima(level);
            std::vector<MaterialChoice> others = {{SolarPlan::None, {}}, {SolarPlan::Max, {}}};
            for (int sample = 0; sample < 6; ++sample)
                others.push_back({SolarPlan::Fixed,
                                  {std::uniform_int_distribution<int>(0, most.grace)(pick),
                                   std::uniform_int_distribution<int>(0, most.blessing)(pick),
                                   std::uniform_int_distribution<int>(0, most.protection)(pick)}});
            for (const MaterialChoice& other : others)
                EXPECT_LE(best.expectedGold, gold(other).expectedGold + 1e-9);
        }
}

}  // namespace
}  // namespace reinforce::analysis
