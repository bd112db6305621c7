#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "reinforce/ReinforceModel.h"
#include "reinforce/set/SetTypes.h"
#include "ui/SetSolve.h"
#include "ui/SolveWorker.h"

class QLabel;
class SetAnswerView;
class SetForm;
class SolveProgressRow;

// The set tab of the analysis window: the form, and the answer the library
// gives to the question it makes, asked again in the background whenever a
// field or the page's prices change. While a solve runs the figures of the
// question before stay, greyed; past a second a bar shows its progress
// beside a button that cancels it; a newer question cancels it. A field that
// cannot be read leaves the figures as they are and says why ("setMessage").
class SetPanel : public QWidget {
public:
    explicit SetPanel(const ReinforceModel& model, QWidget* pParent = nullptr,
                      SetSolver solver = &SolveSet);
    ~SetPanel() override;

    // Follows the page's prices as they stand now.
    void Refresh();
    bool IsSolving() const { return m_worker.IsRunning(); }
    // Stops the solve under way; the next Refresh asks its question again.
    void DropSolve();
    SetForm* Form() const { return m_pForm; }
    // The question whose figures are shown, if any.
    const std::optional<reinforce::set::SetRequest>& ShownRequest() const { return m_shown; }

private:
    void Ask(const reinforce::set::SetRequest& request, std::vector<QString> names);
    void OnSolved(const SetSolution& solution);
    void OnProgress(double fraction);
    void OnCancel();
    void EndSolve();
    void ShowMessage(const QString& strMessage);

    SetForm* m_pForm;
    SetAnswerView* m_pAnswer;
    SolveProgressRow* m_pProgress;
    QLabel* m_pMessage;
    std::optional<reinforce::set::SetRequest> m_asked;
    std::vector<QString> m_askedNames;
    std::optional<reinforce::set::SetRequest> m_shown;
    // The question the player cancelled, which only a change asks again.
    std::optional<reinforce::set::SetRequest> m_cancelled;
    SolveWorker<reinforce::set::SetRequest, SetSolution> m_worker;
};
