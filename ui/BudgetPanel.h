#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "reinforce/ReinforceModel.h"
#include "reinforce/budget/Budget.h"
#include "ui/SolveWorker.h"

class LineChart;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class SolveProgressRow;

// What a budget buys, for the reinforcement page: with the gold left of a
// budget the player entered, the chance of reaching a target level under the
// page's setting, under the least-expected-gold policy and under the plan
// that makes the chance largest, that plan's next attempt, and a chart of
// chance against budget. The gold left is the budget less what the page has
// spent since it was entered. The solve runs on the panel's worker thread,
// so a click on the page never waits for it: the figures of the question
// before stay greyed until the new ones come, a solve that takes longer than
// a second shows a bar that fills as it goes and a button that cancels it, a
// newer question cancels it, and closing the panel stops it. It reads the
// page's model and never changes it.
// Its widgets carry object names ("budget", "target", "goldLeft", "maxChance.chance", ...) by which
// the window's tests find them.
class BudgetPanel : public QWidget {
public:
    // Budgets along the chart.
    static constexpr int kCurvePoints = 60;

    // The question the page's state and the panel's fields make; nothing
    // while there is none to ask (see the panel's message).
    struct Question {
        reinforce::analysis::BudgetRequest request;
        int64_t goldLeft = 0;
        bool operator==(const Question&) const = default;
    };

    // What one solve answers, as the tool's --budget does.
    struct Answer {
        Question question;
        reinforce::analysis::BudgetAnswer budget;
        reinforce::analysis::BudgetCurve curve;
        // Why the solve refused the question, shown in place of the figures.
        std::optional<reinforce::analysis::BudgetRefusal> refusal;
        // False when the solve was refused or stopped.
        bool solved = true;
    };
    // The share of a solve done, from 0 to 1, told from the worker's thread.
    using Progress = std::function<void(double)>;
    // Solves on the worker's thread, telling its progress on the way; it
    // should give up soon once `stop` is requested.
    using Solver = std::function<Answer(const Question&, const Progress&, std::stop_token)>;
    static Answer Solve(const Question& question, const Progress& progress = {},
                        std::stop_token stop = {});

    explicit BudgetPanel(const ReinforceModel& model, QWidget* pParent = nullptr,
                         Solver solver = &BudgetPanel::Solve);
    ~BudgetPanel() override;

    // Follows the page as it stands now.
    void Refresh();
    // Enters a budget as the player does in its field.
    void EnterBudget(int64_t gold);

    std::optional<Question> CurrentQuestion() const;
    // Whether a solve is under way; the figures shown, greyed, are the last one's.
    bool IsSolving() const;
    // Stops the solve under way, whose figures no one waits for any more; the
    // next Refresh asks its question again.
    void DropSolve();

private:
    void OnBudgetEdited();
    void FollowLevel();
    // The request the page and the target make; none while the page makes none.
    std::optional<reinforce::analysis::BudgetRequest> PageBudgetRequest() const;
    QString Refusal() const;
    void Ask(const Question& question);
    void ShowProgress(double fraction);
    void OnSolved(const Answer& answer);
    void OnCancel();
    void ShowCancelled();
    void EndSolve();
    void Show(const Answer& answer);
    void ShowMessage(const QString& strMessage);

    const ReinforceModel* m_pModel;
    QSpinBox* m_pTarget;
    bool m_bTargetChosen = false;
    QLineEdit* m_pBudget;
    std::optional<int64_t> m_llBudget;
    // Why the budget typed cannot be read, or empty.
    QString m_strBudgetRefusal;
    // The page's gold spent since the budget was entered, counted from the
    // total it showed last (a reset of the page spends nothing).
    int64_t m_llSpent = 0;
    int64_t m_llLastTotal = 0;
    QGroupBox* m_pFigureBox;
    QLabel* m_pGoldLeft;
    QLabel* m_pCurrent;
    QLabel* m_pBest;
    QLabel* m_pMaxChance;
    QLabel* m_pNextStep;
    QLabel* m_pExpectedGold;
    QLabel* m_pGrid;
    QLabel* m_pNote;
    QGroupBox* m_pChartBox;
    LineChart* m_pChart;
    SolveProgressRow* m_pProgress;
    QLabel* m_pMessage;
    // The question being solved, the one whose figures are shown, and one the
    // player cancelled, which only an edit of the fields asks again.
    std::optional<Question> m_asked;
    std::optional<Question> m_shown;
    std::optional<Question> m_cancelled;
    // Last, so that it stops and joins its thread before the widgets go.
    SolveWorker<Question, Answer> m_worker;
};
