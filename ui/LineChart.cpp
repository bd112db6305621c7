#include "ui/LineChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "ui/AnalysisFormat.h"
#include "ui/ChartSteps.h"
#include "ui/ChartTicks.h"

namespace {

constexpr int kMarginTop = 10;
constexpr int kMarginRight = 16;
constexpr int kPercentSteps = 4;  // gridlines at 0, 25, 50, 75 and 100 %
constexpr int kBandAlpha = 60;
constexpr int kSampleWidth = 18;  // of a line or band in the legend
constexpr int kLegendGap = 14;
constexpr int kLeastTickGap = 16;  // between two labels along the bottom

QPainterPath PathThrough(const std::vector<QPointF>& points) {
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i)
        i == 0 ? path.moveTo(points[i]) : path.lineTo(points[i]);
    return path;
}

// One entry of the legend: a series' line, or the band of its bounds.
struct LegendEntry {
    const LineChart::Series* pSeries;
    bool bBand;
    QString strText;
    QPoint at;
};

// The legend laid out in rows across `width`; the rows it takes.
int LayOutLegend(std::vector<LegendEntry>& entries, const QFontMetrics& metrics, int width) {
    int x = 0;
    int row = 0;
    for (LegendEntry& entry : entries) {
        const int entryWidth = kSampleWidth + 4 + metrics.horizontalAdvance(entry.strText);
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            ++row;
        }
        entry.at = QPoint(x, row * metrics.height());
        x += entryWidth + kLegendGap;
    }
    return entries.empty() ? 0 : row + 1;
}

}  // namespace

LineChart::LineChart(const QString& strAxisTitle, QWidget* pParent)
    : QWidget(pParent), m_strAxisTitle(strAxisTitle) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LineChart::SetSeries(std::vector<Series> vecSeries) {
    m_vecSeries = std::move(vecSeries);
    update();
}

void LineChart::SetMark(std::optional<double> dMark, const QString& strName) {
    m_dMark = dMark;
    m_strMarkName = strName;
    update();
}

void LineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();

    std::vector<LegendEntry> legend;
    for (const Series& series : m_vecSeries) {
        legend.push_back({&series, false, series.strName, {}});
        if (!series.upper.empty() && !series.strBandName.isEmpty())
            legend.push_back({&series, true, series.strBandName, {}});
    }
    const int marginLeft = metrics.horizontalAdvance(QStringLiteral("100%")) + 8;
    const int legendRows = LayOutLegend(legend, metrics, width() - marginLeft - kMarginRight);
    const int marginBottom = (2 + legendRows) * lineHeight + 8;
    const QRect plot = rect().adjusted(marginLeft, kMarginTop, -kMarginRight, -marginBottom);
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
    auto onPlot = [&](std::vector<QPointF> points) {
        for (QPointF& point : points) point = {xOf(point.x()), yOf(point.y())};
        return points;
    };

    const QColor grid = palette().color(QPalette::Mid);
    const QColor text = palette().color(QPalette::Text);
    painter.setPen(grid);
    for (int i = 0; i <= kPercentSteps; ++i) {
        const int y = static_cast<int>(yOf(static_cast<double>(i) / kPercentSteps));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - lineHeight / 2, marginLeft - 4, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1%").arg(100 * i / kPercentSteps));
        painter.setPen(grid);
    }
    if (bAny) {
        const QString widest = GroupedGoldText(xLargest);
        const int most = plot.width() / (metrics.horizontalAdvance(widest) + kLeastTickGap);
        for (const double tick : AxisTicks(xLeast, xLargest, std::max(most, 1))) {
            const int x = static_cast<int>(xOf(tick));
            painter.setPen(grid);
            painter.drawLine(x, plot.top(), x, plot.bottom() + 3);
            const QString label = GroupedGoldText(tick);
            const int labelWidth = metrics.horizontalAdvance(label);
            const int left = std::clamp(x - labelWidth / 2, 0, width() - labelWidth);
            painter.setPen(text);
            painter.drawText(QRect(left, plot.bottom() + 4, labelWidth, lineHeight),
                             Qt::AlignCenter, label);
        }
    }
    painter.setPen(text);
    painter.drawRect(plot);
    painter.drawText(QRect(plot.left(), plot.bottom() + 4 + lineHeight, plot.width(), lineHeight),
                     Qt::AlignHCenter, m_strAxisTitle);

    if (m_dMark && bAny && *m_dMark >= xLeast && *m_dMark <= xLargest) {
        painter.setPen(QPen(text, 1, Qt::DashLine));
        const double x = xOf(*m_dMark);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    // Figures of an earlier question stay in view, greyed, while a new one is solved.
    auto colourOf = [&](const Series& series) {
        return isEnabled() ? series.colour : palette().color(QPalette::Disabled, QPalette::Text);
    };
    auto bandOf = [&](const Series& series) {
        QColor shade = colourOf(series);
        shade.setAlpha(kBandAlpha);
        return shade;
    };
    for (const Series& series : m_vecSeries) {
        if (series.upper.size() != series.points.size() || series.points.empty()) continue;
        std::vector<QPointF> upper;
        for (std::size_t i = 0; i < series.points.size(); ++i)
            upper.emplace_back(series.points[i].x(), series.upper[i]);
        std::vector<QPointF> lower = series.bSteps ? StepsBelow(series.points) : series.points;
        QPainterPath band = PathThrough(onPlot(series.bSteps ? StepsAbove(upper) : upper));
        for (auto it = lower.rbegin(); it != lower.rend(); ++it)
            band.lineTo(xOf(it->x()), yOf(it->y()));
        painter.fillPath(band, bandOf(series));
    }
    for (const Series& series : m_vecSeries) {
        const QPainterPath path =
            PathThrough(onPlot(series.bSteps ? StepsBelow(series.points) : series.points));
        // Square corners, so that a row of small steps reads as steps, not beads.
        painter.setPen(QPen(colourOf(series), series.dWidth, series.style, Qt::FlatCap,
                            series.bSteps ? Qt::MiterJoin : Qt::RoundJoin));
        painter.drawPath(path);
        // A single point, which a path does not show.
        if (series.points.size() == 1) painter.drawEllipse(path.currentPosition(), 2, 2);
    }

    // The mark's name over the lines, beside the mark on the side with room for it.
    if (m_dMark && bAny && *m_dMark >= xLeast && *m_dMark <= xLargest && !m_strMarkName.isEmpty()) {
        const double x = xOf(*m_dMark);
        const int nameWidth = metrics.horizontalAdvance(m_strMarkName);
        const bool bRight = x + 4 + nameWidth <= plot.right();
        const QRectF name(bRight ? x + 3 : x - 5 - nameWidth, plot.top() + 2, nameWidth + 2,
                          lineHeight);
        painter.fillRect(name, palette().base());
        painter.setPen(text);
        painter.drawText(name, Qt::AlignCenter, m_strMarkName);
    }

    const QPoint legendAt(plot.left(), plot.bottom() + 6 + 2 * lineHeight);
    for (const LegendEntry& entry : legend) {
        const QPoint at = legendAt + entry.at;
        const int middle = at.y() + lineHeight / 2;
        if (entry.bBand) {
            painter.fillRect(QRect(at.x(), at.y() + 2, kSampleWidth, lineHeight - 4),
                             bandOf(*entry.pSeries));
        } else {
            painter.setPen(
                QPen(colourOf(*entry.pSeries), entry.pSeries->dWidth, entry.pSeries->style));
            painter.drawLine(at.x(), middle, at.x() + kSampleWidth, middle);
        }
        painter.setPen(text);
        painter.drawText(at.x() + kSampleWidth + 4, at.y(), width(), lineHeight, Qt::AlignLeft,
                         entry.strText);
    }
}
