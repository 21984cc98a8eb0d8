// The game in English: every text a window shows comes from the translation (none is left in
// Japanese but the player's own name), the language switches live without touching what is
// saved, and every text fits its field in both languages at every zoom.
#include "game_driver.h"

#include "screens/about_window.h"
#include "screens/form2.h"
#include "screens/language.h"
#include "screens/panel_widgets.h"
#include "screens/title_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QRegularExpression>
#include <QTableWidget>

using namespace game_driver;

namespace {

// Kana, kanji and the full-width forms and punctuation Japanese writes with.
bool has_japanese(const QString& text)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3040}-\\x{30ff}\\x{3400}-\\x{4dbf}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return japanese.match(text).hasMatch();
}

// Every text a player sees or hears read in a window: captions, labels, buttons, fields, list
// entries, menus (opened or not), table cells and headers, the charts' names and axis labels,
// and what a screen reader is told of each control.
QStringList texts_of(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            texts << line->text();
        else if (auto* frame = dynamic_cast<CaptionFrame*>(w))
            texts << frame->caption();
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            texts << list->currentText();
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        }
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            QList<QAction*> actions = bar->actions();
            while (!actions.isEmpty()) {
                QAction* a = actions.takeFirst();
                texts << a->text() << a->toolTip();
                if (a->menu())
                    actions << a->menu()->actions();
            }
        }
        if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < table->columnCount(); ++c) {
                if (table->horizontalHeaderItem(c))
                    texts << table->horizontalHeaderItem(c)->text();
                for (int r = 0; r < table->rowCount(); ++r)
                    if (table->item(r, c))
                        texts << table->item(r, c)->text();
            }
        }
        if (auto* view = qobject_cast<QChartView*>(w)) {
            for (QAbstractSeries* series : view->chart()->series())
                texts << series->name();
            for (QAbstractAxis* axis : view->chart()->axes())
                if (auto* calendar = qobject_cast<QCategoryAxis*>(axis))
                    texts << calendar->categoriesLabels();
        }
    }
    return texts;
}

// The texts above that are still Japanese, the player's name taken out, and the language
// entries, which name each language in its own words so that anyone finds them.
QStringList japanese_left(const QStringList& texts, const QString& name = QStringLiteral("弓子"))
{
    static const QStringList both_languages{QStringLiteral("Language / 言語"), QStringLiteral("English / 日本語"),
                                            QStringLiteral("日本語")};
    QStringList left;
    for (QString text : texts) {
        if (both_languages.contains(text))
            continue;
        text.remove(name);
        if (has_japanese(text))
            left << text;
    }
    return left;
}

#define VERIFY_ENGLISH(texts)                                                                          \
    do {                                                                                              \
        const QStringList left_ = japanese_left(texts);                                               \
        QVERIFY2(left_.isEmpty(), qPrintable(QStringLiteral("in Japanese:\n  ") + left_.join(QStringLiteral("\n  ")))); \
    } while (false)

// Each notice answered as it opens, its title and text kept.
struct Notices {
    QStringList seen;
    QTimer timer;
    Notices()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->windowTitle() << box->text() << texts_of(box);
                box->accept();
            }
        });
        timer.start(2);
    }
};

// A player who has everything but matomae, a week before an examination would be due, one
// 射法八節 short of ゴム弓.
ClubRecord yumiko()
{
    ClubRecord r = new_game_record("弓子");
    r.kata = 88;
    r.kinnryoku = 95;
    r.tuki = 5;
    r.hiduke = 4;
    return r;
}

} // namespace

class EnglishTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_language.set(Language::Code::english); }
    void cleanup() { m_language.set(Language::Code::japanese); }

    void a_whole_game_in_english();
    void title_name_box_and_about_page_in_english();
    void the_language_switches_live_and_saves_nothing_else();
    void every_text_fits_its_field_data();
    void every_text_fits_its_field();

private:
    Language m_language;
};

void EnglishTest::a_whole_game_in_english()
{
    Notices notices;
    Game game;
    Form1& form = game.open(yumiko());
    form.notice_hook = nullptr;  // real message boxes, as the player sees them
    VERIFY_ENGLISH(texts_of(&form));
    QCOMPARE(game.control<QPushButton>("Command1")->text(), QStringLiteral("Start practice"));
    QCOMPARE(game.text("Label2"), QStringLiteral("May"));
    QCOMPARE(game.text("Label4"), QStringLiteral("week 4"));
    QCOMPARE(game.text("imadannkyuu"), QStringLiteral("0 kyū"));

    // Nothing chosen: the error notice. Then 射法八節: the senior's word, the animation.
    game.press_training_button({0.5});
    game.choose("射法八節");
    game.press_training_button({0.5, 0.1});
    VERIFY_ENGLISH(texts_of(&form));
    while (game.timer()->isActive())
        game.tick();
    // The stored words stay Japanese, the shown ones are English.
    QCOMPARE(game.saved("データ", "称号"), std::optional<std::string>("級"));
    QCOMPARE(game.store.history_rows().back().practice, std::string("射法八節"));
    QCOMPARE(game.control<QComboBox>("Combo1")->itemText(3), QStringLiteral("Gomu-yumi"));

    // A failed save, told in English.
    game.store.fail_with = StoreError{StoreError::Kind::disk_full, "full", false};
    game.press_training_button({0.5, 0.1});
    game.store.fail_with.reset();
    while (game.timer()->isActive())
        game.tick();

    // An examination: both arrows, the result.
    ClubRecord examined = yumiko();
    examined.matomae = true;
    examined.tuki = 6;
    examined.hiduke = 1;
    examined.kinnryoku = 2000;
    examined.kata = 300;
    Game exam;
    Form1& exam_form = exam.open(examined);
    exam_form.notice_hook = nullptr;
    exam.choose("的前");
    exam.press_training_button({0.5});
    exam.move_mouse(exam.scene(), QPoint(189, 138), {0, 0, 0, 0});
    exam.press(exam.scene(), QPoint(189, 138));
    VERIFY_ENGLISH(texts_of(&exam_form));
    exam.press(exam.scene(), QPoint(189, 138), Qt::LeftButton, {0.9});
    QCOMPARE(exam.text("imadannkyuu"), QStringLiteral("1 kyū"));

    // An accident, and the graduation.
    ClubRecord tired = yumiko();
    tired.tukare = 5000;
    Game accident;
    Form1& accident_form = accident.open(tired);
    accident_form.notice_hook = nullptr;
    accident.choose("サボリ");
    accident.press_training_button({0.5});
    while (accident.timer()->isActive())
        accident.tick();
    ClubRecord leaving = yumiko();
    leaving.gakunenn = 3;
    leaving.tuki = 3;
    leaving.hiduke = 5;
    Game last;
    Form1& last_form = last.open(leaving);
    last_form.notice_hook = nullptr;
    last.choose("サボリ");
    last.press_training_button({0.5, 0.1});  // the week that ends the third year
    QCOMPARE(last.ends, 1);

    // The record windows, with the games above in them.
    for (const auto& [action, window] : {std::pair{"seityounokiroku", "growth"}, {"senpaitatinokiroku", "past_players"}}) {
        game.action(action)->trigger();
        QWidget* records = form.findChild<QWidget*>(QString::fromUtf8(window));
        QVERIFY(records && records->isVisible());
        VERIFY_ENGLISH(texts_of(records));
        records->close();
    }

    QVERIFY(notices.seen.size() >= 8);
    VERIFY_ENGLISH(notices.seen);
    QVERIFY(notices.seen.join(QLatin1Char(' ')).contains(QStringLiteral("you may start on the gomu-yumi")));
    QVERIFY(notices.seen.join(QLatin1Char(' ')).contains(QStringLiteral("You have graduated.")));
}

void EnglishTest::title_name_box_and_about_page_in_english()
{
    MemoryStore store;
    Form2 title(store, [](QWidget* window) { return TitleMedia{nullptr, new QWidget(window), nullptr}; });
    title.effect_frame_ms = 0;
    title.open(true);
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    VERIFY_ENGLISH(texts_of(&title));
    QCOMPARE(title.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("New game"));

    QStringList name_box;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            name_box = texts_of(box);
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    answer.start(5);
    QTest::mouseClick(title.windowHandle(), Qt::LeftButton, {},
                      title.findChild<QWidget*>(QStringLiteral("Label3"))->geometry().center());
    QVERIFY(!name_box.isEmpty());
    VERIFY_ENGLISH(name_box);
    QVERIFY(name_box.contains(QStringLiteral("Gonbei")));

    AboutWindow about(QUrl(QStringLiteral("https://example.org/")), QStringLiteral("/nonexistent/index.html"));
    VERIFY_ENGLISH(texts_of(&about));
}

// The same turns twice, Japanese throughout and switched to English and back meanwhile: the
// shown texts follow, the saved values and the history do not.
void EnglishTest::the_language_switches_live_and_saves_nothing_else()
{
    m_language.set(Language::Code::japanese);
    struct Run {
        std::vector<std::string> saves;
        QString button_then, records_then, button_after;
        QStringList japanese_then;
    };
    const auto play = [this](bool switching) {
        Run run;
        Game game;
        Form1& form = game.open(yumiko());
        game.choose("射法八節");
        game.press_training_button({0.5, 0.1});
        game.action("seityounokiroku")->trigger();
        QWidget* records = form.findChild<QWidget*>(QStringLiteral("growth"));
        if (switching) {
            // During the animation, with a records window open.
            m_language.set(Language::Code::english);
            QCoreApplication::processEvents();
            run.button_then = game.control<QPushButton>("Command1")->text();
            run.records_then = records ? records->windowTitle() : QString();
            run.japanese_then = japanese_left(texts_of(&form)) + japanese_left(texts_of(records));
        }
        while (game.timer()->isActive())
            game.tick();
        game.choose("筋力トレーニング");
        game.press_training_button({0.5, 0.1});
        while (game.timer()->isActive())
            game.tick();
        if (switching) {
            m_language.set(Language::Code::japanese);
            QCoreApplication::processEvents();
        }
        run.button_after = game.control<QPushButton>("Command1")->text();
        run.saves = game.store.log;
        return run;
    };
    const Run plain = play(false);
    const Run switched = play(true);
    QCOMPARE(switched.button_then, QStringLiteral("Start practice"));
    QCOMPARE(switched.records_then, QStringLiteral("Progress chart - Zanmato"));
    QVERIFY2(switched.japanese_then.isEmpty(), qPrintable(switched.japanese_then.join(QLatin1Char('\n'))));
    // Back in Japanese, and what was saved is as if nothing had been switched.
    QCOMPARE(switched.button_after, QStringLiteral("練習開始"));
    QVERIFY(!plain.saves.empty());
    QCOMPARE(switched.saves, plain.saves);
}

void EnglishTest::every_text_fits_its_field_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("percent");
    for (const bool english : {false, true})
        for (const int percent : {100, 150, 200, 300})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 %").arg(english ? "English" : "Japanese").arg(percent)))
                << english << percent;
}

void EnglishTest::every_text_fits_its_field()
{
    QFETCH(bool, english);
    QFETCH(int, percent);
    m_language.set(english ? Language::Code::english : Language::Code::japanese);
    Zoom zoom(percent);
    Game game;
    game.zoom = &zoom;
    ClubRecord r = yumiko();
    r.gomuyumi = r.makiwara = r.matomae = true;
    r.kinnryoku = 1234;
    r.tuki = 12;  // "Dec", the widest number of weeks and months
    r.hiduke = 5;
    r.imadannkyuu = 3;
    r.syougou = "段";
    Form1& form = game.open(r);
    QCOMPARE(form.factor(), percent / 100.0);

    // Labels: the text (by its letters' outline in English's brush script) within the label.
    QStringList overflow;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        const int width = metrics.horizontalAdvance(label->text());
        const bool outline = english && dynamic_cast<BrushLabel*>(label);
        const int height = outline ? metrics.tightBoundingRect(QStringLiteral("Hbdfhklgjpqy0123456789")).height()
                                   : metrics.ascent();
        if (dynamic_cast<SpacedCaption*>(label))
            continue;  // its spaces give way; its words are checked below
        if (width > room.width() || height > room.height())
            overflow << QStringLiteral("%1 \"%2\": %3 x %4 in %5 x %6")
                            .arg(label->objectName(), label->text())
                            .arg(width).arg(height).arg(room.width()).arg(room.height());
    }
    auto* caption = game.control<QLabel>("Label6");
    const QFontMetrics caption_metrics(caption->font());
    QString words = caption->text();
    words.removeIf([](QChar c) { return c.isSpace(); });  // the spaces give way
    QVERIFY(caption_metrics.horizontalAdvance(words) <= caption->contentsRect().width());
    // The button's text within the button, less its margins.
    auto* button = game.control<QPushButton>("Command1");
    QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= button->width() - 4,
             qPrintable(button->text()));
    // Every entry of both lists within the field, narrowed to 90 % at most.
    for (const char* name : {"Combo1", "Combo2"}) {
        auto* list = game.control<QComboBox>(name);
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        QFont narrowest = list->font();
        narrowest.setStretch(90);
        for (int i = 0; i < list->count(); ++i)
            if (QFontMetrics(narrowest).horizontalAdvance(list->itemText(i)) > field.width() - 2)
                overflow << QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(name), list->itemText(i));
    }
    // The panel's caption keeps its words whole.
    auto* panel = game.control<CaptionFrame>("Frame1");
    QVERIFY2(QFontMetrics(panel->font()).horizontalAdvance(panel->caption()) <= panel->caption_room() + 2,
             qPrintable(panel->caption()));
    QVERIFY2(overflow.isEmpty(), qPrintable(overflow.join(QLatin1Char('\n'))));

    // The title's entries, grown as under the pointer.
    MemoryStore store;
    Form2 title(store, [](QWidget*) { return TitleMedia{}; }, zoom);
    title.open(true);
    for (int n : {3, 4, 5}) {
        auto* entry = title.findChild<MenuLabel*>(QStringLiteral("Label%1").arg(n));
        entry->set_points(28);
        QVERIFY2(QFontMetrics(entry->font()).horizontalAdvance(entry->text()) <= entry->width(), qPrintable(entry->text()));
        // And swollen to its last size as the choice is made: the Latin letters stay inside
        // the entry (the kana's line is the label's own, as it always was).
        if (!english)
            continue;
        entry->set_height_twips(1380);
        entry->set_points(72);
        QVERIFY2(entry->rect().contains(entry->text_place().area),
                 qPrintable(QStringLiteral("%1: %2 in %3").arg(entry->text()).arg(QDebug::toString(entry->text_place().area),
                                                                       QDebug::toString(entry->rect()))));
    }
    auto* language = title.findChild<QLabel*>(QStringLiteral("gengo"));
    QVERIFY(QFontMetrics(language->font()).horizontalAdvance(language->text()) <= language->width());
}

QTEST_MAIN(EnglishTest)
#include "english_test.moc"
