#pragma once

#include <QWidget>
#include <functional>

class QProgressBar;
class QTimer;

// A live solve's progress as an analysis tab shows it: hidden until the solve
// has run a second, then a bar beside a button that cancels it. The bar and
// the button carry the tab's own object names, by which its tests find them.
class SolveProgressRow : public QWidget {
public:
    static constexpr int kDelayMs = 1000;
    // The bar's maximum, which it reaches as the solve ends.
    static constexpr int kSteps = 1000;

    SolveProgressRow(const QString& strBarName, const QString& strCancelName,
                     std::function<void()> onCancel);

    QProgressBar* Bar() const { return m_pBar; }
    // A solve begins: the row shows once it has run a while, unless already in view.
    void Start();
    // The share done, from 0 to 1.
    void Tell(double fraction);
    // The solve is over, answered or not.
    void End();

private:
    QProgressBar* m_pBar;
    QTimer* m_pDelay;
};
