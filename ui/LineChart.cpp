#include "ui/CumulativeChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Room for the axis labels: left, top, right, bottom.
constexpr int kMarginLeft = 44;
constexpr int kMarginTop = 14;
constexpr int kMarginRight = 12;
constexpr int kMarginBottom = 36;
constexpr int kPercentSteps = 4;  // gridlines at 0, 25, 50, 75 and 100 %

}  // namespace

CumulativeChart::CumulativeChart(QWidget* pParent) : QWidget(pParent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CumulativeChart::SetSeries(std::vector<Series> vecSeries) {
    m_vecSeries = std::move(vecSeries);
    update();
}

void CumulativeChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRect plot = rect().adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom);
    if (plot.width() <= 0 || plot.height() <= 0) return;

    std::size_t nAttempts = 1;
    for (const Series& series : m_vecSeries)
        nAttempts = std::max(nAttempts, series.vecCumulative.size());
    auto xOf = [&](double attempt) {
        const double span = nAttempts > 1 ? static_cast<double>(nAttempts - 1) : 1.0;
        return plot.left() + (attempt - 1.0) / span * plot.width();
    };
    auto yOf = [&](double p) { return plot.bottom() - p * plot.height(); };

    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(palette().color(QPalette::Mid));
    for (int i = 0; i <= kPercentSteps; ++i) {
        const double p = static_cast<double>(i) / kPercentSteps;
        const int y = static_cast<int>(yOf(p));
        painter.drawLine(plot.left(), y, plot.right(), y);
        const QString label = QString("%1%").arg(100 * i / kPercentSteps);
        painter.drawText(QRect(0, y - metrics.height() / 2, kMarginLeft - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(plot);
    painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()),
                     Qt::AlignLeft, "1");
    painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()),
                     Qt::AlignRight, QString::number(nAttempts));
    painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()),
                     Qt::AlignHCenter, QString::fromUtf8("시도 횟수"));

    int legendX = plot.left();
    const int legendY = plot.bottom() + 4 + metrics.height();
    for (const Series& series : m_vecSeries) {
        QPainterPath path;
        for (std::size_t i = 0; i < series.vecCumulative.size(); ++i) {
            const QPointF point(xOf(static_cast<double>(i + 1)), yOf(series.vecCumulative[i]));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(series.colour, 2));
        painter.drawPath(path);
        // A certain first attempt is a single point, which a path does not show.
        if (series.vecCumulative.size() == 1) painter.drawEllipse(path.currentPosition(), 2, 2);

        painter.drawLine(legendX, legendY + metrics.height() / 2, legendX + 16,
                         legendY + metrics.height() / 2);
        painter.setPen(palette().color(QPalette::Text));
        const int textWidth = metrics.horizontalAdvance(series.strName);
        painter.drawText(legendX + 20, legendY, textWidth, metrics.height(), Qt::AlignLeft,
                         series.strName);
        legendX += 20 + textWidth + 16;
    }
}
