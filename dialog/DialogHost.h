#pragma once

#include <functional>
#include <string>
#include <vector>

class Dialog;
class QWidget;

// Every message box and every modal run of a dialog goes through the
// installed host, so that tests and the terminal tool can answer them at once
// instead of entering a modal loop.

struct ShownMessage {
    std::string caption;
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows an OK box without icon, owned by pOwner; returns the button pressed.
    virtual int ShowMessage(QWidget* pOwner, const ShownMessage& message) = 0;
    // Runs a dialog that has been created and initialised; returns its result.
    virtual int RunModal(Dialog& dlg) = 0;
};

// Installs a host (nullptr: real boxes and modal loops) and returns the previous one.
DialogHost* SetDialogHost(DialogHost* pHost);
DialogHost& CurrentDialogHost();

// A box with the text given, captioned with the application's name.
int ShowMessageBox(QWidget* pOwner, const std::string& text);

// Answers every box with OK and ends every modal dialog with OK as soon as it
// is shown, recording what was shown, in order.
class AutoAnswerHost : public DialogHost {
public:
    int ShowMessage(QWidget* pOwner, const ShownMessage& message) override;
    int RunModal(Dialog& dlg) override;

    const std::vector<ShownMessage>& Messages() const { return m_vecMessages; }
    std::vector<ShownMessage> TakeMessages();
    // Captions of the dialogs run modally, in order.
    const std::vector<std::string>& ModalCaptions() const { return m_vecModalCaptions; }
    // Called with each modal dialog before it is ended, to look into it.
    std::function<void(Dialog&)> m_onModal;

private:
    std::vector<ShownMessage> m_vecMessages;
    std::vector<std::string> m_vecModalCaptions;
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
