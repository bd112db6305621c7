// The dense figures against the solve that weighs each reached state on its
// own (BudgetLevel), in both roundings, and with a thread lent to the sweep
// against without; their kernel against a plain loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BudgetFixtures.h"
#include "LentThread.h"
#include "reinforce/ReinforceRules.h"
#include "reinforce/budget/BudgetLevel.h"
#include "reinforce/budget/DenseFigure.h"
#include "reinforce/kernels/MaxOfMoves.h"
#include "reinforce/kernels/SpareHands.h"
#include "reinforce/odds/LevelOdds.h"
#include "reinforce/odds/SolarFrontier.h"

using namespace reinforce;
using namespace reinforce::analysis;

namespace {

constexpr int64_t kUnlimited = INT64_MAX;
// How far a figure summed in single precision, rounded toward one side over
// hundreds of attempts, may lie from the same sum in double.
constexpr double kSingleClose = 2e-5;

LevelState FullEnergy(int level) {
    LevelState state = FreshLevelState(level, false);
    state.artisanEnergy = kFullScale;
    return state;
}

// The chance of making `first` with h steps left at the layout's start, then
// following the sparse solve's plan.
double ChanceThrough(const BudgetLayout& layout, const BudgetLevel& sparse,
                     const Outlook& following, const SolarCounts& first, int64_t h) {
    const LevelState& start = layout.Start();
    if (layout.Rows().empty())
        return following.ChanceAt(h - layout.Grid().Steps(layout.FullGold()));
    for (const BudgetLayout::Move& move : layout.Rows().front().moves) {
        if (!(move.counts == first)) continue;
        const int64_t after = h - move.steps;
        double chance = move.success * following.ChanceAt(after);
        if (move.chance < kFullScale)
            chance +=
                move.failure * sparse
                                   .At(BaseRateAfterFailure(start.baseRate, start.level),
                                       EnergyAfterFailure(start.artisanEnergy, move.chance), after)
                                   ->chance;
        return chance;
    }
    ADD_FAILURE() << "no such attempt";
    return 0.0;
}

// The figure solved with threads lent to its sweep, each rounding as the
// sweep's own.
Outlook SharedFigure(const BudgetLayout& layout, const Outlook& following, int lent) {
    SpareHands hands;
    const LentThreads threads(hands, lent);
    return SolveDenseFigure(layout, following, false, nullptr, &hands).outlook;
}

TEST(DenseFigure, GivesTheSparseSolvesFiguresAndAFirstAttemptReachingThem) {
    const struct {
        const char* name;
        int gear;
        LevelState start;
        Prices prices;
        int64_t width;
        int64_t top;          // steps held
        bool followingLevel;  // the next level's high figure follows, else the target
    } cases[] = {
        {"+23", kWeapon, FreshLevelState(23, false), MarketPrices(), 402, 876, false},
        {"+22 then +23", kWeapon, FreshLevelState(22, false), MarketPrices(), 800, 1001, true},
        {"+15 midway, special", kWeapon, Midway(15, 2, 2500, true), MarketPrices(), 50, 1203,
         false},
        {"+17 dense prices", kWeapon, FreshLevelState(17, false), DensePrices(), 20, 2501, true},
        {"+12 armour", kArmour, FreshLevelState(12, false), MarketPrices(), 30, 1501, true},
        {"+19 free solar", kWeapon, FreshLevelState(19, false), FreeSolarPrices(), 300, 1001, true},
        {"+21 dear solar", kWeapon, FreshLevelState(21, false), DearSolarPrices(), 250, 1601,
         false},
        {"+9 every budget", kWeapon, FreshLevelState(9, false), MarketPrices(), 40, kUnlimited,
         true},
        // Certainty spans many turns of the ring of steps.
        {"+10 every budget, fine", kWeapon, FreshLevelState(10, false), MarketPrices(), 3,
         kUnlimited, false},
        {"+7 at full energy", kWeapon, FullEnergy(7), MarketPrices(), 25, 400, true},
        {"+20 short of one attempt", kWeapon, FreshLevelState(20, false), MarketPrices(), 500, 3,
         false},
    };
    for (const auto& c : cases)
        for (const bool roundUp : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (roundUp ? ", rounded up" : ", rounded down"));
            const GoldGrid grid{c.width, roundUp};
            const int level = c.start.level;
            const Outlook following =
                c.followingLevel ? BudgetLevel(c.gear, FreshLevelState(level + 1, false), c.prices,
                                               grid, TargetReached(), c.top, kMaxBudgetSteps)
                                       .StartOutlook()
                                 : TargetReached();
            const BudgetLayout layout(c.gear, c.start, c.prices, SolarFrontier(level, c.prices),
                                      grid, following, c.top);
            const BudgetLevel sparseLevel(c.gear, c.start, c.prices, grid, following, c.top,
                                          kMaxBudgetSteps);
            const Outlook sparse = sparseLevel.StartOutlook();
            const Outlook dense = SolveDenseFigure(layout, following).outlook;
            for (const int lent : {1, 3})
                EXPECT_EQ(SharedFigure(layout, following, lent).chance, dense.chance)
                    << lent << " threads lent";
            EXPECT_EQ(dense.first, sparse.first);
            EXPECT_EQ(dense.sure, sparse.sure);
            ASSERT_EQ(dense.chance.size(),
                      std::min<std::size_t>(sparse.chance.size(),
                                            static_cast<std::size_t>(sparse.sure - sparse.first)));
            EXPECT_EQ(dense.gold, std::vector<double>(dense.chance.size(), 0.0));
            // Single precision rounded toward its side: never across the
            // sparse solve's figure (which, rounded up, may give up a tie's
            // last bits for less gold), and close to it.
            for (std::size_t h = 0; h < dense.chance.size(); ++h) {
                const double over = roundUp ? sparse.chance[h] - dense.chance[h]
                                            : dense.chance[h] - sparse.chance[h];
                ASSERT_GE(over, -1e-13) << "step " << sparse.first + h;
                ASSERT_LE(over, kSingleClose) << "step " << sparse.first + h;
            }
            // Midway through the chances and, where the layout holds it, past certainty.
            for (const int64_t at : {dense.first + static_cast<int64_t>(dense.chance.size()) / 2,
                                     std::min(dense.sure, c.top - 1)}) {
                const int64_t held = dense.first + static_cast<int64_t>(dense.chance.size());
                if (at < dense.first || (at >= held && at < dense.sure)) continue;
                SCOPED_TRACE(at);
                const std::optional<SolarCounts> first =
                    SolveDenseFigure(layout, following, true).FirstAt(at);
                ASSERT_TRUE(first);
                EXPECT_NEAR(ChanceThrough(layout, sparseLevel, following, *first, at),
                            dense.ChanceAt(at), kSingleClose);
            }
        }
}

// Figures swept side by side, as a level's ways are: each the same to the
// bit, first attempts too, as swept alone, with threads lent or none; one
// from full energy among them, which has no sweep.
TEST(DenseFigure, FiguresSweptTogetherAreEachAsSweptAlone) {
    const GoldGrid grid{40, true};
    const Outlook following = BudgetLevel(kWeapon, FreshLevelState(10, false), MarketPrices(), grid,
                                          TargetReached(), 3001, kMaxBudgetSteps)
                                  .StartOutlook();
    const auto layoutFrom = [&](const LevelState& start) {
        return BudgetLayout(kWeapon, start, MarketPrices(), SolarFrontier(9, MarketPrices()), grid,
                            following, 3001);
    };
    const BudgetLayout fresh = layoutFrom(FreshLevelState(9, false));
    const BudgetLayout special = layoutFrom(FreshLevelState(9, true));
    const BudgetLayout full = layoutFrom(FullEnergy(9));
    const std::vector<DenseQuestion> questions = {
        {fresh, following, true}, {full, following, false}, {special, following, true}};
    for (const int lent : {0, 3}) {
        SCOPED_TRACE(std::to_string(lent) + " threads lent");
        SpareHands hands;
        const LentThreads threads(hands, lent);
        const std::vector<DenseFigure> together = SolveDenseFigures(questions, nullptr, &hands);
        ASSERT_EQ(together.size(), questions.size());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const DenseFigure alone =
                SolveDenseFigure(questions[i].layout, following, questions[i].firsts);
            EXPECT_EQ(together[i].outlook.chance, alone.outlook.chance) << "figure " << i;
            EXPECT_EQ(together[i].first, alone.first) << "figure " << i;
            EXPECT_EQ(together[i].sureFirst, alone.sureFirst) << "figure " << i;
        }
    }
}

// Levels solved as a chain, each following the one after it as that is
// solved, on grids of their own or the same, in either rounding: every
// figure the same to the bit, first attempts too, as the levels solved one
// after another, their best ways read on each other's grids; and each
// layout laid out from the band alone, known before what it reads is solved.
TEST(DenseFigure, LevelsSweptAsAChainAreEachAsSweptInTurn) {
    const int levels[] = {12, 11, 10};
    const struct {
        const char* name;
        bool roundUp;
        std::vector<int64_t> widths;  // by level, as above
    } cases[] = {
        {"low, grids of their own", true, {35, 40, 25}},
        {"high, grids of their own", false, {35, 40, 25}},
        {"low, one grid", true, {30, 30, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each level holds the gold the one before it reads, the last 3001 steps.
        std::vector<int64_t> tops(3, 3001);
        for (std::size_t i = 2; i-- > 0;)
            tops[i] = GoldGrid{c.widths[i], true}.Steps(tops[i + 1] * c.widths[i + 1]);
        std::vector<std::unique_ptr<BudgetLayout>> layouts;
        std::vector<std::vector<DenseQuestion>> chain;
        std::vector<std::vector<DenseFigure>> inTurn;
        Outlook fresh = TargetReached();
        // What the questions read, held as long as they are.
        std::deque<Outlook> followings;
        std::deque<Outlook> bands;
        for (std::size_t i = 0; i < 3; ++i) {
            const GoldGrid grid{c.widths[i], c.roundUp};
            const Outlook& following = followings.emplace_back(
                i == 0 ? fresh : Regrid(fresh, c.widths[i - 1], grid, tops[i]));
            std::vector<DenseQuestion> ways;
            std::vector<DenseQuestion> chained;
            std::vector<Outlook> outlooks;
            std::vector<const Outlook*> figureBands;
            for (const bool special : {false, true}) {
                const LevelState start = FreshLevelState(levels[i], special);
                layouts.push_back(std::make_unique<BudgetLayout>(
                    kWeapon, start, MarketPrices(), SolarFrontier(levels[i], MarketPrices()), grid,
                    following, tops[i],
                    FigureEnergyStep(kWeapon, start, MarketPrices(), grid.width)));
                ways.push_back({*layouts.back(), following, i == 2});
                chained.push_back({*layouts.back(), i == 0 ? following : bands.back(), i == 2});
            }
            inTurn.push_back(SolveDenseFigures(ways));
            for (const DenseFigure& figure : inTurn.back()) outlooks.push_back(figure.outlook);
            fresh = BestOf(outlooks, tops[i]);
            std::vector<Outlook> own;
            for (const DenseQuestion& way : ways) own.push_back(DenseFigureBand(way.layout));
            for (const Outlook& band : own) figureBands.push_back(&band);
            if (i < 2)
                bands.push_back(RegridBand(BestBand(figureBands), c.widths[i],
                                           GoldGrid{c.widths[i + 1], c.roundUp}));
            chain.push_back(std::move(chained));
        }
        for (const int lent : {0, 1, 3}) {
            SCOPED_TRACE(std::to_string(lent) + " threads lent");
            SpareHands hands;
            const LentThreads threads(hands, lent);
            const std::vector<std::vector<DenseFigure>> chained =
                SolveDenseChain(chain, nullptr, &hands);
            ASSERT_EQ(chained.size(), inTurn.size());
            for (std::size_t i = 0; i < chained.size(); ++i)
                for (std::size_t way = 0; way < chained[i].size(); ++way) {
                    EXPECT_EQ(chained[i][way].outlook.chance, inTurn[i][way].outlook.chance)
                        << "+" << levels[i] << " way " << way;
                    EXPECT_EQ(chained[i][way].first, inTurn[i][way].first);
                    EXPECT_EQ(chained[i][way].sureFirst, inTurn[i][way].sureFirst);
                }
        }
    }
}

// Energy counted in coarser steps, rounded the grid's way, moves each figure
// away from the one on every energy, toward the side it bounds; from a start
// between steps too. The state-by-state solve on the same steps agrees.
TEST(DenseFigure, OnEnergyStepsBoundsTheFigureOnEveryEnergy) {
    const struct {
        const char* name;
        LevelState start;
        Prices prices;
        int64_t width;
        int64_t top;
        int64_t energyStep;
        bool apart;  // whether the steps change a figure: full energy is within the gold held
    } cases[] = {
        {"+23", FreshLevelState(23, false), MarketPrices(), 402, 876, 10, false},
        {"+23 every budget", FreshLevelState(23, false), MarketPrices(), 2000, kUnlimited, 10,
         true},
        {"+15 midway, special", Midway(15, 2, 2501, true), MarketPrices(), 50, 1203, 40, true},
        {"+17 dense prices", FreshLevelState(17, false), DensePrices(), 20, 2501, 25, false},
        {"+9 every budget", FreshLevelState(9, false), MarketPrices(), 40, kUnlimited, 500, true},
        {"+21 dear solar, every budget", FreshLevelState(21, false), DearSolarPrices(), 2500,
         kUnlimited, 2, true},
        {"+13 free solar, every budget", FreshLevelState(13, false), FreeSolarPrices(), 300,
         kUnlimited, 500, true},
    };
    for (const auto& c : cases)
        for (const bool roundUp : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (roundUp ? ", rounded up" : ", rounded down"));
            const GoldGrid grid{c.width, roundUp};
            const int level = c.start.level;
            const Outlook exact = BudgetLevel(kWeapon, c.start, c.prices, grid, TargetReached(),
                                              c.top, kMaxBudgetSteps)
                                      .StartOutlook();
            const BudgetLayout layout(kWeapon, c.start, c.prices, SolarFrontier(level, c.prices),
                                      grid, TargetReached(), c.top, c.energyStep);
            const Outlook stepped = SolveDenseFigure(layout, TargetReached()).outlook;
            const Outlook sparse = BudgetLevel(kWeapon, c.start, c.prices, grid, TargetReached(),
                                               c.top, kMaxBudgetSteps, c.energyStep)
                                       .StartOutlook();
            EXPECT_EQ(sparse.first, stepped.first);
            EXPECT_EQ(sparse.sure, stepped.sure);
            bool apart = false;  // by more than single precision moves a figure
            for (int64_t h = std::min(exact.first, stepped.first);
                 h < std::min(c.top, std::max(exact.sure, stepped.sure)); ++h) {
                const double over = roundUp ? exact.ChanceAt(h) - stepped.ChanceAt(h)
                                            : stepped.ChanceAt(h) - exact.ChanceAt(h);
                ASSERT_GE(over, -1e-13) << "step " << h;
                ASSERT_NEAR(sparse.ChanceAt(h), stepped.ChanceAt(h), kSingleClose) << "step " << h;
                apart = apart || over > kSingleClose;
            }
            EXPECT_EQ(apart, c.apart);
        }
}

// Every move ends its reach somewhere else within and around the vectors of a
// block of states, which starts at `from` of its row, so that each lands
// wholly, partly and not at all in some of them; two steps of gold in one
// call, one weighing past the block and one short of its end.
TEST(DenseFigure, KernelWeighsEachMoveUpToItsReach) {
    for (const std::size_t from : {0u, 16u, 40u})
        for (const std::size_t n : {1u, 7u, 8u, 33u, 100u}) {
            SCOPED_TRACE(testing::Message() << "from " << from << ", n " << n);
            const std::size_t row = from + n;
            std::vector<DenseChance> landing(row + kMoveReadPadding);
            for (std::size_t i = 0; i < landing.size(); ++i)
                landing[i] = static_cast<DenseChance>((i * 37) % 101) / 101.0f;
            std::vector<MoveRead> moves[2];
            for (int step = 0; step < 2; ++step) {
                for (std::size_t k = 0; k < 6; ++k) {
                    MoveRead move;
                    move.landing = landing.data() + k + static_cast<std::size_t>(step);
                    move.add = 0.05f * static_cast<DenseChance>(k + 2 * step);
                    move.times = 0.9f - 0.1f * static_cast<DenseChance>(k);
                    move.reach = row - std::min(row, k * n / 5);  // falling
                    move.beyond = 0.15f * static_cast<DenseChance>(k);
                    moves[step].push_back(move);
                }
                for (std::size_t k = moves[step].size(); k-- > 0;)
                    moves[step][k].beyondOnward = std::max(
                        moves[step][k].beyond,
                        k + 1 < moves[step].size() ? moves[step][k + 1].beyondOnward : 0.0f);
            }
            const DenseChance floors[2] = {0.2f, 0.5f};
            // The first step's row holds more states than the block: only
            // the block's are written, the second's ends within it.
            std::vector<DenseChance> out[2] = {std::vector<DenseChance>(row + 24, -1.0f),
                                               std::vector<DenseChance>(row + 24, -1.0f)};
            const std::size_t ends[2] = {row + 8, from + n / 2};
            const MovesAt steps[2] = {
                {out[0].data(), ends[0], floors[0], moves[0].data(), moves[0].size()},
                {out[1].data(), ends[1], floors[1], moves[1].data(), moves[1].size()}};
            MaxOfMoves(from, n, steps, 2);
            for (int step = 0; step < 2; ++step) {
                const std::size_t end = std::min(row, ends[step]);
                for (std::size_t i = 0; i < out[step].size(); ++i) {
                    if (i < from || i >= end) {
                        EXPECT_EQ(out[step][i], -1.0f) << "step " << step << ", state " << i;
                        continue;
                    }
                    double best = floors[step];
                    for (const MoveRead& move : moves[step])
                        best = std::max(
                            best, i < move.reach
                                      ? double{move.add} + double{move.times} * move.landing[i]
                                      : double{move.beyond});
                    EXPECT_NEAR(out[step][i], best, 1e-7) << "step " << step << ", state " << i;
                }
            }
        }
}

}  // namespace
