#include "dialog/DialogHost.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "dialog/Dialog.h"
#include "dialog/DialogTemplate.h"

namespace {

class ScreenHost : public DialogHost {
public:
    int ShowMessage(QWidget* pOwner, const ShownMessage& message) override {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(message.caption),
                        QString::fromStdString(message.text), QMessageBox::Ok, pOwner);
        box.exec();
        return kIdOk;
    }

    int RunModal(Dialog& dlg) override { return dlg.RunModalLoop(); }
};

ScreenHost g_screenHost;
DialogHost* g_pHost = nullptr;

}  // namespace

DialogHost* SetDialogHost(DialogHost* pHost) {
    DialogHost* pPrevious = g_pHost;
    g_pHost = pHost;
    return pPrevious;
}

DialogHost& CurrentDialogHost() {
    return g_pHost ? *g_pHost : g_screenHost;
}

int ShowMessageBox(QWidget* pOwner, const std::string& text) {
    return CurrentDialogHost().ShowMessage(
        pOwner, {QCoreApplication::applicationName().toStdString(), text});
}

int AutoAnswerHost::ShowMessage(QWidget*, const ShownMessage& message) {
    m_vecMessages.push_back(message);
    return kIdOk;
}

int AutoAnswerHost::RunModal(Dialog& dlg) {
    m_vecModalCaptions.push_back(dlg.windowTitle().toStdString());
    if (m_onModal) m_onModal(dlg);
    dlg.EndDialog(kIdOk);
    return kIdOk;
}

std::vector<ShownMessage> AutoAnswerHost::TakeMessages() {
    return std::exchange(m_vecMessages, {});
}
