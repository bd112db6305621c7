#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "reinforce/ReinforceModel.h"
#include "reinforce/analysis/OddsTypes.h"

class CumulativeChart;
class QLabel;

// The reinforcement part of the analysis window: the exact odds of the level
// the page is at, from the state it is in, under the page's own setting of
// the solar materials and under the best policy. It reads the page's model
// and gear choice and never changes either. Its labels carry object names
// ("state", "current.expectedGold", "best.nextCounts", "message", ...) by
// which the window's tests find them.
class ReinforceAnalysisPanel : public QWidget {
public:
    // gearSelection reads the page's gear combo box: -1 none, 0 weapon, 1 armour.
    ReinforceAnalysisPanel(const ReinforceModel& model, std::function<int()> gearSelection,
                           QWidget* pParent = nullptr);

    // Recomputes from the page as it stands now.
    void Refresh();

    // The request the page's state and setting make: the odds shown in the
    // "current" column. Nothing where the page's state cannot be analysed.
    std::optional<reinforce::analysis::LevelRequest> CurrentRequest() const;

private:
    static constexpr std::size_t kFigureCount = 11;
    using FigureLabels = std::array<QLabel*, kFigureCount>;
    // Everything the best policy depends on; the page's solar setting is not part of it.
    using BestKey = std::array<int64_t, 15>;
    static BestKey KeyOf(const reinforce::analysis::LevelRequest& request);

    QString Refusal(int nGear) const;
    void ShowRefusal(const QString& strMessage);
    void ShowOdds(const reinforce::analysis::LevelOdds& odds, const FigureLabels& labels);
    const reinforce::analysis::LevelOdds& BestOdds(
        const reinforce::analysis::LevelRequest& request);

    const ReinforceModel* m_pModel;
    std::function<int()> m_gearSelection;
    QLabel* m_pState;
    QLabel* m_pSetting;
    FigureLabels m_pCurrent{};
    FigureLabels m_pBest{};
    CumulativeChart* m_pChart;
    QLabel* m_pMessage;
    std::optional<BestKey> m_bestKey;
    reinforce::analysis::LevelOdds m_bestOdds;
};
