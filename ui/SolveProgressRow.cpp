#include "ui/SolveProgressRow.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <utility>

#include "ui/AnalysisFormat.h"

SolveProgressRow::SolveProgressRow(const QString& strBarName, const QString& strCancelName,
                                   std::function<void()> onCancel) {
    m_pBar = new QProgressBar;
    m_pBar->setObjectName(strBarName);
    m_pBar->setRange(0, kSteps);
    auto* pCancel = new QPushButton(Utf8("취소"));
    pCancel->setObjectName(strCancelName);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBar, 1);
    pLayout->addWidget(pCancel);
    hide();
    m_pDelay = new QTimer(this);
    m_pDelay->setSingleShot(true);
    m_pDelay->setInterval(kDelayMs);
    connect(m_pDelay, &QTimer::timeout, this, &QWidget::show);
    connect(pCancel, &QPushButton::clicked, this, std::move(onCancel));
}

void SolveProgressRow::Start() {
    if (!isVisible()) m_pDelay->start();
}

void SolveProgressRow::Tell(double fraction) {
    m_pBar->setRange(0, kSteps);
    m_pBar->setValue(static_cast<int>(std::lround(fraction * kSteps)));
}

void SolveProgressRow::End() {
    m_pDelay->stop();
    hide();
}
