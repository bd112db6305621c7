// What the hooks hear of a set's answer: its share rising from 0 to 1, the
// plan search's evaluations included, and a cancel that ends it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FreshPiece.h"
#include "SetOracle.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/set/SetOdds.h"
#include "reinforce/set/ShadowPlan.h"

namespace reinforce::set {
namespace {

using namespace oracle;

// Two pieces with graces, stones and gold owned: a plan to search and a
// chance to sample.
SetRequest Owned(analysis::SolarPlan plan, int threads) {
    SetRequest request;
    request.pieces = {FreshPiece(kWeapon, 15, 18), FreshPiece(kArmour, 15, 18)};
    request.prices = MarketPrices();
    request.choice.plan = plan;
    At(request.stock.owned, Material::Grace) = 200;
    At(request.stock.owned, Material::DestructionStone) = 3000;
    request.stock.gold = 80000;
    request.threads = threads;
    return request;
}

// Every share told, in order.
struct Heard {
    std::vector<double> shares;
    SetHooks Hooks() {
        SetHooks hooks;
        hooks.progress = [this](double share) { shares.push_back(share); };
        return hooks;
    }
};

void ExpectRisesFromZeroToOne(const std::vector<double>& shares) {
    ASSERT_GE(shares.size(), 2u);
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_EQ(shares.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_TRUE(
        std::all_of(shares.begin(), shares.end(), [](double s) { return s >= 0.0 && s <= 1.0; }));
}

TEST(SetProgress, RisesFromZeroToOneWithThePlanSearchsShareInIt) {
    for (int threads : {1, 3}) {
        Heard whole;
        const SetAnswer answer =
            AnalyseSet(Owned(analysis::SolarPlan::Best, threads), whole.Hooks());
        ASSERT_TRUE(answer.plan.has_value());
        ASSERT_GT(answer.samples, 0);
        ExpectRisesFromZeroToOne(whole.shares);

        // The search alone tells its own share, step by step, up to 1.
        Heard search;
        ChooseShadowPlan(Owned(analysis::SolarPlan::Best, threads), search.Hooks(), threads);
        ASSERT_GE(search.shares.size(), 20u);
        EXPECT_TRUE(std::is_sorted(search.shares.begin(), search.shares.end()));
        EXPECT_GT(search.shares.front(), 0.0);
        EXPECT_LT(search.shares.front(), 0.1);
        EXPECT_EQ(search.shares.back(), 1.0);
        // Its steps are the whole's, below the sampling's part.
        const auto beforeSampling = std::count_if(whole.shares.begin(), whole.shares.end(),
                                                  [](double s) { return s > 0.0 && s < 0.9; });
        EXPECT_GE(beforeSampling, 20) << threads << " threads";
    }
    // Without a plan to search, the sampling has the whole.
    Heard sampled;
    AnalyseSet(Owned(analysis::SolarPlan::Max, 2), sampled.Hooks());
    ExpectRisesFromZeroToOne(sampled.shares);
    // With nothing owned, nothing is sampled: 0, then 1.
    SetRequest nothing = Owned(analysis::SolarPlan::Best, 2);
    nothing.stock.owned = {};
    Heard worked;
    AnalyseSet(nothing, worked.Hooks());
    EXPECT_EQ(worked.shares, (std::vector<double>{0.0, 1.0}));
}

TEST(SetProgress, ACancelEndsTheAnswerAtTheNextEvaluation) {
    // Cancelled once the share passes each point: in the plan search's part,
    // and in the sampling's.
    for (const double at : {0.0, 0.2, 0.6, 0.95}) {
        for (int threads : {1, 4}) {
            bool cancel = false;
            int heardAfter = 0;
            SetHooks hooks;
            hooks.progress = [&](double share) {
                if (cancel) ++heardAfter;
                if (share > at) cancel = true;
            };
            hooks.cancelled = [&cancel] { return cancel; };
            EXPECT_THROW(AnalyseSet(Owned(analysis::SolarPlan::Best, threads), hooks), SetCancelled)
                << at << " with " << threads << " threads";
            EXPECT_EQ(heardAfter, 0) << at << " with " << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace reinforce::set
