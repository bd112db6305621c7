#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "dialog/DialogTemplate.h"
#include "dialog/DialogUnits.h"

class DataExchange;
class QEventLoop;

// What a control tells its dialog about a user's action.
enum class Notification {
    Click,      // push button or check box clicked (a check box has toggled already)
    SelChange,  // a user's new choice in a combo box, or a new tab selected
    Scroll,     // a trackbar's thumb moved by the user
};

// One row of a dialog's message map.
template <class T>
struct MessageEntry {
    Notification event;
    int nId;
    void (T::*handler)();
};

struct ControlInfo {
    int nId;
    ControlKind kind;
    QWidget* pWidget;
};

// A dialog built from its template: a page hosted in another window, or a
// window of its own. Derived dialogs bind members to controls in
// DoDataExchange and handlers to notifications with MapMessages.
class Dialog : public QWidget {
public:
    explicit Dialog(const DialogTemplate& tpl);
    ~Dialog() override;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Builds the controls as a child of pParent (nullptr: a window of its
    // own), then runs OnInitDialog.
    void Create(QWidget* pParent);
    // Creates the dialog as a modal window and runs it through the dialog host.
    int DoModal();
    // Ends a modal run with nResult as its result and hides the window.
    void EndDialog(int nResult);
    // The real modal loop, used by the on-screen host.
    int RunModalLoop();

    // Reads the page into its members (true) or writes them into it (false).
    // A read stops at the first field it cannot read; false then.
    bool UpdateData(bool bSaveAndValidate = true);
    bool IsExchanging() const { return m_bExchanging; }

    int MessageBox(const std::string& text);

    const DialogTemplate& Template() const { return m_template; }
    BaseUnits GetBaseUnits() const { return m_units; }
    QRect MapDialogRect(const QRect& du) const { return DialogUnitsToPixels(du, m_units); }
    // Controls with an identifier, in template order.
    const std::vector<ControlInfo>& Controls() const { return m_vecControls; }
    QWidget* GetDlgItem(int nId) const;
    ControlKind GetDlgItemKind(int nId) const;
    std::string GetDlgItemText(int nId) const;
    void SetDlgItemText(int nId, const std::string& text);

    // Runs fn after OnInitDialog and after every handler the dialog
    // dispatches (OnTrackbarsMoved included), for as long as pContext lives,
    // so that a view of the dialog's state can follow it without taking part
    // in its handling.
    void AddHandledObserver(QObject* pContext, std::function<void()> fn);

protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Writes the members into the controls; derived dialogs do more after it.
    virtual bool OnInitDialog();
    // The OK and Cancel buttons and Enter and Escape of a window of its own.
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    // Runs once the event in hand has been handled, when a trackbar's thumb
    // has come to stand at another position meanwhile (moved by the user, by
    // a handler or by a data exchange) or a dialog with trackbars has been
    // shown; again when its own work moves a thumb. Never inside a handler or
    // a data exchange. A change of range alone moves nothing.
    virtual void OnTrackbarsMoved() {}

    template <class T, std::size_t N>
    void MapMessages(const MessageEntry<T> (&map)[N]) {
        T* self = static_cast<T*>(this);
        for (const MessageEntry<T>& entry : map)
            m_vecHandlers.push_back(
                {entry.event, entry.nId, [self, entry] { (self->*entry.handler)(); }});
    }

    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    struct Handler {
        Notification event;
        int nId;
        std::function<void()> run;
    };
    struct Observer {
        QPointer<QObject> pContext;
        std::function<void()> run;
    };

    void BuildControls();
    QWidget* BuildControl(const ControlTemplate& row);
    QWidget* NewControl(const ControlTemplate& row);
    // The controls that notify the dialog, wired to it.
    QWidget* NewButton(const ControlTemplate& row, const QString& text);
    QWidget* NewTrackbar(int nId);
    QWidget* NewComboBox(int nId);
    QWidget* NewTabStrip(int nId);
    void Notify(int nId, Notification event);
    bool Dispatch(int nId, Notification event);
    void NotifyObservers();
    // A thumb has moved: OnTrackbarsMoved follows after the outermost
    // handler, or, outside any handler, once the event loop is back.
    void OnThumbMoved();
    // Runs OnTrackbarsMoved for as long as thumbs move; whether it ran.
    bool SettleTrackbars();

    const DialogTemplate& m_template;
    BaseUnits m_units{};
    std::vector<ControlInfo> m_vecControls;
    std::vector<Handler> m_vecHandlers;
    std::vector<Observer> m_vecObservers;
    bool m_bExchanging = false;
    int m_nHandlerDepth = 0;
    bool m_bThumbMoved = false;
    bool m_bSettleQueued = false;
    QEventLoop* m_pModalLoop = nullptr;
    int m_nResult = 0;
};
