// The vector kernels give their scalar forms' bits at every vector width this
// processor runs, on lengths that no width divides.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "KernelCases.h"
#include "reinforce/kernels/Convolve.h"
#include "reinforce/kernels/SameChance.h"

using reinforce::analysis::ChoiceRun;
using reinforce::analysis::ChooseMove;
using reinforce::analysis::ChooseMoveScalar;
using reinforce::analysis::Convolve;
using reinforce::analysis::ConvolveScalar;
using reinforce::analysis::kSameChance;
using reinforce::analysis::MaxOfMoves;
using reinforce::analysis::MaxOfMovesScalar;
using reinforce::analysis::MoveOverRun;
using reinforce::analysis::SameChance;

namespace {

// The kernels dispatch to each vector width compiled in that this processor
// has, in turn, and to the widest again once done.
class EachVectorWidth {
public:
    EachVectorWidth() : m_targets(hwy::SupportedAndGeneratedTargets()) {}
    ~EachVectorWidth() { hwy::SetSupportedTargetsForTest(0); }
    EachVectorWidth(const EachVectorWidth&) = delete;
    EachVectorWidth& operator=(const EachVectorWidth&) = delete;

    template <class Check>
    void Run(Check check) const {
        for (const std::int64_t target : m_targets) {
            hwy::SetSupportedTargetsForTest(target);
            SCOPED_TRACE(hwy::TargetName(target));
            check();
        }
    }

private:
    std::vector<std::int64_t> m_targets;
};

TEST(SameBits, ConvolveOnRaggedLengths) {
    const EachVectorWidth widths;
    Values values(1);
    for (const std::size_t n : kRaggedLengths) {
        const std::vector<double> sum = values.Run(n);
        // Offset 5 twice: its shares are added in turn.
        std::vector<std::pair<std::size_t, double>> outcomes;
        for (const std::size_t offset : {0, 1, 5, 5, 2, 17})
            outcomes.emplace_back(offset, values.Next());
        const std::vector<double> want = ConvolveScalar(sum, outcomes);
        widths.Run([&] { EXPECT_EQ(FirstDifference(Convolve(sum, outcomes), want), "") << n; });
    }
}

TEST(SameBits, MaxOfMovesOnRaggedLengthsRoundingEitherWay) {
    const EachVectorWidth widths;
    Values values(2);
    for (const std::size_t n : kRaggedLengths) {
        MovesCase moves(values, n, 3);
        for (const int direction : kFigureRoundings) {
            const RoundingToward rounding(direction);
            for (const auto& [from, most] :
                 {std::pair<std::size_t, std::size_t>{0, n}, {16, 16}, {5, n}}) {
                const std::vector<float> want = moves.Weighed(MaxOfMovesScalar, from, most);
                widths.Run([&] {
                    EXPECT_EQ(FirstDifference(moves.Weighed(MaxOfMoves, from, most), want), "")
                        << n << " states from " << from << ", rounding " << direction;
                });
            }
        }
    }
}

TEST(SameBits, ChooseMoveOnRaggedLengthsWithTies) {
    const EachVectorWidth widths;
    Values values(3);
    for (const std::size_t n : kRaggedLengths)
        for (const bool flatFailure : {false, true})
            for (const bool flatFailureGold : {false, true})
                for (const bool weighGold : {false, true}) {
                    const ChoiceCase choice(values, n, flatFailure, flatFailureGold, weighGold);
                    const std::vector<double> want = choice.Chosen(ChooseMoveScalar);
                    widths.Run([&] {
                        EXPECT_EQ(FirstDifference(choice.Chosen(ChooseMove), want), "")
                            << n << " steps, flat failure " << flatFailure << ", flat gold "
                            << flatFailureGold << ", gold weighed " << weighGold;
                    });
                }
}

// Chances apart by the share of the larger to the bit, and by an ulp more,
// either the higher: the lanes draw the line between a tie, settled by the
// gold, and a better chance where SameChance does.
TEST(SameBits, ChooseMoveDrawsTheTieWhereSameChanceDoes) {
    std::vector<double> success, chance, gold;
    for (int ulps = 45; ulps <= 90; ++ulps) {
        const double apart = std::ldexp(ulps, -53);
        const double high = apart / kSameChance;
        if (kSameChance * high != apart) continue;
        const double low = high - apart;
        ASSERT_TRUE(SameChance(low, high));
        for (const double below : {low, std::nextafter(low, 0.0)}) {
            success.insert(success.end(), {below, high});
            chance.insert(chance.end(), {high, below});
            gold.insert(gold.end(), {2.0, 0.5});  // what the move spends, 1, is less; more
        }
        ASSERT_FALSE(SameChance(std::nextafter(low, 0.0), high));
    }
    ASSERT_GE(success.size(), 16u);
    const std::vector<double> successGold(success.size(), 1.0);
    const MoveOverRun run{1.0, 0.0, 0.0, success.data(), successGold.data()};
    const auto chosen = [&](auto kernel) {
        std::vector<double> best = chance, taken(success.size(), 7.0), spent = gold;
        kernel(ChoiceRun{best.data(), taken.data(), spent.data()}, best.size(), 3.0, run);
        return taken;
    };
    const std::vector<double> want = chosen(ChooseMoveScalar);
    for (std::size_t j = 0; j < want.size(); ++j)
        EXPECT_EQ(want[j] == 3.0,
                  SameChance(success[j], chance[j]) ? 1.0 < gold[j] : success[j] > chance[j])
            << j;
    const EachVectorWidth widths;
    widths.Run([&] { EXPECT_EQ(FirstDifference(chosen(ChooseMove), want), ""); });
}

}  // namespace
