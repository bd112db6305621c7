#include "ui/LineChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "ui/AnalysisFormat.h"
#include "ui/ChartSteps.h"
#include "ui/ChartTicks.h"

namespace {

constexpr int kMarginTop = 10;
constexpr int kMarginRight = 16;
constexpr int kPercentSteps = 4;  // gridlines at 0, 25, 50, 75 and 100 %
// Out of 255, so that the grid and other bands show through.
constexpr int kBandAlpha = 60;
constexpr int kSampleWidth = 18;  // of a line or band in the legend
constexpr int kLegendGap = 14;
constexpr int kLeastTickGap = 16;  // between two labels along the bottom

QPainterPath PathThrough(const std::vector<QPointF>& points) {
    QPainterPath path;
    // The first point moves the path; starting with a line would draw one from the origin.
    for (std::size_t i = 0; i < points.size(); ++i)
        i == 0 ? path.moveTo(points[i]) : path.lineTo(points[i]);
    return path;
}

// One entry of the legend: a series' line, or the band of its bounds.
struct LegendEntry {
    // Points into the chart's own series, so an entry is good for a single paint and must not
    // outlive a SetSeries.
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
        // The test for x > 0 lets an entry wider than the row stay on it alone instead of leaving
        // an empty row before it. With a width of 200 and entries 90 wide, the second starts at
        // 104 and ends at 194; the third would start at 208 and wraps.
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            ++row;
        }
        entry.at = QPoint(x, row * metrics.height());
        x += entryWidth + kLegendGap;
    }
    // row is the index of the last row, hence the one added.
    return entries.empty() ? 0 : row + 1;
}

// The series' entries of the legend, each band after its line.
std::vector<LegendEntry> LegendOf(const std::vector<LineChart::Series>& series) {
    std::vector<LegendEntry> legend;
    for (const LineChart::Series& one : series) {
        legend.push_back({&one, false, one.strName, {}});
        if (!one.upper.empty() && !one.strBandName.isEmpty())
            legend.push_back({&one, true, one.strBandName, {}});
    }
    return legend;
}

// Where the lines are drawn, and how a point maps onto it: the bottom runs
// from the least x of any series to the largest.
struct Plot {
    QRect area;
    int marginLeft = 0;
    int lineHeight = 0;
    int chartWidth = 0;
    double xLeast = 0.0;
    double xLargest = 0.0;
    bool bAny = false;  // whether any series has a point

    double XOf(double x) const {
        const double span = xLargest > xLeast ? xLargest - xLeast : 1.0;
        return area.left() + (x - xLeast) / span * area.width();
    }
    double YOf(double p) const { return area.bottom() - p * area.height(); }
    std::vector<QPointF> OnPlot(std::vector<QPointF> points) const {
        for (QPointF& point : points) point = {XOf(point.x()), YOf(point.y())};
        return points;
    }
    bool Shows(const std::optional<double>& mark) const {
        return mark && bAny && *mark >= xLeast && *mark <= xLargest;
    }
};

void SpanPoints(Plot& plot, const std::vector<LineChart::Series>& series) {
    for (const LineChart::Series& one : series) {
        for (const QPointF& point : one.points) {
            plot.xLeast = plot.bAny ? std::min(plot.xLeast, point.x()) : point.x();
            plot.xLargest = plot.bAny ? std::max(plot.xLargest, point.x()) : point.x();
            plot.bAny = true;
        }
    }
}

// The colours the chart draws with. Figures of an earlier question stay in
// view, greyed, while a new one is solved.
struct Ink {
    QColor grid;
    QColor text;
    QColor greyed;
    QBrush base;
    bool bEnabled = true;

    QColor Of(const LineChart::Series& series) const { return bEnabled ? series.colour : greyed; }
    QColor BandOf(const LineChart::Series& series) const {
        QColor shade = Of(series);
        shade.setAlpha(kBandAlpha);
        return shade;
    }
};

void DrawPercentGrid(QPainter& painter, const Plot& plot, const Ink& ink) {
    painter.setPen(ink.grid);
    for (int i = 0; i <= kPercentSteps; ++i) {
        const int y = static_cast<int>(plot.YOf(static_cast<double>(i) / kPercentSteps));
        painter.drawLine(plot.area.left(), y, plot.area.right(), y);
        painter.setPen(ink.text);
        painter.drawText(QRect(0, y - plot.lineHeight / 2, plot.marginLeft - 4, plot.lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1%").arg(100 * i / kPercentSteps));
        painter.setPen(ink.grid);
    }
}

// Gridlines along the bottom at round values, as many as their labels leave room for.
void DrawBottomTicks(QPainter& painter, const Plot& plot, const Ink& ink) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect& area = plot.area;
    const QString widest = GroupedGoldText(plot.xLargest);
    const int most = area.width() / (metrics.horizontalAdvance(widest) + kLeastTickGap);
    for (const double tick : AxisTicks(plot.xLeast, plot.xLargest, std::max(most, 1))) {
        const int x = static_cast<int>(plot.XOf(tick));
        painter.setPen(ink.grid);
        painter.drawLine(x, area.top(), x, area.bottom() + 3);
        const QString label = GroupedGoldText(tick);
        const int labelWidth = metrics.horizontalAdvance(label);
        const int left = std::clamp(x - labelWidth / 2, 0, plot.chartWidth - labelWidth);
        painter.setPen(ink.text);
        painter.drawText(QRect(left, area.bottom() + 4, labelWidth, plot.lineHeight),
                         Qt::AlignCenter, label);
    }
}

void DrawFrame(QPainter& painter, const Plot& plot, const Ink& ink, const QString& strAxisTitle) {
    const QRect& area = plot.area;
    painter.setPen(ink.text);
    painter.drawRect(area);
    painter.drawText(
        QRect(area.left(), area.bottom() + 4 + plot.lineHeight, area.width(), plot.lineHeight),
        Qt::AlignHCenter, strAxisTitle);
}

void DrawMarkLine(QPainter& painter, const Plot& plot, const Ink& ink, double mark) {
    painter.setPen(QPen(ink.text, 1, Qt::DashLine));
    const double x = plot.XOf(mark);
    painter.drawLine(QPointF(x, plot.area.top()), QPointF(x, plot.area.bottom()));
}

// The shade between a series' lower line and its upper one, where it has both.
void DrawBands(QPainter& painter, const Plot& plot, const Ink& ink,
               const std::vector<LineChart::Series>& series) {
    for (const LineChart::Series& one : series) {
        if (one.upper.size() != one.points.size() || one.points.empty()) continue;
        std::vector<QPointF> upper;
        for (std::size_t i = 0; i < one.points.size(); ++i)
            upper.emplace_back(one.points[i].x(), one.upper[i]);
        std::vector<QPointF> lower = one.bSteps ? StepsBelow(one.points) : one.points;
        QPainterPath band = PathThrough(plot.OnPlot(one.bSteps ? StepsAbove(upper) : upper));
        for (auto it = lower.rbegin(); it != lower.rend(); ++it)
            band.lineTo(plot.XOf(it->x()), plot.YOf(it->y()));
        painter.fillPath(band, ink.BandOf(one));
    }
}

void DrawLines(QPainter& painter, const Plot& plot, const Ink& ink,
               const std::vector<LineChart::Series>& series) {
    for (const LineChart::Series& one : series) {
        const QPainterPath path =
            PathThrough(plot.OnPlot(one.bSteps ? StepsBelow(one.points) : one.points));
        // Square corners, so that a row of small steps reads as steps, not beads.
        painter.setPen(QPen(ink.Of(one), one.dWidth, one.style, Qt::FlatCap,
                            one.bSteps ? Qt::MiterJoin : Qt::RoundJoin));
        painter.drawPath(path);
        // A single point, which a path does not show.
        if (one.points.size() == 1) painter.drawEllipse(path.currentPosition(), 2, 2);
    }
}

// The mark's name over the lines, beside the mark on the side with room for it.
void DrawMarkName(QPainter& painter, const Plot& plot, const Ink& ink, double mark,
                  const QString& strName) {
    const double x = plot.XOf(mark);
    const int nameWidth = painter.fontMetrics().horizontalAdvance(strName);
    const bool bRight = x + 4 + nameWidth <= plot.area.right();
    const QRectF name(bRight ? x + 3 : x - 5 - nameWidth, plot.area.top() + 2, nameWidth + 2,
                      plot.lineHeight);
    painter.fillRect(name, ink.base);
    painter.setPen(ink.text);
    painter.drawText(name, Qt::AlignCenter, strName);
}

void DrawLegend(QPainter& painter, const Plot& plot, const Ink& ink,
                const std::vector<LegendEntry>& legend) {
    const int lineHeight = plot.lineHeight;
    const QPoint legendAt(plot.area.left(), plot.area.bottom() + 6 + 2 * lineHeight);
    for (const LegendEntry& entry : legend) {
        const QPoint at = legendAt + entry.at;
        const int middle = at.y() + lineHeight / 2;
        if (entry.bBand) {
            painter.fillRect(QRect(at.x(), at.y() + 2, kSampleWidth, lineHeight - 4),
                             ink.BandOf(*entry.pSeries));
        } else {
            painter.setPen(
                QPen(ink.Of(*entry.pSeries), entry.pSeries->dWidth, entry.pSeries->style));
            painter.drawLine(at.x(), middle, at.x() + kSampleWidth, middle);
        }
        painter.setPen(ink.text);
        painter.drawText(at.x() + kSampleWidth + 4, at.y(), plot.chartWidth, lineHeight,
                         Qt::AlignLeft, entry.strText);
    }
}

}  // namespace

LineChart::LineChart(const QString& strAxisTitle, QWidget* pParent)
    : QWidget(pParent), m_strAxisTitle(strAxisTitle) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LineChart::SetSeries(std::vector<Series> vecSeries) {
    m_vecSeries = std::move(vecSeries);
    // Schedules a paint rather than painting, so several setters in a row normally cost one.
    update();
}

// The mark is an x value in the units of the points; an empty one removes it.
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

    // The legend's rows below the axis set how much room the lines have.
    std::vector<LegendEntry> legend = LegendOf(m_vecSeries);
    Plot plot;
    plot.lineHeight = metrics.height();
    plot.chartWidth = width();
    plot.marginLeft = metrics.horizontalAdvance(QStringLiteral("100%")) + 8;
    const int legendRows = LayOutLegend(legend, metrics, width() - plot.marginLeft - kMarginRight);
    const int marginBottom = (2 + legendRows) * plot.lineHeight + 8;
    plot.area = rect().adjusted(plot.marginLeft, kMarginTop, -kMarginRight, -marginBottom);
    if (plot.area.width() <= 0 || plot.area.height() <= 0) return;
    SpanPoints(plot, m_vecSeries);

    const Ink ink{palette().color(QPalette::Mid), palette().color(QPalette::Text),
                  palette().color(QPalette::Disabled, QPalette::Text), palette().base(),
                  isEnabled()};
    DrawPercentGrid(painter, plot, ink);
    if (plot.bAny) DrawBottomTicks(painter, plot, ink);
    DrawFrame(painter, plot, ink, m_strAxisTitle);
    if (plot.Shows(m_dMark)) DrawMarkLine(painter, plot, ink, *m_dMark);
    DrawBands(painter, plot, ink, m_vecSeries);
    DrawLines(painter, plot, ink, m_vecSeries);
    if (plot.Shows(m_dMark) && !m_strMarkName.isEmpty())
        DrawMarkName(painter, plot, ink, *m_dMark, m_strMarkName);
    DrawLegend(painter, plot, ink, legend);
}
