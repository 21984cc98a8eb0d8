// The main window over fakes, driven through its own controls as the desktop would: the
// window tests' shared way in.
#pragma once

#include "testing/fakes.h"
#include "testing/fake_channel.h"

#include "assets/pictures.h"
#include "savedata/save_data.h"
#include "screens/form1.h"
#include "screens/zoom.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace game_driver {


// The controls whose text the rules change, as the player reads them.
const char* const kShownControls[] = {
    "Label2", "Label4", "Label7", "imadannkyuu", "syougou", "kinnryoku",
    "kata", "un", "tukare", "tekityuutext", "tekityuuritu",
};

// One notice with what the window showed while it was open.
struct Seen {
    Notice notice;
    std::map<QString, QString> screen;
    QImage scene;
    QPoint sight;
    bool renshuutyuu = false;
};

// A main window over fakes: scripted chance, an in-memory store, a silent channel.
struct Game {
    ScriptedRandom random;
    MemoryStore store;
    FakeChannel music;
    std::unique_ptr<Form1> form;
    std::vector<Seen> notices;
    std::function<void(const Notice&)> on_notice;
    int ends = 0;

    Zoom* zoom = &Zoom::fixed();

    explicit Game(bool music_on = false)
    {
        if (!music_on)
            store.write(kApplication, {{"設定", "BGM", "False"}});
        store.log.clear();
    }

    Form1& open(const ClubRecord& record, std::initializer_list<double> draws = {})
    {
        random.draws = draws;
        form = std::make_unique<Form1>(record, random, store, music, *zoom);
        form->notice_hook = [this](const Notice& notice) {
            notices.push_back({notice, screen(), form->scene_image(), sight()->pos(),
                               form->state().renshuutyuu});
            if (on_notice)
                on_notice(notice);
        };
        form->end_hook = [this] { ++ends; };
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the main window was not exposed");
        // Start every game with the mouse on the menu bar: Qt drops a movement to the point
        // where the mouse already is, and the last game may have left it over the scene.
        // (Not QPoint(0, 0): QTest takes a null point for the middle of the window.)
        QTest::mouseMove(form->windowHandle(), QPoint(1, 1));
        return *form;
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromUtf8(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QString text(const char* name) const
    {
        if (auto* label = form->findChild<QLabel*>(QString::fromUtf8(name)))
            return label->text();
        return control<QLineEdit>(name)->text();
    }
    std::map<QString, QString> screen() const
    {
        std::map<QString, QString> values;
        for (const char* name : kShownControls)
            values[QString::fromUtf8(name)] = text(name);
        return values;
    }
    QWidget* scene() const { return control("Picture1"); }
    QWidget* sight() const { return control("Picture2"); }
    QTimer* timer() const { return control<QTimer>("Timer1"); }
    QAction* action(const char* name) const { return control<QAction>(name); }

    // Chooses a practice by the game's own word, whatever language the list shows.
    void choose(const char* practice)
    {
        auto* combo = control<QComboBox>("Combo1");
        const int index = combo->findData(QString::fromUtf8(practice));
        QVERIFY2(index >= 0, practice);
        combo->setCurrentIndex(index);
    }
    void press_training_button(std::initializer_list<double> draws = {})
    {
        random.draws.insert(random.draws.end(), draws);
        QTest::mouseClick(control("Command1"), Qt::LeftButton);
    }
    // One tick of the animation timer, delivered to the timer itself.
    void tick()
    {
        QTimer* t = timer();
        QVERIFY(t->isActive());
        QTimerEvent event(t->timerId());
        QCoreApplication::sendEvent(t, &event);
    }
    // Mouse events go in through the window, as the desktop delivers them: Qt picks the
    // control under the point and honours mouse tracking. A press where the mouse last was
    // comes without a movement of its own.
    void move_mouse(QWidget* over, QPoint at, std::initializer_list<double> draws = {})
    {
        random.draws.insert(random.draws.end(), draws);
        QTest::mouseMove(form->windowHandle(), over->mapTo(form.get(), at));
    }
    void press(QWidget* over, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               std::initializer_list<double> draws = {})
    {
        random.draws.insert(random.draws.end(), draws);
        const QPoint where = over->mapTo(form.get(), at);
        QTest::mousePress(form->windowHandle(), button, {}, where);
        QTest::mouseRelease(form->windowHandle(), button, {}, where);
    }
    bool scene_is(std::string_view set, int frame = 0) const
    {
        return form->scene_image() == picture(set, frame).convertToFormat(QImage::Format_RGB32);
    }
    std::optional<std::string> saved(const char* section, const char* key) const
    {
        return store.value(kApplication, section, key);
    }
};

ClubRecord target_player()
{
    ClubRecord r = new_game_record("弓子");
    r.kinnryoku = 150;
    r.kata = 160;
    r.matomae = true;
    return r;
}

QString q(const char* text)
{
    return QString::fromUtf8(text);
}


} // namespace game_driver
