#include "ui/SetPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <stop_token>
#include <utility>

#include "ui/AnalysisFormat.h"
#include "ui/SetAnswerView.h"
#include "ui/SetForm.h"
#include "ui/SolveProgressRow.h"

using reinforce::set::SetHooks;
using reinforce::set::SetRequest;

namespace {

// The worker's stop as the library's cancel hook.
auto HookedSolve(SetSolver solver) {
    return [solver = std::move(solver)](const SetRequest& request,
                                        const std::function<void(double)>& progress,
                                        std::stop_token stop) {
        return solver(request, SetHooks{progress, [stop] { return stop.stop_requested(); }});
    };
}

}  // namespace

SetPanel::SetPanel(const ReinforceModel& model, QWidget* pParent, SetSolver solver)
    : QWidget(pParent),
      m_worker(
          this, HookedSolve(std::move(solver)),
          [this](const SetSolution& solution) { OnSolved(solution); },
          [this](double fraction) { OnProgress(fraction); }) {
    m_pForm = new SetForm(model);
    m_pAnswer = new SetAnswerView;

    m_pProgress = new SolveProgressRow("setProgress", "setCancel", [this] { OnCancel(); });

    m_pMessage = new QLabel;
    m_pMessage->setObjectName("setMessage");
    m_pMessage->setWordWrap(true);

    auto* pContents = new QWidget;
    auto* pContentsLayout = new QVBoxLayout(pContents);
    pContentsLayout->addWidget(m_pForm);
    pContentsLayout->addWidget(m_pAnswer);
    auto* pScroll = new QScrollArea;
    pScroll->setWidgetResizable(true);
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidget(pContents);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pMessage);
    pLayout->addWidget(m_pProgress);
    pLayout->addWidget(pScroll, 1);

    m_pForm->OnChanged([this] {
        m_cancelled.reset();
        Refresh();
    });
    Refresh();
}

// The worker goes first: it stops and joins its thread before the widgets go.
SetPanel::~SetPanel() = default;

void SetPanel::Refresh() {
    SetForm::Reading reading = m_pForm->Read();
    if (!reading.request) return ShowMessage(reading.refusal);
    const SetRequest& request = *reading.request;
    if (m_cancelled && SameRequest(request, *m_cancelled))
        return ShowMessage(Utf8("계산을 취소했습니다. 칸을 바꾸면 다시 계산합니다."));
    const std::optional<SetRequest>& current = IsSolving() ? m_asked : m_shown;
    if (current && SameRequest(request, *current)) {
        if (!IsSolving()) m_pMessage->clear();
        return;
    }
    Ask(request, std::move(reading.pieceNames));
}

void SetPanel::Ask(const SetRequest& request, std::vector<QString> names) {
    m_asked = request;
    m_askedNames = std::move(names);
    // Busy until the library tells a share: the plan's search tells none.
    m_pProgress->Bar()->setRange(0, 0);
    m_worker.Ask(request);
    m_pAnswer->setEnabled(false);
    m_pMessage->setText(Utf8("계산하는 중…"));
    m_pProgress->Start();
}

void SetPanel::OnProgress(double fraction) {
    m_pProgress->Tell(fraction);
}

void SetPanel::OnSolved(const SetSolution& solution) {
    EndSolve();
    if (!solution.answer) {
        m_shown.reset();
        m_pAnswer->Clear();
        ShowMessage(Utf8("이 세트는 계산할 수 없습니다. %1").arg(solution.refusal));
        return;
    }
    m_shown = solution.request;
    m_pAnswer->Show(solution, m_askedNames);
    m_pMessage->clear();
    // The fields or the page may have moved on while the answer was on its way.
    Refresh();
}

void SetPanel::OnCancel() {
    m_cancelled = m_asked;
    EndSolve();
    ShowMessage(Utf8("계산을 취소했습니다. 칸을 바꾸면 다시 계산합니다."));
}

void SetPanel::DropSolve() {
    if (!IsSolving()) return;
    EndSolve();
    ShowMessage(Utf8("계산을 멈췄습니다. 창을 다시 열면 계산합니다."));
}

void SetPanel::EndSolve() {
    m_worker.Cancel();
    m_pProgress->End();
    m_pAnswer->setEnabled(true);
}

// The figures shown stay as they are: they still answer the question they name.
void SetPanel::ShowMessage(const QString& strMessage) {
    m_pMessage->setText(strMessage);
}
