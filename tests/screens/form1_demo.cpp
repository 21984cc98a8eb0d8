// Opens the main window alone, for looking at it and measuring it by hand (not a test).
// Usage: form1_demo [new|target|exam] [practice to preselect]
// ZANMATO_DEMO_NAME names the player; ZANMATO_DEMO_TRAIN=1 presses 練習開始 once the window
// is up; ZANMATO_DEMO_NOTICE="title|text" shows that notice instead.
#include "savedata/settings_store.h"
#include "screens/form1.h"
#include "testing/fake_channel.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* preset = argc > 1 ? argv[1] : "new";

    const QByteArray name = qgetenv("ZANMATO_DEMO_NAME");
    ClubRecord record = new_game_record(name.isEmpty() ? "弓道太郎" : name.toStdString());
    if (qEnvironmentVariableIntValue("ZANMATO_DEMO_TRAIN") == 1)
        record.kata = 95;  // one 射法八節 unlocks ゴム弓, with a notice naming the player
    if (std::strcmp(preset, "target") == 0 || std::strcmp(preset, "exam") == 0) {
        record.kinnryoku = 150;
        record.kata = 300;
        record.gomuyumi = record.makiwara = record.matomae = true;
        record.honnsuu = 12;
        record.tekityuu = 5;
        record.tuki = std::strcmp(preset, "exam") == 0 ? 6 : 7;
        record.gakunenn = 2;
        record.imadannkyuu = 3;
    }

    ClockRandom random;
    MemoryStore store;
    FakeChannel music;
    Form1 form(record, random, store, music);
    if (argc > 2) {
        auto* practices = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
        practices->setCurrentIndex(practices->findText(QString::fromUtf8(argv[2])));
    }
    form.show();
    if (qEnvironmentVariableIntValue("ZANMATO_DEMO_TRAIN") == 1) {
        QTimer::singleShot(500, &form, [&form] { form.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
    } else if (const QString notice = qEnvironmentVariable("ZANMATO_DEMO_NOTICE"); !notice.isEmpty()) {
        QTimer::singleShot(500, &form, [&form, notice] {
            form.notify({notice.section(u'|', 1).toStdString(), notice.section(u'|', 0, 0).toStdString(),
                         Notice::Style::plain});
        });
    }
    return app.exec();
}
