// The growth chart: Qt Charts series from the core's points, the calendar axis, the markers
// and the week under the pointer.
#include "screens/records/growth_chart.h"
#include "screens/records/game_text.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A week's values, a line each, in the player's language.
QString week_lines_text(const WeekValues& week)
{
    QStringList lines;
    for (const Message& line : week_lines(week))
        lines << game_text(line);
    return lines.join(QLatin1Char('\n'));
}

// Besides its colour, each line has a dash pattern (in pen widths; none is solid) and a mark
// of its own, so that the four are told apart by someone who cannot tell the colours apart,
// and on a picture printed in black and white.
enum class Mark { circle, square, triangle, cross };
struct Line {
    const char* name;
    const char* object;
    std::vector<ChartPoint> GrowthSeries::*points;
    QColor colour;
    QList<qreal> dashes;
    Mark mark;
};
const Line kLines[] = {
    {QT_TRANSLATE_NOOP("GrowthChart", "筋力"), "kinnryoku", &GrowthSeries::kinnryoku, QColor(0xc0, 0x39, 0x2b), {}, Mark::circle},
    {QT_TRANSLATE_NOOP("GrowthChart", "型のよさ"), "kata", &GrowthSeries::kata, QColor(0x1f, 0x4e, 0x9c), {4, 2}, Mark::square},
    {QT_TRANSLATE_NOOP("GrowthChart", "運"), "un", &GrowthSeries::un, QColor(0x2e, 0x8b, 0x57), {1, 2}, Mark::triangle},
    {QT_TRANSLATE_NOOP("GrowthChart", "疲れ"), "tukare", &GrowthSeries::tukare, QColor(0x80, 0x80, 0x80), {4, 2, 1, 2}, Mark::cross},
};
constexpr int kMarkSize = 11;
constexpr int kMarkWeeks = 12;

QPen line_pen(const Line& line)
{
    QPen pen(line.colour, 2);
    if (!line.dashes.isEmpty()) {
        pen.setCapStyle(Qt::FlatCap);  // square caps would close the gaps of the dots
        pen.setDashPattern(line.dashes);
    }
    return pen;
}

// The line's mark, in its colour with a darker rim. Qt Charts draws it on the line and,
// over a piece of the line, in the legend.
QImage mark_picture(const Line& line)
{
    QImage image(kMarkSize, kMarkSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line.colour.darker(180), 1));
    p.setBrush(line.colour);
    const QRectF box(1, 1, kMarkSize - 2, kMarkSize - 2);
    switch (line.mark) {
    case Mark::circle:
        p.drawEllipse(box);
        break;
    case Mark::square:
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case Mark::triangle:
        p.drawPolygon(QPolygonF({QPointF(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()}));
        break;
    case Mark::cross:
        p.setPen(QPen(line.colour.darker(140), 2.5));
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
        break;
    }
    return image;
}

// A mark every twelve weeks of the calendar, each line's three weeks after the one before's,
// so that the marks of lines that run together stand apart; a line too short to reach its
// first mark shows it on its last point.
void place_marks(QXYSeries* series, const QImage& mark, int line_index)
{
    const QList<QPointF> points = series->points();
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> hidden;
    double next = points.isEmpty() ? 0 : points.first().x() + line_index * kMarkWeeks / 4;
    bool marked = false;
    for (int i = 0; i < points.size(); ++i) {
        if (points[i].x() >= next) {
            next = points[i].x() + kMarkWeeks;
            marked = true;
        } else {
            hidden[i][QXYSeries::PointConfiguration::Visibility] = false;
        }
    }
    if (!marked)
        hidden.remove(static_cast<int>(points.size()) - 1);
    series->setPointsConfiguration(hidden);
    series->setMarkerSize(kMarkSize);
    series->setLightMarker(mark);
}

// The calendar axis both charts share: one label on the first week of each term's month.
QCategoryAxis* calendar_axis(const QFont& font, bool labelled)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(-1);
    for (const AxisTick& tick : calendar_ticks())
        axis->append(game_text(tick.label), tick.x);
    axis->setRange(-1, kGraduationPosition + 2);
    axis->setLabelsFont(font);
    axis->setLabelsVisible(labelled);
    axis->setGridLineVisible(true);
    return axis;
}

// 1, 2 or 5 times a power of ten, at least `rough`.
double round_step(double rough)
{
    if (!(rough > 0))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

QChart* new_chart(const QFont& font)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setFont(font);
    chart->legend()->setAlignment(Qt::AlignRight);
    // Each entry drawn as its series is (the line's mark on a piece of the line, a marker's
    // shape) rather than as a square that differs in colour alone.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    return chart;
}

// Only the first of several series that share a name is shown in the legend.
void hide_from_legend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// A tooltip is read as markup when it looks like it; the practice and rank texts come from
// the store and are shown as they are, in the game's face.
QString html_lines(const QString& text, const QFont& font)
{
    QString family = font.family();
    family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';'));
    return QStringLiteral("<p style='white-space:pre; font-family:\"%1\"'>").arg(family.toHtmlEscaped())
         + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// What a screen reader says of each chart, which it cannot look at: the span of the
// record, the last week's values and what happened on the way.
QString abilities_summary(const GrowthSeries& series)
{
    if (series.weeks.empty())
        return GrowthChart::tr("まだ記録がありません。");
    QString last = week_lines_text(series.weeks.back());
    last.replace(QLatin1Char('\n'), GrowthChart::tr("、"));
    return GrowthChart::tr("%1から%2まで。最後の記録: %3。事故 %4回、段級審査 %5回。")
        .arg(game_text(week_message(series.weeks.front().x)), game_text(week_message(series.weeks.back().x)), last)
        .arg(series.accidents.size())
        .arg(series.examinations.size());
}

QString hit_rate_summary(const GrowthSeries& series)
{
    if (series.hit_rate.empty())
        return GrowthChart::tr("まだ的前の記録がありません。");
    return GrowthChart::tr("最後の的中率 %1%。").arg(std::lround(series.hit_rate.back().y));
}

// A chart is read, not worked: the keyboard passes it by, and a screen reader finds it,
// and the surface Qt draws it on, by name.
void name_view(QChartView* view, const QString& name)
{
    view->setFocusPolicy(Qt::NoFocus);
    view->setAccessibleName(name);
    view->viewport()->setAccessibleName(name);
}

} // namespace

GrowthChart::GrowthChart(const QFont& text_font, QWidget* parent, double zoom)
    : QWidget(parent)
    , m_font(text_font)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_abilities = new QChartView(this);
    m_abilities->setObjectName(QStringLiteral("abilities"));
    m_abilities->setRenderHint(QPainter::Antialiasing);
    m_abilities->setMinimumSize(QSize(760, 380) * zoom);
    m_hit_rate = new QChartView(this);
    m_hit_rate->setObjectName(QStringLiteral("hit_rate"));
    m_hit_rate->setRenderHint(QPainter::Antialiasing);
    m_hit_rate->setFixedHeight(int(150 * zoom));
    layout->addWidget(m_abilities, 1);
    layout->addWidget(m_hit_rate);
    set_series({});
}

void GrowthChart::set_series(const GrowthSeries& series)
{
    m_series = series;
    QFont small = m_font;
    if (m_font.pixelSize() > 0)
        small.setPixelSize(std::max(9, m_font.pixelSize() * 9 / 10));
    else
        small.setPointSizeF(m_font.pointSizeF() * 0.9);

    QChart* chart = new_chart(m_font);
    QCategoryAxis* x = calendar_axis(small, true);
    auto* y = new QValueAxis;
    y->setRange(series.y_min, series.y_max);
    // Lines on round numbers, through 0, about five of them whatever the range.
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(round_step((series.y_max - series.y_min) / 5));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    int index = 0;
    for (const Line& line : kLines) {
        auto* s = new QLineSeries;
        s->setName(tr(line.name));
        s->setObjectName(QString::fromUtf8(line.object));
        for (const ChartPoint& p : series.*line.points)
            s->append(p.x, p.y);
        s->setPen(line_pen(line));
        place_marks(s, mark_picture(line), index++);
        attach(chart, s, x, y);
        connect(s, &QXYSeries::hovered, this, &GrowthChart::show_week);
    }

    auto* accidents = new QScatterSeries;
    accidents->setName(tr("事故"));
    accidents->setObjectName(QStringLiteral("accidents"));
    accidents->setMarkerShape(QScatterSeries::MarkerShapeStar);
    accidents->setMarkerSize(16);
    accidents->setColor(QColor(0xe0, 0x10, 0x10));
    accidents->setBorderColor(QColor(0x60, 0, 0));
    for (const ChartMarker& m : series.accidents)
        accidents->append(m.x, m.y);
    attach(chart, accidents, x, y);
    connect(accidents, &QXYSeries::hovered, this, &GrowthChart::show_week);

    // One series an examination, so that each carries its own grade as its point label.
    bool first = true;
    for (const ChartMarker& m : series.examinations) {
        auto* exam = new QScatterSeries;
        exam->setName(tr("段級審査"));
        exam->setObjectName(QStringLiteral("examination"));
        exam->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
        exam->setMarkerSize(13);
        exam->setColor(QColor(0xe8, 0xa8, 0x00));
        exam->setBorderColor(QColor(0x70, 0x50, 0x00));
        exam->append(m.x, m.y);
        // The label is a format: '@' would start a placeholder, so it is kept out.
        QString label = game_text(m.label);
        label.replace(QLatin1Char('@'), QStringLiteral("＠"));
        exam->setPointLabelsFormat(label);
        exam->setPointLabelsVisible(true);
        exam->setPointLabelsFont(small);
        exam->setPointLabelsColor(QColor(0x50, 0x38, 0x00));
        exam->setPointLabelsClipping(false);
        attach(chart, exam, x, y);
        connect(exam, &QXYSeries::hovered, this, &GrowthChart::show_week);
        if (!first)
            hide_from_legend(chart, exam);
        first = false;
    }

    if (series.graduation) {
        auto* graduation = new QLineSeries;
        graduation->setName(tr("卒業"));
        graduation->setObjectName(QStringLiteral("graduation"));
        graduation->append(*series.graduation, series.y_min);
        graduation->append(*series.graduation, series.y_max);
        graduation->setPen(QPen(QColor(0x8b, 0x00, 0x8b), 2, Qt::DashLine));
        attach(chart, graduation, x, y);
    }

    QChart* old = m_abilities->chart();
    m_abilities->setChart(chart);
    delete old;

    QChart* rates = new_chart(m_font);
    QCategoryAxis* rx = calendar_axis(small, false);
    auto* ry = new QValueAxis;
    ry->setRange(0, 100);
    ry->setTickCount(3);
    ry->setLabelFormat(QStringLiteral("%.0f%%"));
    ry->setLabelsFont(small);
    rates->addAxis(rx, Qt::AlignBottom);
    rates->addAxis(ry, Qt::AlignLeft);
    auto* rate = new QLineSeries;
    rate->setName(tr("的中率"));
    rate->setObjectName(QStringLiteral("hit_rate"));
    rate->setPen(QPen(QColor(0x1f, 0x4e, 0x9c), 2));
    for (const ChartPoint& p : series.hit_rate)
        rate->append(p.x, p.y);
    attach(rates, rate, rx, ry);
    connect(rate, &QXYSeries::hovered, this, &GrowthChart::show_week);
    old = m_hit_rate->chart();
    m_hit_rate->setChart(rates);
    delete old;

    name_view(m_abilities, tr("能力値の推移"));
    name_view(m_hit_rate, tr("的中率の推移"));
    m_abilities->setAccessibleDescription(abilities_summary(series));
    m_hit_rate->setAccessibleDescription(hit_rate_summary(series));
}

void GrowthChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Made again with its names, axis and labels in the language now shown.
    if (event->type() == QEvent::LanguageChange)
        set_series(m_series);
}

QString GrowthChart::week_text_at(double x) const
{
    const WeekValues* nearest = nullptr;
    for (const WeekValues& w : m_series.weeks)
        if (!nearest || std::abs(w.x - x) < std::abs(nearest->x - x))
            nearest = &w;
    return nearest ? week_lines_text(*nearest) : QString();
}

void GrowthChart::show_week(const QPointF& point, bool entering)
{
    // A line is two pixels wide: leaving it is no reason to take the values away. They go
    // when the pointer moves a little further off.
    if (!entering)
        return;
    const QString text = week_text_at(point.x());
    if (text.isEmpty())
        return;
    const QPoint at = QCursor::pos();
    QToolTip::showText(at, html_lines(text, m_font), this, QRect(mapFromGlobal(at) - QPoint(12, 12), QSize(24, 24)));
}

QImage GrowthChart::picture()
{
    return grab().toImage();
}
