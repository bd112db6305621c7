#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Dialog;
class QWidget;

// Every message box, file question and modal run of a dialog goes through
// the installed host, so that tests and the terminal tool can answer them at
// once instead of entering a modal loop.

struct ShownMessage {
    std::string caption;
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};

// A question for a file's path: one to read or one to write.
struct FileQuestion {
    enum class Purpose { Open, Save };
    Purpose purpose = Purpose::Open;
    std::string caption;
    std::string proposed;  // the path offered at first; empty: none
    std::string filter;    // "텍스트 파일 (*.txt);;모든 파일 (*)"
    bool operator==(const FileQuestion&) const = default;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows an OK box without icon, owned by pOwner; returns the button pressed.
    virtual int ShowMessage(QWidget* pOwner, const ShownMessage& message) = 0;
    // Runs a dialog that has been created and initialised; returns its result.
    virtual int RunModal(Dialog& dlg) = 0;
    // Asks for a file's path, owned by pOwner; nothing when the user cancels.
    virtual std::optional<std::string> AskFileName(QWidget* pOwner,
                                                   const FileQuestion& question) = 0;
};

// Installs a host (nullptr: real boxes and modal loops) and returns the previous one.
DialogHost* SetDialogHost(DialogHost* pHost);
DialogHost& CurrentDialogHost();

// A box with the text given, captioned with the application's name.
int ShowMessageBox(QWidget* pOwner, const std::string& text);

std::optional<std::string> AskFileName(QWidget* pOwner, const FileQuestion& question);

// Answers every box with OK, ends every modal dialog with OK as soon as it
// is shown and answers each file question with the next answer set aside
// for it (none left: cancelled), recording what was shown, in order.
class AutoAnswerHost : public DialogHost {
public:
    int ShowMessage(QWidget* pOwner, const ShownMessage& message) override;
    int RunModal(Dialog& dlg) override;
    std::optional<std::string> AskFileName(QWidget* pOwner, const FileQuestion& question) override;

    // The answer to the next file question not yet answered; nothing cancels it.
    void AnswerNextFileQuestion(const std::optional<std::string>& answer);
    const std::vector<FileQuestion>& FileQuestions() const { return m_vecFileQuestions; }

    const std::vector<ShownMessage>& Messages() const { return m_vecMessages; }
    std::vector<ShownMessage> TakeMessages();
    // Captions of the dialogs run modally, in order.
    const std::vector<std::string>& ModalCaptions() const { return m_vecModalCaptions; }
    // Called with each modal dialog before it is ended, to look into it.
    std::function<void(Dialog&)> m_onModal;

private:
    std::vector<ShownMessage> m_vecMessages;
    std::vector<std::string> m_vecModalCaptions;
    std::vector<FileQuestion> m_vecFileQuestions;
    std::deque<std::optional<std::string>> m_fileAnswers;
};

// Installs an AutoAnswerHost for the lifetime of the guard.
class ScopedAutoAnswer : public AutoAnswerHost {
public:
    ScopedAutoAnswer() : m_pPrevious(SetDialogHost(this)) {}
    ~ScopedAutoAnswer() override { SetDialogHost(m_pPrevious); }
    ScopedAutoAnswer(const ScopedAutoAnswer&) = delete;
    ScopedAutoAnswer& operator=(const ScopedAutoAnswer&) = delete;

private:
    DialogHost* m_pPrevious;
};
