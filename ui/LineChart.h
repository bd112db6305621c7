#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// A line chart of probabilities: 0..100 % up the side, a quantity along the
// bottom (attempts, gold) from its least to its largest value, one line per
// series with a legend. A series known only within bounds carries an upper
// line too, and the band between the two is shaded. A mark may stand at one
// place along the bottom.
class LineChart : public QWidget {
public:
    struct Series {
        QString strName;
        QColor colour;
        std::vector<QPointF> points;  // x along the bottom, y a probability
        std::vector<double> upper;    // empty, or the upper bound at each point
    };

    explicit LineChart(const QString& strAxisTitle, QWidget* pParent = nullptr);

    void SetSeries(std::vector<Series> vecSeries);
    const std::vector<Series>& GetSeries() const { return m_vecSeries; }
    void SetMark(std::optional<double> dMark);
    std::optional<double> Mark() const { return m_dMark; }

    QSize sizeHint() const override { return {420, 220}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QString m_strAxisTitle;
    std::vector<Series> m_vecSeries;
    std::optional<double> m_dMark;
};
