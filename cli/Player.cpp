#include "cli/Player.h"

#include <QApplication>

#include "cli/AnalysisView.h"
#include "cli/Json.h"
#include "core/Draw.h"
#include "core/Mt19937.h"
#include "dialog/Controls.h"
#include "dialog/Dialog.h"
#include "dialog/DialogHost.h"
#include "ui/AnalysisWindow.h"

namespace {

// The fields of one control that `dump` shows, as JSON members.
void DescribeControl(JsonWriter& json, Dialog& page, const ControlInfo& info) {
    // Written for each control whatever its kind, so a kind that falls to the default below still
    // has one member in its object.
    json.Key("enabled").Bool(info.pWidget->isEnabled());
    switch (info.kind) {
        case ControlKind::Edit:
            json.Key("text").String(page.GetDlgItemText(info.nId));
            json.Key("readonly").Bool(Bound<EditCtrl>(page, info.nId).IsReadOnly());
            break;
        case ControlKind::CheckBox:
            // Only a check value of 1 counts as checked; any other value is shown as false.
            json.Key("checked").Bool(Bound<ButtonCtrl>(page, info.nId).GetCheck() == 1);
            break;
        case ControlKind::Trackbar: {
            SliderCtrl slider = Bound<SliderCtrl>(page, info.nId);
            json.Key("pos").Int(slider.GetPos()).Key("max").Int(slider.GetRangeMax());
            break;
        }
        case ControlKind::ComboBox:
            json.Key("text").String(page.GetDlgItemText(info.nId));
            json.Key("sel").Int(Bound<ComboCtrl>(page, info.nId).GetCurSel());
            break;
        default:
            break;
    }
}

}  // namespace

Player::Player(ProgramView view, ScriptedDraws& draws, AutoAnswerHost& host, std::ostream& out)
    : m_view(std::move(view)), m_draws(draws), m_host(host), m_out(out) {
    // Work posted while the program was being set up is handled here, before the first command can
    // look at the pages.
    ProcessEvents();
}

void Player::ProcessEvents() {
    // Twice: handlers may post work of their own (a deferred recomputation).
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

const ProgramView::Page* Player::VisiblePage() const {
    // If several pages are visible, the first in m_view.pages wins. The pointer returned points
    // into that vector, so it holds only while the vector is unchanged.
    for (const ProgramView::Page& page : m_view.pages)
        if (page.pPage->isVisible()) return &page;
    return nullptr;
}

std::string Player::Run(const Command& command) {
    std::string error;
    switch (command.kind) {
        case Command::Kind::Seed:
            if (DrawCount() != 0) return "seed is allowed only before the first draw";
            g_rngEngine.Seed(static_cast<uint32_t>(command.numbers[0]));
            break;
        case Command::Kind::Draws:
            for (const int64_t value : command.numbers) m_draws.Push(value);
            break;
        case Command::Kind::Tab:
            if (command.numbers[0] < 0 || command.numbers[0] >= m_view.pTabs->GetItemCount())
                return "there is no tab " + std::to_string(command.numbers[0]);
            m_view.pTabs->UserSelect(static_cast<int>(command.numbers[0]));
            break;
        case Command::Kind::Sys:
            m_view.sysCommand(static_cast<unsigned>(command.numbers[0]));
            break;
        case Command::Kind::Dump:
            Dump();
            break;
        case Command::Kind::Analysis:
            m_view.openAnalysis();
            break;
        case Command::Kind::AnalysisTab:
        case Command::Kind::Field:
        case Command::Kind::Press:
        case Command::Kind::DumpAnalysis:
            error = RunOnAnalysis(command);
            break;
        default:
            error = RunOnControl(command);
    }
    if (!error.empty()) return error;
    ProcessEvents();
    if (!m_draws.Error().empty()) return m_draws.Error();
    return {};
}

std::string Player::RunOnControl(const Command& command) {
    const ProgramView::Page* page = VisiblePage();
    const int nId = static_cast<int>(command.numbers[0]);
    // The page is tested first because the lookup goes through it. kNoId is refused even where the
    // lookup finds something, since it does not single out a control.
    if (!page || !page->pPage->GetDlgItem(nId) || nId == kNoId)
        return "the visible page has no control " + std::to_string(nId);
    Dialog& dlg = *page->pPage;
    // Each case below compares this kind before it binds a wrapper, so a command never acts on a
    // control of the wrong sort.
    const ControlKind kind = dlg.GetDlgItemKind(nId);

    switch (command.kind) {
        case Command::Kind::Type: {
            if (kind != ControlKind::Edit)
                return "control " + std::to_string(nId) + " is not an edit";
            EditCtrl edit = Bound<EditCtrl>(dlg, nId);
            edit.UserType(command.text);
            return {};
        }
        case Command::Kind::Click: {
            if (kind != ControlKind::PushButton && kind != ControlKind::CheckBox)
                return "control " + std::to_string(nId) + " is not a button";
            ButtonCtrl button = Bound<ButtonCtrl>(dlg, nId);
            button.UserClick();
            return {};
        }
        case Command::Kind::Select: {
            if (kind != ControlKind::ComboBox)
                return "control " + std::to_string(nId) + " is not a combo box";
            ComboCtrl combo = Bound<ComboCtrl>(dlg, nId);
            const int64_t index = command.numbers[1];
            // An index of -1 is let through as well: a combo box with 4 items takes -1 to 3.
            if (index < -1 || index >= combo.GetCount())
                return "combo box " + std::to_string(nId) + " has no item " + std::to_string(index);
            combo.UserSelect(static_cast<int>(index));
            return {};
        }
        case Command::Kind::Slide: {
            if (kind != ControlKind::Trackbar)
                return "control " + std::to_string(nId) + " is not a trackbar";
            SliderCtrl slider = Bound<SliderCtrl>(dlg, nId);
            slider.UserDragTo(static_cast<int>(command.numbers[1]));
            return {};
        }
        default:
            return "not a control command";
    }
}

std::string Player::RunOnAnalysis(const Command& command) {
    AnalysisWindow* pWindow = m_view.analysisWindow();
    if (!pWindow || !pWindow->isVisible())
        return "the analysis window is not open; the command analysis opens it";
    AnalysisView view(*pWindow);
    switch (command.kind) {
        case Command::Kind::AnalysisTab:
            return view.SelectTab(command.text);
        case Command::Kind::Field:
            return view.Type(command.name, command.text);
        case Command::Kind::Press:
            return view.Press(command.name);
        case Command::Kind::DumpAnalysis:
            return DumpAnalysis(*pWindow);
        default:
            return "not a command on the analysis window";
    }
}

// Once the solves under way have answered: their figures are the ones asked for.
std::string Player::DumpAnalysis(AnalysisWindow& window) {
    if (!WaitForSolves(window))
        return "the analysis window's solve did not end within " +
               std::to_string(kSolveGuard.count()) + " minutes";
    JsonWriter json;
    json.Open();
    AnalysisView(window).Describe(json);
    WriteMessages(json);
    json.Close();
    m_out << json.Text() << "\n" << std::flush;
    return {};
}

void Player::WriteMessages(JsonWriter& json) {
    json.Key("messages").OpenArray();
    for (const ShownMessage& message : m_host.TakeMessages())
        json.Open().Key("caption").String(message.caption).Key("text").String(message.text).Close();
    json.Close();
}

void Player::Dump() {
    const ProgramView::Page* page = VisiblePage();
    JsonWriter json;
    json.Open().Key("tab").Int(m_view.pTabs->GetCurSel()).Key("page");
    if (page)
        json.String(page->name);
    else
        json.Null();
    json.Key("controls").Open();
    if (page) {
        for (const ControlInfo& info : page->pPage->Controls()) {
            json.Key(std::to_string(info.nId)).Open();
            DescribeControl(json, *page->pPage, info);
            json.Close();
        }
    }
    json.Close();
    WriteMessages(json);
    json.Close();
    m_out << json.Text() << "\n" << std::flush;
}
