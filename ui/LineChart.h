#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// A line chart of probabilities: 0..100 % up the side, a whole quantity along
// the bottom (attempts, gold) from its least to its largest value, labelled
// at round values with grouped digits, one line per series with a legend. A
// series known only within bounds carries an upper line too, and the band
// between the two is shaded and named in the legend. A series of steps holds
// each value until the next point. A mark may stand at one place along the
// bottom. Disabled, the chart greys its lines: the figures are not current.
class LineChart : public QWidget {
public:
    struct Series {
        QString strName;
        QColor colour;
        std::vector<QPointF> points;  // x along the bottom, y a probability
        std::vector<double> upper;    // empty, or the upper bound at each point
        QString strBandName = {};     // the band's name in the legend
        bool bSteps = false;
        // Drawn in order: a line under a narrower or dashed one still shows where they meet.
        double dWidth = 2.0;
        Qt::PenStyle style = Qt::SolidLine;
    };

    explicit LineChart(const QString& strAxisTitle, QWidget* pParent = nullptr);

    void SetSeries(std::vector<Series> vecSeries);
    const std::vector<Series>& GetSeries() const { return m_vecSeries; }
    // The mark's name, if any, stands at its top.
    void SetMark(std::optional<double> dMark, const QString& strName = {});
    std::optional<double> Mark() const { return m_dMark; }

    QSize sizeHint() const override { return {420, 240}; }
    QSize minimumSizeHint() const override { return {240, 160}; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QString m_strAxisTitle;
    std::vector<Series> m_vecSeries;
    std::optional<double> m_dMark;
    QString m_strMarkName;
};
