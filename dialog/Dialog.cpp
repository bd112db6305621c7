#include "dialog/Dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "dialog/ControlWidgets.h"
#include "dialog/Controls.h"
#include "dialog/DataExchange.h"
#include "dialog/DialogHost.h"

namespace {

// The pixel size the original platform gives every icon control.
constexpr int kIconSize = 32;

QWidget* NewLabel(const QString& text, QWidget* pParent) {
    auto* pLabel = new QLabel(text, pParent);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pLabel;
}

QWidget* NewEdit(const ControlTemplate& row, const QString& text, QWidget* pParent) {
    QWidget* pWnd = nullptr;
    if (row.styles & kMultiLine) {
        auto* pLog = new LogEdit(pParent);
        pLog->setVerticalScrollBarPolicy((row.styles & kVScroll) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAsNeeded);
        if (row.styles & kNoBorder) pLog->setFrameShape(QFrame::NoFrame);
        pWnd = pLog;
    } else {
        auto* pLine = new LineEdit(row.styles & kDigitsOnly, pParent);
        pLine->setText(text);
        pLine->setFrame(!(row.styles & kNoBorder));
        if (row.styles & kCentred) pLine->setAlignment(Qt::AlignCenter);
        pWnd = pLine;
    }
    SetEditReadOnly(pWnd, row.styles & kReadOnly);
    return pWnd;
}

QWidget* NewIcon(const QString& text, QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    pLabel->setPixmap(QIcon(text).pixmap(kIconSize, kIconSize));
    return pLabel;
}

// A control where the template puts it, in pixels, but for a combo box, whose
// template height is that of the dropped list (the closed box keeps its own),
// and an icon, which has the platform's size. A group box stays behind the
// controls it holds.
void Place(QWidget& wnd, const ControlTemplate& row, const QRect& rect) {
    switch (row.kind) {
        case ControlKind::ComboBox:
            wnd.setGeometry(rect.x(), rect.y(), rect.width(), wnd.sizeHint().height());
            return;
        case ControlKind::Icon:
            wnd.setGeometry(rect.x(), rect.y(), kIconSize, kIconSize);
            return;
        default:
            wnd.setGeometry(rect);
    }
    if (row.kind == ControlKind::GroupBox) wnd.lower();
}

}  // namespace

// Keeps a reference, not a copy: the template must outlive the dialog.
Dialog::Dialog(const DialogTemplate& tpl) : m_template(tpl) {}

Dialog::~Dialog() = default;

void Dialog::Create(QWidget* pParent) {
    if (pParent) {
        setParent(pParent, Qt::Widget);
        setAutoFillBackground(true);
    } else {
        setParent(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    if (m_template.caption) setWindowTitle(QString::fromUtf8(m_template.caption));
    // The font must be set first: the base units are measured from it, and the window and its
    // controls are sized by those units.
    setFont(DialogFont(m_template.fontFace, m_template.nPointSize));
    m_units = BaseUnitsOf(font());
    const QSize size = MapDialogRect(QRect(0, 0, m_template.cx, m_template.cy)).size();
    if (!pParent && !m_template.bSizingBorder)
        setFixedSize(size);
    else
        resize(size);

    BuildControls();
    // Raised so that thumbs moved while OnInitDialog fills the controls only set a flag;
    // SettleTrackbars then answers them together, before the observers first see the dialog.
    ++m_nHandlerDepth;
    OnInitDialog();
    --m_nHandlerDepth;
    SettleTrackbars();
    NotifyObservers();
    if (m_template.bVisible) show();
}

int Dialog::DoModal() {
    Create(nullptr);
    setWindowModality(Qt::ApplicationModal);
    const int nResult = CurrentDialogHost().RunModal(*this);
    hide();
    return nResult;
}

void Dialog::EndDialog(int nResult) {
    // Stored as well as passed to the loop, since RunModalLoop returns the member and a dialog may
    // be ended with no loop running.
    m_nResult = nResult;
    if (m_pModalLoop) m_pModalLoop->exit(nResult);
    hide();
}

int Dialog::RunModalLoop() {
    QEventLoop loop;
    m_pModalLoop = &loop;
    show();
    loop.exec();
    // The loop is a local; a later EndDialog must not find a pointer to it.
    m_pModalLoop = nullptr;
    return m_nResult;
}

bool Dialog::UpdateData(bool bSaveAndValidate) {
    DataExchange dx(*this, bSaveAndValidate);
    // Writing a control can emit the same signals as a user's action; Notify drops them while this
    // is set. Thumb movement is still recorded and settles after the exchange.
    m_bExchanging = true;
    DoDataExchange(dx);
    m_bExchanging = false;
    return !dx.Failed();
}

int Dialog::MessageBox(const std::string& text) {
    return ShowMessageBox(this, text);
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

QWidget* Dialog::GetDlgItem(int nId) const {
    for (const ControlInfo& info : m_vecControls)
        if (info.nId == nId) return info.pWidget;
    return nullptr;
}

ControlKind Dialog::GetDlgItemKind(int nId) const {
    for (const ControlInfo& info : m_vecControls)
        if (info.nId == nId) return info.kind;
    return ControlKind::Label;
}

std::string Dialog::GetDlgItemText(int nId) const {
    return ControlText(GetDlgItem(nId), GetDlgItemKind(nId));
}

void Dialog::SetDlgItemText(int nId, const std::string& text) {
    SetControlText(GetDlgItem(nId), GetDlgItemKind(nId), text);
}

void Dialog::BuildControls() {
    for (const ControlTemplate& row : m_template.controls) {
        QWidget* pWnd = BuildControl(row);
        if (row.styles & kDisabled) pWnd->setEnabled(false);
        if (row.styles & kNoTabStop) pWnd->setFocusPolicy(Qt::ClickFocus);
        if (row.nId != kNoId) m_vecControls.push_back({row.nId, row.kind, pWnd});
    }
}

QWidget* Dialog::BuildControl(const ControlTemplate& row) {
    QWidget* pWnd = NewControl(row);
    Place(*pWnd, row, MapDialogRect(QRect(row.x, row.y, row.cx, row.cy)));
    return pWnd;
}

QWidget* Dialog::NewControl(const ControlTemplate& row) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
        case ControlKind::Label:
            return NewLabel(text, this);
        case ControlKind::GroupBox:
            return new QGroupBox(text, this);
        case ControlKind::Edit:
            return NewEdit(row, text, this);
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
            return NewButton(row, text);
        case ControlKind::Trackbar:
            return NewTrackbar(row.nId);
        case ControlKind::ComboBox:
            return NewComboBox(row.nId);
        case ControlKind::Icon:
            return NewIcon(text, this);
        case ControlKind::Tab:
            return NewTabStrip(row.nId);
    }
    return nullptr;
}

QWidget* Dialog::NewButton(const ControlTemplate& row, const QString& text) {
    QAbstractButton* pButton = nullptr;
    if (row.kind == ControlKind::CheckBox) {
        pButton = new QCheckBox(text, this);
    } else {
        auto* pPush = new QPushButton(text, this);
        pPush->setDefault(row.styles & kDefaultButton);
        pButton = pPush;
    }
    connect(pButton, &QAbstractButton::clicked, this,
            [this, nId = row.nId] { Notify(nId, Notification::Click); });
    return pButton;
}

QWidget* Dialog::NewTrackbar(int nId) {
    auto* pSlider = new Trackbar(this);
    connect(pSlider, &QSlider::valueChanged, this, [this, nId, pSlider] {
        const Trackbar::Mover mover = pSlider->CurrentMover();
        if (mover != Trackbar::Mover::Range) OnThumbMoved();
        if (mover == Trackbar::Mover::User) Notify(nId, Notification::Scroll);
    });
    return pSlider;
}

QWidget* Dialog::NewComboBox(int nId) {
    auto* pCombo = new QComboBox(this);
    pCombo->setEditable(true);
    pCombo->setInsertPolicy(QComboBox::NoInsert);
    pCombo->setCurrentIndex(-1);
    connect(pCombo, &QComboBox::currentIndexChanged, this,
            [this, nId] { Notify(nId, Notification::SelChange); });
    return pCombo;
}

QWidget* Dialog::NewTabStrip(int nId) {
    auto* pStrip = new TabStrip(this);
    connect(pStrip->Bar(), &QTabBar::currentChanged, this,
            [this, nId] { Notify(nId, Notification::SelChange); });
    return pStrip;
}

void Dialog::Notify(int nId, Notification event) {
    if (m_bExchanging) return;
    ++m_nHandlerDepth;
    bool bHandled = Dispatch(nId, event);
    --m_nHandlerDepth;
    // Only the outermost notification settles thumbs; a nested one leaves the flag for it. A move
    // settled here counts as handled even when no handler matched, so the observers run.
    if (m_nHandlerDepth == 0 && SettleTrackbars()) bHandled = true;
    if (bHandled) NotifyObservers();
}

// Runs every handler mapped to the pair, in the order mapped. OnOK and OnCancel are fallbacks for
// a click without a handler: mapping kIdOk replaces the OnOK call. Handlers must not map further
// messages, as growing the vector would invalidate the loop.
bool Dialog::Dispatch(int nId, Notification event) {
    bool bHandled = false;
    for (const Handler& handler : m_vecHandlers) {
        if (handler.nId == nId && handler.event == event) {
            handler.run();
            bHandled = true;
        }
    }
    if (bHandled || event != Notification::Click) return bHandled;
    if (nId == kIdOk) OnOK();
    if (nId == kIdCancel) OnCancel();
    return nId == kIdOk || nId == kIdCancel;
}

void Dialog::OnThumbMoved() {
    m_bThumbMoved = true;
    // One queued call covers any number of moves made before the event loop returns.
    if (m_nHandlerDepth > 0 || m_bSettleQueued) return;
    m_bSettleQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bSettleQueued = false;
            // Inside a handler's message box the handler's end takes care of it.
            if (m_nHandlerDepth == 0 && SettleTrackbars()) NotifyObservers();
        },
        Qt::QueuedConnection);
}

bool Dialog::SettleTrackbars() {
    bool bRan = false;
    while (m_bThumbMoved) {
        // Cleared before the call so that a move made by OnTrackbarsMoved asks for another pass.
        // If a pass moves a thumb from 3 to 5, a second one runs; setting 5 again emits no
        // valueChanged, and the loop ends. An override that moved a thumb on each pass would never
        // finish.
        m_bThumbMoved = false;
        ++m_nHandlerDepth;
        OnTrackbarsMoved();
        --m_nHandlerDepth;
        bRan = true;
    }
    return bRan;
}

void Dialog::AddHandledObserver(QObject* pContext, std::function<void()> fn) {
    m_vecObservers.push_back({pContext, std::move(fn)});
}

void Dialog::NotifyObservers() {
    std::erase_if(m_vecObservers, [](const Observer& observer) { return !observer.pContext; });
    // An observer may add another; the copy keeps this round as it began.
    const std::vector<Observer> observers = m_vecObservers;
    // The context is checked again in the loop because an earlier observer may have destroyed it.
    for (const Observer& observer : observers)
        if (observer.pContext) observer.run();
}

void Dialog::keyPressEvent(QKeyEvent* pEvent) {
    const int key = pEvent->key();
    const bool bEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!bEnter && key != Qt::Key_Escape) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    // A page has no reaction of its own; the keys stop there.
    pEvent->accept();
    if (!isWindow()) return;
    if (!bEnter) {
        OnCancel();
        return;
    }
    // Direct children only: a default button inside a hosted page does not answer for this window.
    for (QPushButton* pButton : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (pButton->isDefault() && pButton->isEnabled()) {
            pButton->click();
            return;
        }
    }
    OnOK();
}

void Dialog::showEvent(QShowEvent* pEvent) {
    QWidget::showEvent(pEvent);
    const bool bHasTrackbar =
        std::any_of(m_vecControls.begin(), m_vecControls.end(),
                    [](const ControlInfo& info) { return info.kind == ControlKind::Trackbar; });
    // Showing counts as a move, so OnTrackbarsMoved follows even if no thumb changed.
    if (bHasTrackbar) OnThumbMoved();
}

void Dialog::closeEvent(QCloseEvent* pEvent) {
    // Accepting lets the window close; OnCancel then ends a modal loop, which would otherwise keep
    // running behind a hidden window.
    pEvent->accept();
    OnCancel();
}
