#include "ui/LineChart.h"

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
constexpr int kBandAlpha = 60;

}  // namespace

LineChart::LineChart(const QString& strAxisTitle, QWidget* pParent)
    : QWidget(pParent), m_strAxisTitle(strAxisTitle) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LineChart::SetSeries(std::vector<Series> vecSeries) {
    m_vecSeries = std::move(vecSeries);
    update();
}

void LineChart::SetMark(std::optional<double> dMark) {
    m_dMark = dMark;
    update();
}

void LineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRect plot = rect().adjusted(kMarginLeft, kMarginTop, -kMarginRight, -kMarginBottom);
    if (plot.width() <= 0 || plot.height() <= 0) return;

    double xLeast = 0.0;
    double xLargest = 0.0;
    bool bAny = false;
    for (const Series& series : m_vecSeries) {
        for (const QPointF& point : series.points) {
            xLeast = bAny ? std::min(xLeast, point.x()) : point.x();
            xLargest = bAny ? std::max(xLargest, point.x()) : point.x();
            bAny = true;
        }
    }
    auto xOf = [&](double x) {
        const double span = xLargest > xLeast ? xLargest - xLeast : 1.0;
        return plot.left() + (x - xLeast) / span * plot.width();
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
    const QRect below(plot.left(), plot.bottom() + 2, plot.width(), metrics.height());
    if (bAny) {
        painter.drawText(below, Qt::AlignLeft, QString::number(static_cast<qlonglong>(xLeast)));
        painter.drawText(below, Qt::AlignRight, QString::number(static_cast<qlonglong>(xLargest)));
    }
    painter.drawText(below, Qt::AlignHCenter, m_strAxisTitle);

    if (m_dMark && bAny && *m_dMark >= xLeast && *m_dMark <= xLargest) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DashLine));
        const double x = xOf(*m_dMark);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    int legendX = plot.left();
    const int legendY = plot.bottom() + 4 + metrics.height();
    for (const Series& series : m_vecSeries) {
        if (series.upper.size() == series.points.size() && !series.points.empty()) {
            QPainterPath band;
            for (std::size_t i = 0; i < series.points.size(); ++i) {
                const QPointF point(xOf(series.points[i].x()), yOf(series.upper[i]));
                i == 0 ? band.moveTo(point) : band.lineTo(point);
            }
            for (std::size_t i = series.points.size(); i-- > 0;)
                band.lineTo(xOf(series.points[i].x()), yOf(series.points[i].y()));
            QColor shade = series.colour;
            shade.setAlpha(kBandAlpha);
            painter.fillPath(band, shade);
        }
        QPainterPath path;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const QPointF point(xOf(series.points[i].x()), yOf(series.points[i].y()));
            i == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        painter.setPen(QPen(series.colour, 2));
        painter.drawPath(path);
        // A single point, which a path does not show.
        if (series.points.size() == 1) painter.drawEllipse(path.currentPosition(), 2, 2);

        painter.drawLine(legendX, legendY + metrics.height() / 2, legendX + 16,
                         legendY + metrics.height() / 2);
        painter.setPen(palette().color(QPalette::Text));
        const int textWidth = metrics.horizontalAdvance(series.strName);
        painter.drawText(legendX + 20, legendY, textWidth, metrics.height(), Qt::AlignLeft,
                         series.strName);
        legendX += 20 + textWidth + 16;
    }
}
