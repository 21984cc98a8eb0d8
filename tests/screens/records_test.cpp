// The record windows over small histories: the chart's series and points, the markers and
// their grades, the week under the pointer, the past players' order, saving the picture.
#include "savedata/growth_series.h"
#include "screens/game_fonts.h"
#include "screens/records/growth_chart.h"
#include "screens/records/records_windows.h"
#include "testing/accessible_walk.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFocusFrame>
#include <QImageReader>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

HistoryRow row(std::int64_t game, const char* name, int year, int month, int week, double kinnryoku,
               double kata, TurnKind kind = TurnKind::practice)
{
    HistoryRow r;
    r.game = game;
    r.name = name;
    r.year = year;
    r.month = month;
    r.week = week;
    r.kinnryoku = kinnryoku;
    r.kata = kata;
    r.un = 3;
    r.tukare = 12;
    r.kind = kind;
    return r;
}

// A first-year's spring and a third-year's end: a practice, an accident, an examination
// passed as 三級 with 2 of 2, a week lived twice (the later row counts) and the graduation.
History played_game(const char* name = "記録係")
{
    History h;
    h.current_game = 1;
    h.rows.push_back(row(1, name, 1, 4, 2, 52, 55));
    h.rows.push_back(row(1, name, 1, 5, 2, 12, 57, TurnKind::accident));
    HistoryRow exam = row(1, name, 1, 6, 1, 14, 160, TurnKind::examination);
    exam.arrows = 2;
    exam.hits = 2;
    exam.rank_number = 3;
    exam.rank_unit = "級";
    exam.score = 88;
    h.rows.push_back(exam);
    HistoryRow end = row(1, name, 3, 3, 5, 300, 400);
    end.arrows = 40;
    end.hits = 10;
    end.rank_number = 3;
    end.rank_unit = "級";
    h.rows.push_back(end);
    end.kinnryoku = 310;  // the same week again, after つづきから from an older save
    h.rows.push_back(end);
    end.kind = TurnKind::graduation;
    h.rows.push_back(end);
    return h;
}

// Three games, their rows interleaved as a store returns them, the newest with the
// highest id; game 2 never graduated and never sat an examination.
History three_games()
{
    History h = played_game("一期生");
    for (HistoryRow r : {row(2, "二期生", 1, 4, 1, 50, 50), row(2, "二期生", 1, 9, 3, 80, 70)})
        h.rows.push_back(r);
    h.rows.push_back(row(7, "三期生", 1, 4, 1, 51, 49));
    h.current_game = 7;
    return h;
}

RecordsRequest request(RecordsWindow which, History history)
{
    RecordsRequest r;
    r.which = which;
    // The past players get what a store gives them: a line per game, and a game's rows
    // once it is chosen.
    r.games = [history](std::optional<std::int64_t> older_than, std::size_t most) {
        return game_summaries(history, older_than, most);
    };
    r.game_rows = [history](std::int64_t game) { return rows_of_game(history, game); };
    r.history = std::move(history);
    r.player_name = QStringLiteral("記録係");
    r.title_font = game_font(QString::fromUtf8(kBrushFont), 20);
    r.text_font = game_font(QString::fromUtf8(kGothicFont), 10);
    return r;
}

QList<QPointF> points_of(const RecordsWindowBase& window, const char* chart, const char* series)
{
    const auto* view = window.findChild<QChartView*>(QString::fromUtf8(chart));
    for (QAbstractSeries* s : view->chart()->series())
        if (s->objectName() == QString::fromUtf8(series))
            return static_cast<QXYSeries*>(s)->points();
    return {};
}

QList<QXYSeries*> series_named(const RecordsWindowBase& window, const char* name)
{
    QList<QXYSeries*> found;
    const auto* view = window.findChild<QChartView*>(QStringLiteral("abilities"));
    for (QAbstractSeries* s : view->chart()->series())
        if (s->objectName() == QString::fromUtf8(name))
            found.push_back(static_cast<QXYSeries*>(s));
    return found;
}

// The legend's glyphs (the marks and pieces of line left of the names), top to bottom, as
// ink on paper: which pixels stand out from the legend's background, whatever their colour.
QList<QImage> legend_glyphs(QChartView* view)
{
    const QImage shot = view->grab().toImage();
    const QRect area =
        view->mapFromScene(view->chart()->legend()->sceneBoundingRect()).boundingRect() & shot.rect();
    const QColor paper = shot.pixelColor(area.topLeft());
    const auto ink = [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green())
                   + std::abs(c.blue() - paper.blue())
               > 90;
    };
    const auto inked_column = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (ink(x, y))
                return true;
        return false;
    };
    // The glyphs' column: from the first inked one to a gap of three before the names.
    int left = -1, right = -1;
    for (int x = area.left(), gap = 0; x <= area.right() && gap < 3; ++x) {
        if (inked_column(x, area.top(), area.bottom())) {
            left = left < 0 ? x : left;
            right = x;
            gap = 0;
        } else if (left >= 0) {
            ++gap;
        }
    }
    QList<QImage> glyphs;
    for (int y = area.top(), top = -1; y <= area.bottom() + 1; ++y) {
        bool any = false;
        for (int x = left; y <= area.bottom() && x <= right && !any; ++x)
            any = ink(x, y);
        if (any && top < 0)
            top = y;
        if (any || top < 0)
            continue;
        int from = right, to = left;
        for (int x = left; x <= right; ++x)
            if (inked_column(x, top, y - 1)) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
        QImage glyph(to - from + 1, y - top, QImage::Format_Grayscale8);
        for (int gy = 0; gy < glyph.height(); ++gy)
            for (int gx = 0; gx < glyph.width(); ++gx)
                glyph.setPixelColor(gx, gy, ink(from + gx, top + gy) ? Qt::black : Qt::white);
        glyphs << glyph;
        top = -1;
    }
    return glyphs;
}

// Two glyphs of another shape: sizes apart, or a tenth of their ink in different places.
bool other_shape(const QImage& a, const QImage& b)
{
    if (std::abs(a.width() - b.width()) > 1 || std::abs(a.height() - b.height()) > 1)
        return true;
    int differing = 0, inked = 0;
    for (int y = 0; y < std::max(a.height(), b.height()); ++y)
        for (int x = 0; x < std::max(a.width(), b.width()); ++x) {
            const bool in_a = a.valid(x, y) && qGray(a.pixel(x, y)) < 128;
            const bool in_b = b.valid(x, y) && qGray(b.pixel(x, y)) < 128;
            differing += in_a != in_b;
            inked += in_a || in_b;
        }
    return differing * 10 > inked;
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(load_game_fonts());
    }
    void growth_chart_shows_the_game();
    void pointer_shows_the_week();
    void past_players_newest_first_and_their_charts();
    void past_players_listed_a_page_at_a_time();
    void no_history_yet();
    void picture_is_saved_as_png();
    void picture_not_saved_is_told_once_data();
    void picture_not_saved_is_told_once();
    void names_stay_plain();
    void lines_told_apart_without_colour();
    void keyboard_reaches_and_works_everything();
    void screen_reader_finds_and_reads_every_control();
};

void RecordsTest::growth_chart_shows_the_game()
{
    GrowthWindow window(request(RecordsWindow::growth, played_game()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // x: 1年4月2週 = 1, 1年5月2週 = 6, 1年6月1週 = 10, 3年3月5週 = 179, graduation 180.
    struct {
        const char* series;
        QList<QPointF> points;
    } const lines[] = {
        {"kinnryoku", {{1, 52}, {6, 12}, {10, 14}, {179, 310}, {180, 310}}},
        {"kata", {{1, 55}, {6, 57}, {10, 160}, {179, 400}, {180, 400}}},
        {"un", {{1, 3}, {6, 3}, {10, 3}, {179, 3}, {180, 3}}},
        {"tukare", {{1, 12}, {6, 12}, {10, 12}, {179, 12}, {180, 12}}},
    };
    for (const auto& line : lines)
        QCOMPARE(points_of(window, "abilities", line.series), line.points);
    QCOMPARE(points_of(window, "hit_rate", "hit_rate"), (QList<QPointF>{{10, 100}, {179, 25}, {180, 25}}));

    QCOMPARE(points_of(window, "abilities", "accidents"), (QList<QPointF>{{6, 12}}));
    const QList<QXYSeries*> exams = series_named(window, "examination");
    QCOMPARE(exams.size(), 1);
    QCOMPARE(exams[0]->points(), (QList<QPointF>{{10, 160}}));
    QCOMPARE(exams[0]->pointLabelsFormat(), QStringLiteral("三級"));
    QVERIFY(exams[0]->pointLabelsVisible());
    QCOMPARE(points_of(window, "abilities", "graduation").value(0).x(), 180.0);

    // The calendar runs from 1年4月 to 3年3月 on both charts.
    for (const char* chart : {"abilities", "hit_rate"}) {
        const auto* view = window.findChild<QChartView*>(QString::fromUtf8(chart));
        auto* axis = qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->categoriesLabels().first(), QStringLiteral("1年4月"));
        QCOMPARE(axis->categoriesLabels().last(), QStringLiteral("3年3月"));
        QVERIFY(axis->min() <= 0 && axis->max() >= kGraduationPosition);
    }
    // The value axis holds every point, 400 included.
    const auto* view = window.findChild<QChartView*>(QStringLiteral("abilities"));
    const auto* y = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(y && y->min() <= 0 && y->max() >= 400);
}

void RecordsTest::pointer_shows_the_week()
{
    GrowthWindow window(request(RecordsWindow::growth, played_game()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    struct {
        const char* series;
        QPointF at;
        QStringList shows;
    } const cases[] = {
        {"kata", {10.4, 150}, {"1年6月1週", "型のよさ 160", "段級審査 88点 三級", "的中 2 / 2本"}},
        {"accidents", {6, 12}, {"1年5月2週", "筋力 12", "事故"}},
        {"kinnryoku", {178.6, 300}, {"3年3月5週", "筋力 310", "的中 10 / 40本"}},
    };
    for (const auto& c : cases) {
        QXYSeries* series = series_named(window, c.series).value(0);
        QVERIFY2(series, c.series);
        emit series->hovered(c.at, true);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        for (const QString& text : c.shows)
            QVERIFY2(QToolTip::text().contains(text), qPrintable(QToolTip::text() + " lacks " + text));
        emit series->hovered(c.at, false);  // off the line: the values stay a moment
        QVERIFY(QToolTip::text().contains(c.shows.first()));
    }
}

void RecordsTest::past_players_newest_first_and_their_charts()
{
    PastPlayersWindow window(request(RecordsWindow::past_players, three_games()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QTableWidget* table = window.table();
    const QStringList expected[] = {
        {"三期生", "1年4月1週", "1年4月1週", "なし", "－", "－", "0 / 0"},
        {"二期生", "1年4月1週", "1年9月3週", "なし", "－", "－", "0 / 0"},
        {"一期生", "1年4月2週", "卒業", "三級", "卒業", "88点", "10 / 40"},
    };
    QCOMPARE(table->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            QCOMPARE(table->item(r, c)->text(), expected[r][c]);

    // The newest is shown first; choosing a row shows that game's chart.
    QCOMPARE(points_of(window, "abilities", "kinnryoku"), (QList<QPointF>{{0, 51}}));
    const QRect second = table->visualItemRect(table->item(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(points_of(window, "abilities", "kinnryoku"), (QList<QPointF>{{0, 50}, {27, 80}}));
    QVERIFY(series_named(window, "examination").isEmpty());
    QVERIFY(series_named(window, "graduation").isEmpty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 0)).center());
    QCOMPARE(series_named(window, "examination").size(), 1);
    QCOMPARE(points_of(window, "abilities", "kata").size(), 5);
    QVERIFY(window.suggested_path().endsWith(QStringLiteral("先輩たちの記録-一期生.png")));
}

// A club with more players than a page: the window opens on the newest page alone, and the
// rest follow, in order, as the list is scrolled down.
void RecordsTest::past_players_listed_a_page_at_a_time()
{
    History h;
    const int players = static_cast<int>(kPastPlayersPage) * 2 + 50;
    for (int game = 1; game <= players; ++game)
        h.rows.push_back(row(game, "部員", 1, 4, 1, game, 50));
    RecordsRequest r = request(RecordsWindow::past_players, h);
    int pages = 0;
    const auto all = r.games;
    r.games = [&](std::optional<std::int64_t> older_than, std::size_t most) {
        ++pages;
        return all(older_than, most);
    };
    PastPlayersWindow window(r);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(pages, 1);
    QCOMPARE(window.table()->rowCount(), static_cast<int>(kPastPlayersPage));
    QCOMPARE(window.players().front().game, players);
    QCOMPARE(points_of(window, "abilities", "kinnryoku"), (QList<QPointF>{{0, double(players)}}));

    QScrollBar* bar = window.table()->verticalScrollBar();
    for (int tries = 0; tries < 10 && window.table()->rowCount() < players; ++tries) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();  // the table lays its new rows out
    }
    QCOMPARE(window.table()->rowCount(), players);
    for (int i = 0; i < players; ++i)
        QCOMPARE(window.players()[static_cast<std::size_t>(i)].game, players - i);
    QCOMPARE(pages, 3);
}

void RecordsTest::no_history_yet()
{
    // A new player before the first save, and a store where the saved game has no rows.
    History current_without_rows = played_game();
    current_without_rows.current_game = 9;
    for (const History& h : {History{}, current_without_rows}) {
        GrowthWindow growth(request(RecordsWindow::growth, h));
        QVERIFY(growth.findChild<QLabel*>(QStringLiteral("no_records")));
        QVERIFY(points_of(growth, "abilities", "kinnryoku").isEmpty());
        QVERIFY(growth.findChild<QLabel*>(QStringLiteral("heading"))->text().contains(QStringLiteral("記録係")));
    }
    PastPlayersWindow past(request(RecordsWindow::past_players, History{}));
    QCOMPARE(past.table()->rowCount(), 0);
    QVERIFY(past.findChild<QLabel*>(QStringLiteral("no_records")));
}

void RecordsTest::picture_is_saved_as_png()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    GrowthWindow window(request(RecordsWindow::growth, played_game()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString offered;
    window.ask_path = [&](const QString& suggested) {
        offered = suggested;
        return dir.filePath(QStringLiteral("三年間"));  // no suffix typed: .png is added
    };
    auto* save = window.findChild<QPushButton*>(QStringLiteral("save_picture"));
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);

    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(offered, pictures + QStringLiteral("/成長の記録-記録係.png"));
    QImageReader reader(dir.filePath(QStringLiteral("三年間.png")));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), window.chart()->size() * window.devicePixelRatio());
    // The picture is the chart: the strength line's red is in it.
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = image.pixelColor(x, y) == QColor(0xc0, 0x39, 0x2b);
    QVERIFY(red);
}

// Where the picture cannot be written, the player is told in a box and the log has one line
// for it, in the windows' category.
QStringList g_logged;
void keep_message(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    g_logged << QString::fromUtf8(context.category) + QStringLiteral(": ") + text;
}

void RecordsTest::picture_not_saved_is_told_once_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("no such folder") << QStringLiteral("no-such-folder/成長.png");
    // Asked whether to replace it, the player said yes: the file's own mark still holds.
    QTest::newRow("a read-only picture there") << QStringLiteral("read-only");
    QTest::newRow("a folder in its place") << QStringLiteral("folder");
}

void RecordsTest::picture_not_saved_is_told_once()
{
    QFETCH(QString, place);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(place);
    const QByteArray older("an older picture");
    if (place == QLatin1String("read-only")) {
        path = dir.filePath(QStringLiteral("成長.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(older);
        file.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (place == QLatin1String("folder")) {
        path = dir.filePath(QStringLiteral("成長.png"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("成長.png")));
    }
    GrowthWindow window(request(RecordsWindow::growth, played_game()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ask_path = [&](const QString&) { return path; };

    QString told;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    answer.start(10);
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keep_message);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("save_picture")), Qt::LeftButton);
    qInstallMessageHandler(previous);
    answer.stop();

    QCOMPARE(told, QStringLiteral("画像を保存できませんでした。\n") + path);
    QCOMPARE(g_logged.filter(path).size(), 1);
    QVERIFY2(g_logged.filter(path).front().startsWith(QStringLiteral("zanmato.screens: ")),
             qPrintable(g_logged.join(QLatin1Char('\n'))));
    if (place == QLatin1String("read-only")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), older);
    } else if (place == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
}

void RecordsTest::names_stay_plain()
{
    // Names from the store may hold anything; the heading shows them as typed, and a file
    // name made from one stays inside the pictures folder.
    const char* const names[] = {"<b>太郎</b>", "../../etc/passwd", ".hidden/x"};
    for (const char* name : names) {
        GrowthWindow window(request(RecordsWindow::growth, played_game(name)));
        const auto* heading = window.findChild<QLabel*>(QStringLiteral("heading"));
        QCOMPARE(heading->textFormat(), Qt::PlainText);
        QVERIFY(heading->text().endsWith(QString::fromUtf8(name)));
        const QString path = window.suggested_path();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(pictures).absolutePath());
        QVERIFY(path.endsWith(QStringLiteral(".png")));
    }
}

void RecordsTest::lines_told_apart_without_colour()
{
    GrowthWindow window(request(RecordsWindow::growth, played_game()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Each ability line has a dash pattern and a mark of its own; the marks differ in shape,
    // not only in colour, and every line shows its mark somewhere.
    QList<QPair<QList<qreal>, QImage>> looks;
    for (const char* name : {"kinnryoku", "kata", "un", "tukare"}) {
        QXYSeries* line = series_named(window, name).value(0);
        QVERIFY2(line, name);
        const QPen pen = line->pen();
        const QImage shape = line->lightMarker().convertToFormat(QImage::Format_Alpha8);
        QVERIFY2(!shape.isNull(), name);
        QVERIFY2(line->pointsConfiguration().size() < line->count(), name);
        looks.push_back({pen.style() == Qt::SolidLine ? QList<qreal>() : pen.dashPattern(), shape});
    }
    for (int i = 0; i < looks.size(); ++i)
        for (int j = i + 1; j < looks.size(); ++j) {
            QVERIFY2(looks[i].first != looks[j].first, qPrintable(QStringLiteral("dashes %1 %2").arg(i).arg(j)));
            QVERIFY2(looks[i].second != looks[j].second, qPrintable(QStringLiteral("marks %1 %2").arg(i).arg(j)));
        }

    // The legend draws each entry as its series looks: seen in black and white, the four
    // lines, the accident, the examination and the graduation are seven different glyphs.
    auto* view = window.findChild<QChartView*>(QStringLiteral("abilities"));
    QCOMPARE(view->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
    const QList<QImage> glyphs = legend_glyphs(view);
    QCOMPARE(glyphs.size(), 7);
    for (int i = 0; i < glyphs.size(); ++i)
        for (int j = i + 1; j < glyphs.size(); ++j)
            QVERIFY2(other_shape(glyphs[i], glyphs[j]), qPrintable(QStringLiteral("legend %1 %2").arg(i).arg(j)));
}

void RecordsTest::keyboard_reaches_and_works_everything()
{
    // Closed by Esc, the window deletes itself, as in the game.
    QPointer<PastPlayersWindow> window = new PastPlayersWindow(request(RecordsWindow::past_players, three_games()));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableWidget* table = window->table();
    auto* save = window->findChild<QPushButton*>(QStringLiteral("save_picture"));
    const auto* heading = window->findChild<QLabel*>(QStringLiteral("heading"));
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(window->findChild<QFocusFrame*>()->widget(), table);

    // The arrow keys choose a player; the chart and heading follow.
    struct {
        Qt::Key key;
        const char* player;
        int strength_points;
    } const steps[] = {{Qt::Key_Down, "二期生", 2}, {Qt::Key_Down, "一期生", 5}, {Qt::Key_Up, "二期生", 2}};
    for (const auto& step : steps) {
        QTest::keyClick(table, step.key);
        QCOMPARE(heading->text(), QStringLiteral("先輩たちの記録　") + QString::fromUtf8(step.player));
        QCOMPARE(points_of(*window, "abilities", "kinnryoku").size(), step.strength_points);
    }

    // Tab leaves the table for the button and comes back; the charts are passed by. A frame
    // shows where the focus is.
    const auto* frame = window->findChild<QFocusFrame*>();
    QVERIFY(frame);
    struct {
        Qt::Key key;
        QWidget* lands_on;
    } const tabs[] = {{Qt::Key_Tab, save}, {Qt::Key_Tab, table}, {Qt::Key_Backtab, save}};
    for (const auto& tab : tabs) {
        QTest::keyClick(QApplication::focusWidget(), tab.key);
        QCOMPARE(QApplication::focusWidget(), tab.lands_on);
        QCOMPARE(frame->widget(), tab.lands_on);
        QVERIFY(frame->isVisible());
        QVERIFY(frame->geometry().contains(tab.lands_on->geometry()));
    }

    // Return, keypad Enter and Space press it.
    int asked = 0;
    window->ask_path = [&](const QString&) {
        ++asked;
        return QString();
    };
    QTest::keyClick(save, Qt::Key_Return);
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(save, Qt::Key_Space);
    QCOMPARE(asked, 3);

    QTest::keyClick(save, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());

    // The growth window opens on its button, the one thing there to work.
    GrowthWindow growth(request(RecordsWindow::growth, played_game()));
    growth.show();
    growth.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&growth));
    auto* growth_save = growth.findChild<QPushButton*>(QStringLiteral("save_picture"));
    QCOMPARE(QApplication::focusWidget(), growth_save);
    QTest::keyClick(growth_save, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), growth_save);
}

void RecordsTest::screen_reader_finds_and_reads_every_control()
{
    const auto description = [](const RecordsWindowBase& window, const char* chart) {
        QWidget* view = window.findChild<QChartView*>(QString::fromUtf8(chart));
        return QAccessible::queryAccessibleInterface(view)->text(QAccessible::Description);
    };
    for (const History& history : {played_game(), History{}}) {
        GrowthWindow growth(request(RecordsWindow::growth, history));
        PastPlayersWindow past(request(RecordsWindow::past_players, history));
        for (QWidget* window : {static_cast<QWidget*>(&growth), static_cast<QWidget*>(&past)}) {
            window->show();
            window->activateWindow();  // with the focus, and its frame, in it
            QVERIFY(QTest::qWaitForWindowActive(window));
            ZANMATO_VERIFY_ALL_NAMED(window);
        }
    }

    // The charts, which a screen reader cannot look at, say what they show.
    GrowthWindow growth(request(RecordsWindow::growth, played_game()));
    QCOMPARE(description(growth, "abilities"),
             QStringLiteral("1年4月2週から卒業まで。最後の記録: 卒業、筋力 310、型のよさ 400、運 3、疲れ 12、"
                            "的中 10 / 40本、卒業。事故 1回、段級審査 1回。"));
    QCOMPARE(description(growth, "hit_rate"), QStringLiteral("最後の的中率 25%。"));

    // ... and follow the player chosen in the table.
    PastPlayersWindow past(request(RecordsWindow::past_players, three_games()));
    past.table()->setCurrentCell(1, 0);
    QCOMPARE(description(past, "abilities"),
             QStringLiteral("1年4月1週から1年9月3週まで。最後の記録: 1年9月3週、筋力 80、型のよさ 70、運 3、疲れ 12、"
                            "的中 0 / 0本。事故 0回、段級審査 0回。"));
    QCOMPARE(description(past, "hit_rate"), QStringLiteral("まだ的前の記録がありません。"));
    GrowthWindow empty(request(RecordsWindow::growth, History{}));
    QCOMPARE(description(empty, "abilities"), QStringLiteral("まだ記録がありません。"));
}

QTEST_MAIN(RecordsTest)
#include "records_test.moc"
