#include <gtest/gtest.h>

#include <stdexcept>

#include "BudgetBruteForce.h"
#include "BudgetFixtures.h"
#include "reinforce/budget/BudgetOdds.h"
#include "reinforce/budget/MaxChancePlan.h"
#include "reinforce/kernels/SameChance.h"
#include "reinforce/odds/RangeOdds.h"
#include "reinforce/odds/SolarFrontier.h"

namespace reinforce::analysis {
namespace {

struct SmallCase {
    const char* name;
    BudgetRequest request;
};

// Up to a few attempts' gold from +6 to +9, one level and two, both gear,
// with and without the special material, and near full energy.
std::vector<SmallCase> SmallCases() {
    BudgetRequest armour = Budget(FreshLevelState(7, true), 8, MarketPrices(), kArmour);
    BudgetRequest nearFull = Budget(Midway(8, 5, 8800), 9);
    BudgetRequest twoLevels = Budget(FreshLevelState(6, false), 8);
    BudgetRequest twoArmour = Budget(Midway(8, 1, 1395, true), 10, MarketPrices(), kArmour);
    BudgetRequest roundGold = Budget(FreshLevelState(9, false), 10, RoundPrices());
    return {{"+6 weapon", Budget(FreshLevelState(6, false), 7)},
            {"+7 armour, special on", armour},
            {"+8 near full energy", nearFull},
            {"+9 prices in tens", roundGold},
            {"+6 to +8", twoLevels},
            {"+8 to +10 armour, special on, midway", twoArmour}};
}

// The first attempt's cost with nothing bought, as the page would charge it now.
int64_t PlainCost(const BudgetRequest& request) {
    return AttemptCost(request.range.first.gearSelection, request.range.first.state.level,
                       request.range.first.prices, {}, request.range.first.state.special);
}

TEST(MaxChancePlan, MatchesABruteForceSearchWithWholeGold) {
    for (const SmallCase& c : SmallCases()) {
        SCOPED_TRACE(c.name);
        const int64_t plain = PlainCost(c.request);
        BudgetRequest request = c.request;
        request.maxBudget = 3 * plain - 1;  // two attempts at most, whatever they buy
        request.goldGrid = 1;
        const MaxChancePlan plan(request);
        ASSERT_TRUE(plan.Exact());
        request.goldGrid = 0;
        const MaxChancePlan picked(request);  // the grid it picks itself
        BruteForce brute(c.request);
        for (int64_t budget : {int64_t{0}, plain - 1, plain, plain + 137, plain + 420,
                               2 * plain - 1, 2 * plain + 300, 3 * plain - 1}) {
            SCOPED_TRACE(budget);
            const double exact = brute.Chance(budget);
            const ChanceBound chance = plan.Chance(budget);
            EXPECT_NEAR(chance.low, exact, 1e-12);
            EXPECT_EQ(chance.low, chance.high);
            const ChanceBound bound = picked.Chance(budget);
            EXPECT_LE(bound.low, exact + 1e-12);
            EXPECT_GE(bound.high, exact - 1e-12);
            if (picked.Exact()) {
                EXPECT_NEAR(bound.low, exact, 1e-12);
            }
        }
    }
}

// Each level on a grid of its own, the next level read across grids: a coarse
// grid before a fine one and after it, and widths that divide every cost of
// their level and the width after them, which are exact.
TEST(MaxChancePlan, ChainsLevelsSolvedOnGridsOfTheirOwn) {
    const struct {
        const char* name;
        BudgetRequest request;
        std::vector<int64_t> widths;
        bool exact;
    } cases[] = {
        {"coarse before fine", Budget(FreshLevelState(6, false), 8), {700, 3}, false},
        {"fine before coarse", Budget(FreshLevelState(6, false), 8), {1, 900}, false},
        {"nested, dividing every cost", Budget(FreshLevelState(8, false), 10), {2, 10}, true},
        {"not nested", Budget(FreshLevelState(8, false), 10), {10, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetRequest request = c.request;
        const int64_t plain = PlainCost(request);
        const int64_t levels = request.range.toLevel - request.range.first.state.level;
        request.maxBudget = levels * plain + 3000;  // one attempt more at most
        MaxChancePlan plan(request, c.widths);
        EXPECT_EQ(plan.GridWidths(), c.widths);
        EXPECT_EQ(plan.Exact(), c.exact);
        BruteForce brute(c.request);
        std::vector<int64_t> budgets;
        // Each one also at the top of its step of the first grid, where the
        // real gold left for the next level lies furthest above its step's.
        for (int64_t budget : {levels * plain - 1, levels * plain + 777, levels * plain + 1999})
            budgets.insert(budgets.end(),
                           {budget, (budget / c.widths.front() + 1) * c.widths.front() - 1});
        for (int64_t budget : budgets) {
            SCOPED_TRACE(budget);
            const double exact = brute.Chance(budget);
            const ChanceBound chance = plan.FirstStep(budget).chance;
            EXPECT_LE(chance.low, exact + 1e-12);
            EXPECT_GE(chance.high, exact - 1e-12);
            if (c.exact) {
                EXPECT_NEAR(chance.low, exact, 1e-12);
                EXPECT_EQ(chance.low, chance.high);
            }
        }
        // The later level alone on its own grid.
        BudgetRequest later = request;
        later.range.first.state = FreshLevelState(request.range.first.state.level + 1, false);
        const MaxChancePlan laterPlan(later, {c.widths.back()});
        BruteForce fromLater(later);
        for (int64_t gold : {plain - 1, plain, 2 * plain + 301, levels * plain}) {
            SCOPED_TRACE(gold);
            const double exact = fromLater.Chance(gold);
            const ChanceBound chance = laterPlan.FirstStep(gold).chance;
            EXPECT_LE(chance.low, exact + 1e-12);
            EXPECT_GE(chance.high, exact - 1e-12);
        }
    }
}

TEST(MaxChancePlan, ExactWhereTheGridDividesEveryCost) {
    BudgetRequest tens = Budget(FreshLevelState(9, false), 10, RoundPrices());
    tens.goldGrid = 10;
    const MaxChancePlan exact(tens);
    EXPECT_TRUE(exact.Exact());
    tens.goldGrid = 7;
    const MaxChancePlan sevens(tens);
    EXPECT_FALSE(sevens.Exact());
    // Its own pick is exact where that is cheap enough: +6 costs are even.
    const MaxChancePlan six(Budget(FreshLevelState(6, false), 7));
    EXPECT_TRUE(six.Exact());
    EXPECT_EQ(six.GridWidth(), 2);
    for (int64_t budget = 0; budget <= exact.SureBudget(); budget += 1111) {
        const ChanceBound chance = exact.Chance(budget);
        const ChanceBound bound = sevens.Chance(budget);
        EXPECT_EQ(chance.low, chance.high);
        EXPECT_LE(bound.low, chance.low + 1e-12) << budget;
        EXPECT_GE(bound.high, chance.low - 1e-12) << budget;
    }
}

// The grid plan's own chance (the low figure) where the grid is exact, else the
// high figure, against every fixed plan and the least-expected-gold policy; and
// the max chance and the answer, which take whichever is surely better, in
// every case.
TEST(MaxChancePlan, NeverWorseThanAFixedPlanOrTheLeastExpectedGoldPolicy) {
    BudgetRequest fixed = Budget(FreshLevelState(7, false), 9, RoundPrices());
    fixed.range.first.choice = {SolarPlan::Fixed, {6, 2, 1}};
    fixed.range.special = true;
    BudgetRequest midway = Budget(Midway(15, 3, 3600, true), 16, MarketPrices(), kArmour);
    midway.range.first.choice = {SolarPlan::Fixed, {10, 5, 2}};
    const BudgetRequest cases[] = {Budget(FreshLevelState(6, false), 7), fixed, midway,
                                   Budget(FreshLevelState(20, false), 21)};
    for (const BudgetRequest& request : cases) {
        SCOPED_TRACE("+" + std::to_string(request.range.first.state.level));
        const MaxChancePlan plan(request);
        for (int step = 0; step <= 20; ++step) {
            const int64_t budget = plan.SureBudget() * step / 20;
            const ChanceBound grid = plan.FirstStep(budget).chance;
            const ChanceBound chance = plan.Chance(budget);
            const BudgetAnswer answer = AnswerBudget(plan, budget);
            for (const PlanChance& other : answer.plans) {
                EXPECT_GE((plan.Exact() ? grid.low : grid.high) + 1e-12, other.chance.high)
                    << budget;
                EXPECT_GE(answer.maxChance.chance.low, other.chance.low) << budget;
                EXPECT_GE(chance.low, other.chance.low) << budget;
            }
            EXPECT_EQ(chance, answer.maxChance.chance) << budget;
            // Where the policy is certain, the answer is the policy, which spends least;
            // elsewhere on an exact grid a fixed plan can only tie the grid's,
            // its chance summed another way.
            if (plan.Exact() && answer.maxChance.chance.low < 1.0 && answer.maxChance.fixedPlan) {
                EXPECT_TRUE(SameChance(answer.maxChance.chance.low, grid.low)) << budget;
            }
        }
    }
}

TEST(MaxChancePlan, RisesWithTheBudgetToCertaintyAtTheWorstPathsCost) {
    const BudgetRequest cases[] = {
        Budget(FreshLevelState(6, false), 7),
        Budget(FreshLevelState(9, false), 10, RoundPrices()),
        Budget(FreshLevelState(12, false), 14, MarketPrices(), kArmour),
        Budget(FreshLevelState(23, false), 24),
    };
    for (const BudgetRequest& request : cases) {
        SCOPED_TRACE("+" + std::to_string(request.range.first.state.level));
        const MaxChancePlan plan(request);
        std::vector<int64_t> budgets;
        for (int step = 0; step <= 200; ++step) budgets.push_back(plan.SureBudget() * step / 200);
        ChanceBound last;
        for (const ChanceBound& chance : plan.Curve(budgets)) {
            EXPECT_GE(chance.low, last.low);
            EXPECT_GE(chance.high, last.high);
            EXPECT_LE(chance.low, chance.high);
            last = chance;
        }
        EXPECT_EQ(plan.Chance(plan.SureBudget()).low, 1.0);
        // Nothing short of one plain attempt at each level, whatever the grid allows.
        int64_t least = 0;
        for (int level = request.range.first.state.level; level < request.range.toLevel; ++level)
            least += AttemptCost(request.range.first.gearSelection, level,
                                 request.range.first.prices, {}, false);
        EXPECT_EQ(plan.Chance(least - 1), ChanceBound{});
        EXPECT_GT(plan.Chance(least).high, 0.0);
        if (plan.Exact()) {
            EXPECT_LT(plan.Chance(plan.SureBudget() - 1).high, 1.0);
        }
        // Never more than the plan that buys nothing until the energy is full.
        const RangeOdds none = AnalyseRange(FixedPlanRange(request, {SolarPlan::None, {}}));
        int64_t worst = 0;
        for (const LevelOdds& level : none.levels) worst += level.attempts.back().goldSpent;
        EXPECT_LE(plan.SureBudget(), worst + plan.GridWidth() * 300);
        if (plan.Exact()) {
            EXPECT_LE(plan.SureBudget(), worst);
        }
    }
    // +6 with the cheapest counts that reach the solar cap is certain at once.
    const MaxChancePlan six(Budget(FreshLevelState(6, false), 7));
    const SolarOption capped = SolarFrontier(6, MarketPrices()).back();
    EXPECT_EQ(capped.bonus, 4000);
    EXPECT_EQ(six.SureBudget(), AttemptCost(kWeapon, 6, MarketPrices(), capped.counts, false));
}

TEST(MaxChancePlan, FirstStepAndExpectedGold) {
    const MaxChancePlan plan(Budget(FreshLevelState(6, false), 7));
    const int64_t plain = AttemptCost(kWeapon, 6, MarketPrices(), {}, false);
    const PlanStep broke = plan.FirstStep(plain - 1);
    EXPECT_FALSE(broke.attempt);
    EXPECT_EQ(broke.chance, (ChanceBound{0.0, 0.0}));
    EXPECT_EQ(plan.ExpectedGold(plain - 1), 0.0);
    // One attempt's gold: no solar material, a 60 % chance and nothing more.
    const PlanStep one = plan.FirstStep(plain);
    EXPECT_TRUE(one.attempt);
    EXPECT_EQ(one.counts, SolarCounts{});
    EXPECT_NEAR(one.chance.low, 0.6, 1e-15);
    EXPECT_EQ(plan.ExpectedGold(plain), static_cast<double>(plain));
    // Enough for the most: certain in one attempt.
    const PlanStep sure = plan.FirstStep(plan.SureBudget());
    EXPECT_EQ(sure.counts, SolarFrontier(6, MarketPrices()).back().counts);
    EXPECT_EQ(plan.ExpectedGold(plan.SureBudget()), static_cast<double>(plan.SureBudget()));

    // Cheap special material is taken from the start.
    Prices cheap = MarketPrices();
    cheap.metallurgy = 1;
    const MaxChancePlan special(Budget(FreshLevelState(11, false), 12, cheap));
    EXPECT_TRUE(special.FirstStep(special.SureBudget() / 2).special);
}

TEST(MaxChancePlan, RefusesWhatThePageCannotAsk) {
    BudgetRequest below = Budget(FreshLevelState(12, false), 12);
    BudgetRequest above = Budget(FreshLevelState(12, false), 26);
    BudgetRequest energy = Budget(FreshLevelState(12, false), 13);
    energy.range.first.state.artisanEnergy = 10001;
    BudgetRequest price = Budget(FreshLevelState(12, false), 13);
    price.range.first.prices.oreha = -1;
    BudgetRequest counts = Budget(FreshLevelState(15, false), 18);
    counts.range.first.choice = {SolarPlan::Fixed, {30, 0, 0}};  // +15 allows 24 graces
    BudgetRequest grid = Budget(FreshLevelState(12, false), 13);
    grid.goldGrid = -5;
    BudgetRequest cap = Budget(FreshLevelState(12, false), 13);
    cap.maxBudget = -1;
    using Check = BudgetRefusal::Check;
    const std::pair<BudgetRequest, Check> cases[] = {
        {below, Check::Target},        {above, Check::Target}, {energy, Check::Level},
        {price, Check::NegativePrice}, {counts, Check::Level}, {grid, Check::NegativeGrid},
        {cap, Check::NegativeBudget}};
    for (const auto& [bad, check] : cases) {
        const std::optional<BudgetRefusal> refusal = RefuseBudgetRequest(bad);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->check, check);
        EXPECT_THROW(MaxChancePlan{bad}, BudgetRefused);
    }
    EXPECT_EQ(RefuseBudgetRequest(Budget(FreshLevelState(24, false), 25)), std::nullopt);

    BudgetRequest small = Budget(FreshLevelState(6, false), 7);
    small.maxBudget = 5000;
    MaxChancePlan plan(small);
    EXPECT_THROW(plan.Chance(-1), std::invalid_argument);
    EXPECT_THROW(plan.Chance(5001), std::invalid_argument);
    EXPECT_NO_THROW(plan.Chance(5000));
    // A grid for each level, none below one gold.
    EXPECT_THROW((MaxChancePlan{small, {1, 1}}), std::invalid_argument);
    EXPECT_THROW((MaxChancePlan{small, {0}}), std::invalid_argument);
}

// Budgets far below the first level's cost over several levels; attempts that
// cost a trillion gold where the solar materials cost one, on a fine grid whose
// steps lie far from 0; prices and a budget near the 64-bit limit. Each is
// answered within the bounds of a chance, neither reading beyond what the
// next level solved nor holding gold from 0.
TEST(MaxChancePlan, AnswersBudgetsAtTheEdges) {
    BudgetRequest tiny = Budget(FreshLevelState(6, false), 10);
    tiny.maxBudget = 500;
    Prices dearAttempts = MarketPrices();
    dearAttempts.oreha = 1'000'000'000'000;
    dearAttempts.grace = 1;
    dearAttempts.blessing = 2;
    dearAttempts.protection = 3;
    BudgetRequest dear = Budget(FreshLevelState(6, false), 7, dearAttempts);
    dear.maxBudget = 7'000'000'000'000;
    Prices nearLimit = MarketPrices();
    nearLimit.oreha = 300'000'000'000'000'000;
    nearLimit.grace = nearLimit.blessing = nearLimit.protection = 1'000'000'000'000'000'000;
    nearLimit.metallurgy = 2'000'000'000'000'000'000;
    BudgetRequest huge = Budget(FreshLevelState(6, false), 7, nearLimit);
    huge.maxBudget = 9'000'000'000'000'000'000;
    for (const BudgetRequest& request : {tiny, dear, huge}) {
        const MaxChancePlan plan(request);
        const ChanceBound chance = plan.Chance(*request.maxBudget);
        EXPECT_LE(0.0, chance.low);
        EXPECT_LE(chance.low, chance.high);
        EXPECT_LE(chance.high, 1.0);
    }
    EXPECT_EQ(MaxChancePlan(tiny).Chance(500), (ChanceBound{0.0, 0.0}));
    // The largest budget there is, on market prices: certain, and the same plan
    // as one solved for every budget.
    for (int level : {7, 15}) {
        SCOPED_TRACE(level);
        BudgetRequest all = Budget(FreshLevelState(level, false), level + 1);
        all.maxBudget = kInt64Max;
        const MaxChancePlan plan(all);
        const MaxChancePlan unbounded(Budget(FreshLevelState(level, false), level + 1));
        EXPECT_EQ(plan.Chance(kInt64Max), (ChanceBound{1.0, 1.0}));
        EXPECT_EQ(plan.GridWidths(), unbounded.GridWidths());
        EXPECT_EQ(plan.SureBudget(), unbounded.SureBudget());
    }
}

}  // namespace
}  // namespace reinforce::analysis
