// The benchmark's baseline: a bare Qt Widgets window of the main window's size with nothing
// added, no font and no picture of its own, marking its first map and first paint on stderr
// exactly as the game does under ZANMATO_BENCH_MARKS=1. With --fonts it also registers
// and draws with the game's two fonts, read from the files the game ships beside itself,
// which shows what the fonts alone cost.
#include "screens/start_marks.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartMarks marks;
    app.installEventFilter(&marks);

    // 9555 x 5070 twips, the main window's client area.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zanmato bench"));
    window.setFixedSize(637, 338);
    if (argc > 1 && std::strcmp(argv[1], "--fonts") == 0) {
        const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        QStringList families;
        for (const char* file : {"AoyagiKouzanT.ttf", "ipaexg.ttf"})
            families += QFontDatabase::applicationFontFamilies(
                QFontDatabase::addApplicationFont(fonts.filePath(QString::fromUtf8(file))));
        auto* layout = new QVBoxLayout(&window);
        for (const QString& family : families) {
            auto* label = new QLabel(QStringLiteral("弓道部　筋力：５０　型のよさ：５０"), &window);
            QFont font(family);
            font.setPixelSize(24);
            // The game's fallback: the gothic face for what the brush face lacks.
            font.setFamilies({family, families.last()});
            label->setFont(font);
            layout->addWidget(label);
        }
    }
    window.show();
    return app.exec();
}
