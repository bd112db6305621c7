#pragma once

#include <QWidget>
#include <array>

#include "stone/StoneAdvisor.h"
#include "stone/StoneModel.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;

// The stone part of the analysis window: a goal, the odds, and what the
// advisor makes of the stone page's current state. It reads the page's model
// and never changes it. Its widgets carry object names ("min1", "goalChance",
// "line2Chance", ...) by which the window's tests find them.
class StoneAnalysisPanel : public QWidget {
public:
    explicit StoneAnalysisPanel(const StoneModel& model, QWidget* pParent = nullptr);

    // Recomputes from the model as it stands now; the window calls it after
    // every click on the stone page.
    void Refresh();

    StoneGoal Goal() const;
    StoneOdds Odds() const;

private:
    // Line 1 minimum, line 2 minimum, line 3 maximum.
    using TargetSpins = std::array<QSpinBox*, 3>;

    struct TargetRow {
        std::array<const char*, 3> m_szNames;
        std::array<int, 3> m_nInit;
    };
    static const TargetRow kTargetRow;
    static const TargetRow kAlternativeRow;
    TargetSpins AddTargetRow(QGridLayout& grid, int nRow, const TargetRow& row);
    void ShowRefusal(const QString& strMessage);

    const StoneModel* m_pModel;
    StoneAdvisor m_advisor;
    TargetSpins m_pTarget{};
    TargetSpins m_pAlternative{};
    QCheckBox* m_pEitherOrder;
    QCheckBox* m_pUseAlternative;
    QComboBox* m_pOdds;
    QLabel* m_pGoalChance;
    QLabel* m_pBestLine;
    std::array<QLabel*, 3> m_pLineChance{};
    QLabel* m_pMessage;
};
