#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "input/StockFile.h"
#include "reinforce/ReinforceModel.h"
#include "reinforce/set/SetTypes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The set tab's question as the player types it: a row for each piece of
// a full set (included or not, its level and target, and the state the
// reinforcement page gave it), the owned count of each material and the
// gold, and the plan. The prices are the page's. Every field and button has
// an object name: "weapon.include", "helmet.from", "gloves.to",
// "chest.fromPage", "owned.grace", "owned.gold", "plan", "plan.grace", ...
class SetForm : public QWidget {
public:
    struct Row {
        const char* key;
        const char* label;
        int gearSelection;
    };
    static constexpr std::array<Row, 6> kRows = {{{"weapon", "무기", 0},
                                                  {"helmet", "투구", 1},
                                                  {"shoulder", "어깨", 1},
                                                  {"chest", "상의", 1},
                                                  {"pants", "하의", 1},
                                                  {"gloves", "장갑", 1}}};

    // The request the fields make, with each piece's row name; or the one
    // refusal, naming the field at fault (a row left out is read too).
    struct Reading {
        std::optional<reinforce::set::SetRequest> request;
        std::vector<QString> pieceNames;
        QString refusal;
    };

    explicit SetForm(const ReinforceModel& model, QWidget* pParent = nullptr);

    Reading Read() const;
    // Called after the player changes any field.
    void OnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }
    // Puts the page's current piece into its row; the refusal, or empty.
    QString TakePagePiece(std::size_t row);

    // What the fields hold, as a stock file keeps it: the counts and gold
    // typed, each included row as a piece= line under its row's key, the
    // plan; or the refusal naming the field that cannot be read.
    QString Keep(GivenStock& stock) const;
    // Why a stock file's pieces do not fit the rows (one weapon, one of each
    // armour slot), or empty.
    QString CheckEntry(const GivenStock& stock) const;
    // The stock file's counts, gold, pieces and plan into the fields, every
    // field it leaves out emptied and every row it names no piece for left
    // out; CheckEntry must have passed.
    void Enter(const GivenStock& stock);

private:
    struct RowFields {
        QCheckBox* pInclude;
        QLineEdit* pFrom;
        QLineEdit* pTo;
        QLabel* pState;
        QPushButton* pFromPage;
        // The state the page gave the row, kept while its level stays.
        std::optional<reinforce::analysis::LevelState> taken;
    };

    QWidget* MakePieces();
    QWidget* MakeStock();
    QWidget* MakePlan();
    void Changed();
    // The row's state, or why its target is refused.
    void ShowState(std::size_t index);
    QString ReadRow(std::size_t index, reinforce::set::SetRequest& request) const;
    QString ReadStock(reinforce::set::SetRequest& request) const;
    QString ReadPlan(reinforce::set::SetRequest& request) const;
    // The row each of the stock's pieces goes into, or the refusal.
    QString RowsOf(const GivenStock& stock, std::vector<std::size_t>& rows) const;

    const ReinforceModel* m_pModel;
    std::array<RowFields, kRows.size()> m_rows{};
    std::array<QLineEdit*, reinforce::set::kMaterials> m_pOwned{};
    QLineEdit* m_pGold = nullptr;
    QComboBox* m_pPlan = nullptr;
    std::array<QLineEdit*, 3> m_pCounts{};
    std::function<void()> m_onChanged;
};

// The key of the price file's and the stock file's line of a material.
std::size_t StockKeyIndex(reinforce::set::Material material);
// The material as the page labels it, counted one by one.
QString StockLabel(reinforce::set::Material material);
