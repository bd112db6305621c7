// The figures' grids are chosen from their work as guessed between two
// widths laid out; the guess must hold at the widths chosen, on prices that
// make many attempts cost differently on a fine grid too.
#include <gtest/gtest.h>

#include <vector>

#include "BudgetFixtures.h"
#include "reinforce/budget/DenseFigure.h"
#include "reinforce/budget/LevelGrids.h"
#include "reinforce/odds/LevelOdds.h"

namespace reinforce::analysis {
namespace {

// A level reaching the target: laid out as its figure's solve lays it out.
double LaidOutWork(int level, const Prices& prices, int64_t width, int64_t budget) {
    const LevelState start = FreshLevelState(level, false);
    Outlook target;
    const BudgetLayout layout(kWeapon, start, prices, SolarFrontier(level, prices),
                              GoldGrid{width, false}, target, budget / width + 1,
                              FigureEnergyStep(kWeapon, start, prices, width));
    return WorthSolvingDensely(layout, kMaxBudgetSteps) ? DenseFigureWork(layout) : layout.Work();
}

TEST(LevelGrids, FiguresWorkAtTheChosenWidthIsTheWorkLaidOut) {
    const struct {
        const char* name;
        Prices prices;
    } priceSets[] = {
        {"market", MarketPrices()}, {"dense", DensePrices()}, {"dear solar", DearSolarPrices()}};
    for (const auto& set : priceSets)
        for (int level : {9, 12, 17, 22})
            for (int64_t budget : {20'000, 200'000}) {
                SCOPED_TRACE(testing::Message()
                             << set.name << " +" << level << " within " << budget);
                const LevelGrids grids(kWeapon, set.prices, {{FreshLevelState(level, false)}},
                                       budget, GridUse::Figure);
                double guessed = 0.0;
                const int64_t width = grids.Choose(&guessed).front();
                const double laidOut = LaidOutWork(level, set.prices, width, budget);
                EXPECT_GT(laidOut, 0.5 * guessed) << "width " << width;
                EXPECT_LT(laidOut, 2.0 * guessed) << "width " << width;
            }
}

}  // namespace
}  // namespace reinforce::analysis
