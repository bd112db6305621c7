#pragma once

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "reinforce/ReinforceModel.h"
#include "reinforce/analysis/BudgetSolve.h"

class LineChart;
class QLabel;
class QLineEdit;
class QSpinBox;
template <class T>
class QFutureWatcher;

// What a budget buys, for the reinforcement page: with the gold left of a
// budget the player entered, the chance of reaching a target level under the
// page's setting, under the least-expected-gold policy and under the plan
// that makes the chance largest, that plan's next attempt, and a chart of
// chance against budget. The gold left is the budget less what the page has
// spent since it was entered. The solve runs on a worker thread, so a click
// on the page never waits for it; the figures follow when it is done.
// It reads the page's model and never changes it. Its widgets carry object
// names ("budget", "target", "goldLeft", "maxChance.chance", ...) by which
// the window's tests find them.
class BudgetPanel : public QWidget {
public:
    // Budgets along the chart.
    static constexpr int kCurvePoints = 60;

    explicit BudgetPanel(const ReinforceModel& model, QWidget* pParent = nullptr);
    ~BudgetPanel() override;

    // Follows the page as it stands now.
    void Refresh();
    // Enters a budget as the player does in its field.
    void EnterBudget(int64_t gold);

    // The question the page's state and the panel's fields make; nothing
    // while there is none to ask (see the panel's message).
    struct Question {
        reinforce::analysis::BudgetRequest request;
        int64_t goldLeft = 0;
        bool operator==(const Question&) const = default;
    };
    std::optional<Question> CurrentQuestion() const;
    // Whether a solve is under way; the figures shown are the last one's.
    bool IsSolving() const;

    // What one solve answers, as the tool's --budget does.
    struct Answer {
        Question question;
        reinforce::analysis::BudgetAnswer budget;
        reinforce::analysis::BudgetCurve curve;
        // False when the solve refused the question (tables too large to hold).
        bool solved = true;
    };
    // A solve ends early, unsolved, once `cancelled` is set.
    static Answer Solve(const Question& question,
                        std::shared_ptr<const std::atomic<bool>> cancelled = nullptr);

private:
    void OnBudgetEdited();
    QString Refusal() const;
    void Ask(const Question& question);
    void Show(const Answer& answer);
    void ShowMessage(const QString& strMessage);

    const ReinforceModel* m_pModel;
    QSpinBox* m_pTarget;
    bool m_bTargetChosen = false;
    QLineEdit* m_pBudget;
    std::optional<int64_t> m_llBudget;
    bool m_bBudgetUnreadable = false;
    // The page's gold spent since the budget was entered, counted from the
    // total it showed last (a reset of the page spends nothing).
    int64_t m_llSpent = 0;
    int64_t m_llLastTotal = 0;
    QLabel* m_pGoldLeft;
    QLabel* m_pCurrent;
    QLabel* m_pBest;
    QLabel* m_pMaxChance;
    QLabel* m_pNextStep;
    QLabel* m_pExpectedGold;
    QLabel* m_pGrid;
    LineChart* m_pChart;
    QLabel* m_pMessage;
    QFutureWatcher<Answer>* m_pWatcher;
    bool m_bSolving = false;
    // The question being solved, and what cancels its solve.
    std::optional<Question> m_asked;
    std::shared_ptr<std::atomic<bool>> m_pCancel;
};
