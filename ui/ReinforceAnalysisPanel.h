#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "reinforce/ReinforceModel.h"
#include "reinforce/odds/OddsTypes.h"

class BudgetPanel;
class LineChart;
class QTabWidget;
class QLabel;
class SetPanel;

// The reinforcement part of the analysis window: the exact odds of the level
// the page is at, from the state it is in, under the page's own setting of
// the solar materials and under the best policy. It reads the page's model
// (the gear choice included) and never changes it. Its labels carry object names
// ("state", "current.expectedGold", "best.nextCounts", "message", ...) by
// which the window's tests find them.
class ReinforceAnalysisPanel : public QWidget {
public:
    explicit ReinforceAnalysisPanel(const ReinforceModel& model, QWidget* pParent = nullptr);

    // Recomputes from the page as it stands now.
    void Refresh();

    BudgetPanel* Budget() const { return m_pBudget; }
    SetPanel* Set() const { return m_pSet; }
    // Brings the budget tab into view.
    void ShowBudget();
    void ShowSet();

private:
    static constexpr std::size_t kFigureCount = 11;
    using FigureLabels = std::array<QLabel*, kFigureCount>;
    void ShowRefusal(const QString& strMessage);
    void ShowOdds(const reinforce::analysis::LevelOdds& odds, const FigureLabels& labels);
    const reinforce::analysis::LevelOdds& BestOdds(
        const reinforce::analysis::LevelRequest& request);

    const ReinforceModel* m_pModel;
    QLabel* m_pState;
    QLabel* m_pSetting;
    FigureLabels m_pCurrent{};
    FigureLabels m_pBest{};
    LineChart* m_pChart;
    BudgetPanel* m_pBudget;
    SetPanel* m_pSet;
    QTabWidget* m_pTabs;
    QLabel* m_pMessage;
    // The best policy's request, which leaves out the page's own solar
    // setting, and its answer.
    std::optional<reinforce::analysis::LevelRequest> m_bestRequest;
    reinforce::analysis::LevelOdds m_bestOdds;
};
