#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "stone/StoneAdvisor.h"
#include "stone/StoneModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The stone part of the analysis window: a table of targets with their
// values, the odds, and what the advisor makes of the stone page's current
// state: the expected value under best play, the line to facet next, each
// line's value and each target's chance. It reads the page's model and never
// changes it. Its widgets carry object names ("target1.min1", "target2.value", "preset1",
// "expectedValue", "line2Value", ...) by which the window's tests find them.
class StoneAnalysisPanel : public QWidget {
public:
    static constexpr int kTargetRows = 3;

    explicit StoneAnalysisPanel(const StoneModel& model, QWidget* pParent = nullptr);

    // Recomputes from the model as it stands now; the window calls it after
    // every click on the stone page.
    void Refresh();

    // The targets of the rows whose value is filled in, in row order; nothing
    // while a value is not a number of 0 or more.
    std::optional<std::vector<StoneValuedTarget>> Targets() const;
    StoneOdds Odds() const;

    // Fills the table as a preset does; rows without a target are emptied.
    void SetTargets(const std::vector<StoneValuedTarget>& targets);

private:
    struct Row {
        std::array<QSpinBox*, 3> pBounds{};  // line 1 minimum, line 2 minimum, line 3 maximum
        QLineEdit* pValue = nullptr;         // empty: the row is unused
        QLabel* pChance = nullptr;
    };

    // "목표 1, 목표 3: " when two of targets ask for the same, naming their
    // rows; empty otherwise.
    QString RepeatedRows(const std::vector<StoneValuedTarget>& targets) const;
    void ShowRefusal(const QString& strMessage);

    const StoneModel* m_pModel;
    StoneAdvisor m_advisor;
    std::array<Row, kTargetRows> m_rows;
    QCheckBox* m_pEitherOrder;
    QComboBox* m_pOdds;
    QLabel* m_pExpected;
    QLabel* m_pBestLine;
    std::array<QLabel*, 3> m_pLineValue{};
    QLabel* m_pMessage;
};
