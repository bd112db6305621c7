/*
 * Turns a solved budget curve into chart series: the page's setting, the least-expected-gold
 * policy and the maximum-chance plan, in that order. Lines follow the lower bounds, and an inexact
 * curve gives the last series a band up to its upper bounds.
 */
#include "ui/BudgetSeries.h"

#include <cstddef>
#include <cstdint>

#include "ui/AnalysisFormat.h"

using namespace reinforce::analysis;

namespace {

// The widths shrink in the order the series are added, so coinciding curves can still be told
// apart if later ones are painted over earlier ones.
constexpr double kSettingWidth = 5.0;
constexpr double kPolicyWidth = 3.0;
constexpr double kMaxChanceWidth = 2.0;

// Pairs the lists by index, so chances must hold at least one entry for each budget.
std::vector<QPointF> Points(const std::vector<int64_t>& budgets,
                            const std::vector<ChanceBound>& chances) {
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < budgets.size(); ++i)
        points.emplace_back(static_cast<double>(budgets[i]), chances[i].low);
    return points;
}

}  // namespace

std::vector<LineChart::Series> BudgetSeries(const BudgetCurve& curve, const MaterialChoice& setting,
                                            bool bExact) {
    std::vector<LineChart::Series> series;
    // Two passes fix the order whatever the order of curve.choices. A setting that is itself the
    // Best plan can match in both, giving the same curve under two names.
    for (const bool bPolicy : {false, true}) {
        for (std::size_t i = 0; i < curve.choices.size(); ++i) {
            const bool bWanted =
                bPolicy ? curve.choices[i].plan == SolarPlan::Best : curve.choices[i] == setting;
            if (!bWanted) continue;
            series.push_back({Utf8(bPolicy ? "기대 골드 최소 정책" : "현재 설정"),
                              bPolicy ? kBestColour : kCurrentColour,
                              Points(curve.budgets, curve.plans[i]),
                              {},
                              {},
                              true,
                              bPolicy ? kPolicyWidth : kSettingWidth});
            // Takes the first match only; a pass without a match adds no series.
            break;
        }
    }
    LineChart::Series maxChance{Utf8("최대 확률 계획"),
                                kMaxChanceColour,
                                Points(curve.budgets, curve.maxChance),
                                {},
                                {},
                                true,
                                kMaxChanceWidth,
                                Qt::DashLine};
    // The upper values run parallel to the points, one per budget. For an exact curve both they
    // and the band's name stay empty.
    if (!bExact) {
        for (const ChanceBound& chance : curve.maxChance) maxChance.upper.push_back(chance.high);
        maxChance.strBandName = Utf8("최대 확률 계획의 범위");
    }
    series.push_back(std::move(maxChance));
    return series;
}
