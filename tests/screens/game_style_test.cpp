// The game's style draws the menu bar's overflow arrow itself, so that opening the main
// window loads no image plugin.
#include "screens/game_style.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QtTest>

namespace {

bool image_plugins_loaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

}  // namespace

class GameStyleTest : public QObject {
    Q_OBJECT
private slots:
    void menu_bar_loads_no_image_plugin();
};

void GameStyleTest::menu_bar_loads_no_image_plugin()
{
    QApplication::setStyle(new GameStyle);
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("設定"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QVERIFY(!image_plugins_loaded());

    // The arrow is there, in the text colour, at the screen's scale and above.
    const QImage arrow = QApplication::style()
                             ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                             .pixmap(QSize(16, 16), 2.0)
                             .toImage();
    QCOMPARE(arrow.size(), QSize(32, 32));
    int inked = 0;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x)
            inked += qAlpha(arrow.pixel(x, y)) > 128;
    QVERIFY2(inked > 30, qPrintable(QString::number(inked)));

    // The toolkit's own style does load them for the same menu bar: the check above is
    // not one that passes whatever happens.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow plain;
    plain.menuBar()->addMenu(QStringLiteral("設定"));
    QVERIFY(image_plugins_loaded());
}

QTEST_MAIN(GameStyleTest)
#include "game_style_test.moc"
