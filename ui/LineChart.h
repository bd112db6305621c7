#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

// A line chart of the cumulative probability of success by attempt: attempt
// 1.. on the horizontal axis, 0..100 % on the vertical, one line per series
// with a legend.
class CumulativeChart : public QWidget {
public:
    struct Series {
        QString strName;
        QColor colour;
        std::vector<double> vecCumulative;  // index 0: after the first attempt
    };

    explicit CumulativeChart(QWidget* pParent = nullptr);

    void SetSeries(std::vector<Series> vecSeries);
    const std::vector<Series>& GetSeries() const { return m_vecSeries; }

    QSize sizeHint() const override { return {420, 220}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    std::vector<Series> m_vecSeries;
};
