// The benchmark's baseline: a bare Qt Widgets window of the main window's size that
// registers and draws with the game's two bundled fonts, and marks its first map and
// first paint on stderr exactly as the game does under ZANMATO_BENCH_MARKS=1.
#include "screens/start_marks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartMarks marks;
    app.installEventFilter(&marks);

    Q_INIT_RESOURCE(bench_fonts);
    QStringList families;
    for (const char* file : {":/fonts/AoyagiKouzanT.ttf", ":/fonts/ipaexg.ttf"})
        families += QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));

    // 9555 x 5070 twips, the main window's client area.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zanmato bench"));
    window.setFixedSize(637, 338);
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
    window.show();
    return app.exec();
}
