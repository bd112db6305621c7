#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "reinforce/set/SetTypes.h"
#include "ui/SetSolve.h"

class LineChart;
class QGroupBox;
class QLabel;
class QProgressBar;

// The set tab's answer: the chance of finishing and how it was found, each
// material's chance of lasting as a bar (the likeliest to run out first),
// the buy list, the gold for each certainty, the plan beside the bound no
// plan beats, a row per piece, and the chance against the gold owned. Its
// labels carry object names ("finish.chance", "enough.1", "buy.1.for90",
// "gold.90", "plan.bound", "piece.1.attempts", "finishChart", ...), the
// lists' by rank from 1.
class SetAnswerView : public QWidget {
public:
    explicit SetAnswerView(QWidget* pParent = nullptr);

    // The solution's figures, each piece under its row's name.
    void Show(const SetSolution& solution, const std::vector<QString>& pieceNames);
    // Dashes where the figures stand.
    void Clear();

private:
    struct MaterialRow {
        QLabel* pName;
        QProgressBar* pEnough;
        QLabel* pChance;
        QLabel* pBuyName;
        QLabel* pOwned;
        QLabel* pExpected;
        QLabel* pFor90;
    };
    struct PieceRow {
        QLabel* pName;
        QLabel* pAttempts;
        QLabel* pGold;
        QLabel* pFirst;
    };

    QWidget* MakeFinish();
    QWidget* MakeMaterials();
    QWidget* MakeBuyList();
    QWidget* MakeGold();
    QWidget* MakePieces();
    QWidget* MakeChart();
    void ShowMaterials(const reinforce::set::SetAnswer& answer);
    void ShowGold(const reinforce::set::SetAnswer& answer);
    void ShowPieces(const reinforce::set::SetAnswer& answer, const std::vector<QString>& names);
    void ShowChart(const SetSolution& solution);

    QLabel* m_pChance;
    QLabel* m_pMethod;
    std::array<MaterialRow, reinforce::set::kMaterials> m_materials{};
    QLabel* m_pExpectedGold;
    std::array<QLabel*, reinforce::set::kCertainties.size()> m_pGoldFor{};
    QLabel* m_pPlanGold;
    QLabel* m_pBound;
    std::array<PieceRow, 6> m_pieces{};
    LineChart* m_pChart;
};
