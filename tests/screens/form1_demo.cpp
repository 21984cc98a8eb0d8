// Opens the main window alone, for looking at it and measuring it by hand (not a test).
// Usage: form1_demo [new|target|exam] [practice to preselect]
#include "playback/media_channel.h"
#include "savedata/settings_store.h"
#include "screens/form1.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>
#include <cstring>

namespace {

// The window without sound: what is measured is the window itself.
class SilentChannel : public MediaChannel {
public:
    void set_file(const std::string& path) override { std::printf("music: %s\n", path.c_str()); }
    void play() override {}
    void stop() override {}
    void set_top(int) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* preset = argc > 1 ? argv[1] : "new";

    ClubRecord record = new_game_record("弓道太郎");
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
    SilentChannel music;
    Form1 form(record, random, store, music);
    if (argc > 2) {
        auto* practices = form.findChild<QComboBox*>(QStringLiteral("Combo1"));
        practices->setCurrentIndex(practices->findText(QString::fromUtf8(argv[2])));
    }
    form.show();
    return app.exec();
}
