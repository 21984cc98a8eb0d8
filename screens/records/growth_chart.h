// The growth chart as a widget: the four abilities over the school calendar with accidents,
// examinations and the graduation marked, and the hit rate in a small chart beneath.
#pragma once

#include "savedata/growth_series.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class QChart;
class QChartView;
class QPointF;

class GrowthChart final : public QWidget {
    Q_OBJECT
public:
    // `zoom` makes its least size that much larger, as its font already is.
    GrowthChart(const QFont& text_font, QWidget* parent = nullptr, double zoom = 1.0);

    void set_series(const GrowthSeries& series);
    const GrowthSeries& series() const { return m_series; }

    // The text shown for the week nearest to `x` on the calendar axis; empty without weeks.
    QString week_text_at(double x) const;
    // Both charts as they are on the screen, for saving as a picture.
    QImage picture();

protected:
    void changeEvent(QEvent* event) override;

private:
    void show_week(const QPointF& point, bool entering);

    QFont m_font;
    GrowthSeries m_series;
    QChartView* m_abilities = nullptr;
    QChartView* m_hit_rate = nullptr;
};
