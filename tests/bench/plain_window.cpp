// The movie benchmark's baseline: a Qt Widgets window of the title's size with nothing added,
// no fonts, no pictures, no children.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zanmato bench"));
    window.setFixedSize(500, 346);
    window.show();
    return app.exec();
}
