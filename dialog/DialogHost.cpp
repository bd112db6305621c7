/*
 * Routes message boxes, modal runs and file questions through one replaceable host. The free
 * functions ask CurrentDialogHost at the time of the call, which gives the host set last or, when
 * that is null, the on-screen one built on Qt dialogs. AutoAnswerHost takes the same requests
 * without waiting for a user: it records them and answers at once, file questions from a queue
 * filled beforehand.
 */
#include "dialog/DialogHost.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <utility>

#include "dialog/Dialog.h"
#include "dialog/DialogTemplate.h"

namespace {

// Qt's own words (a file dialog's columns, its question before a file is
// replaced) in Korean for as long as this lives, where Qt's translations are
// installed; in English otherwise.
class KoreanQtWords {
public:
    KoreanQtWords() {
        m_bLoaded = m_translator.load(QLocale(QLocale::Korean, QLocale::SouthKorea), "qtbase", "_",
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // Qt keeps only the pointer, so the destructor takes the translator out again before the
        // member dies.
        if (m_bLoaded) QCoreApplication::installTranslator(&m_translator);
    }
    ~KoreanQtWords() {
        if (m_bLoaded) QCoreApplication::removeTranslator(&m_translator);
    }
    KoreanQtWords(const KoreanQtWords&) = delete;
    KoreanQtWords& operator=(const KoreanQtWords&) = delete;

private:
    QTranslator m_translator;
    bool m_bLoaded = false;
};

class ScreenHost : public DialogHost {
public:
    int ShowMessage(QWidget* pOwner, const ShownMessage& message) override {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(message.caption),
                        QString::fromStdString(message.text), QMessageBox::Ok, pOwner);
        box.exec();
        // OK is the only button, so closing the box any other way gives the same answer.
        return kIdOk;
    }

    int RunModal(Dialog& dlg) override { return dlg.RunModalLoop(); }

    // Qt's own dialog rather than the platform's, so that its labels can be
    // given in Korean as the rest of the program is.
    std::optional<std::string> AskFileName(QWidget* pOwner, const FileQuestion& question) override {
        // Declared before the dialog, so that the dialog's texts are translated as it is built and
        // the translator outlives it.
        const KoreanQtWords words;
        const bool bSave = question.purpose == FileQuestion::Purpose::Save;
        QFileDialog dialog(pOwner, QString::fromStdString(question.caption),
                           QString::fromStdString(question.proposed),
                           QString::fromStdString(question.filter));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(bSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("찾는 위치:"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("파일 이름:"));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("파일 형식:"));
        dialog.setLabelText(QFileDialog::Accept,
                            bSave ? QStringLiteral("저장") : QStringLiteral("열기"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("취소"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst().toStdString();
    }
};

ScreenHost g_screenHost;
DialogHost* g_pHost = nullptr;

}  // namespace

// Returns the former host so that a caller can put it back; a null result, passed back later,
// restores the on-screen host.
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

std::optional<std::string> AskFileName(QWidget* pOwner, const FileQuestion& question) {
    return CurrentDialogHost().AskFileName(pOwner, question);
}

int AutoAnswerHost::ShowMessage(QWidget*, const ShownMessage& message) {
    m_vecMessages.push_back(message);
    return kIdOk;
}

int AutoAnswerHost::RunModal(Dialog& dlg) {
    m_vecModalCaptions.push_back(dlg.windowTitle().toStdString());
    // The callback works on the dialog with no modal loop running. EndDialog then hides it and
    // sets the result to kIdOk, whatever result the callback gave.
    if (m_onModal) m_onModal(dlg);
    dlg.EndDialog(kIdOk);
    return kIdOk;
}

std::optional<std::string> AutoAnswerHost::AskFileName(QWidget*, const FileQuestion& question) {
    m_vecFileQuestions.push_back(question);
    // Answers are used in the order queued, and an empty queue stands for a cancelled question.
    // With a.txt and then nullopt queued, the first question gets a.txt, the second and later ones
    // nullopt.
    if (m_fileAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    return answer;
}

void AutoAnswerHost::AnswerNextFileQuestion(const std::optional<std::string>& answer) {
    m_fileAnswers.push_back(answer);
}

std::vector<ShownMessage> AutoAnswerHost::TakeMessages() {
    // Leaves the list empty, so the next call returns only messages shown since.
    return std::exchange(m_vecMessages, {});
}
