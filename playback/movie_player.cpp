// zanmato-movie: the intro movie's own small program. The title window starts it to play one
// MPEG file into a window of the title's, so that the video decoders (tens of MiB of
// libraries that stay loaded once loaded) never come into the game itself, and a decoder
// that falls over takes only this process with it.
//
//   zanmato-movie [--into WINDOW --size WxH] [--repeats N] FILE
//
// It writes one line to standard output for each thing the title must hear: "click" when the
// picture is pressed, "end" when the movie has played its repeats or cannot be played. It
// ends when its standard input closes, and with the game if the game dies.
#include "playback/movie_channel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1)
        return 0;  // the game is already gone
#endif
    select_media_backend();
    // Without this the video widget brings up OpenGL, which on a machine without a GPU
    // driver is Mesa's software rasteriser: some 95 MiB and two busy threads. Qt paints the
    // frames well enough itself. A value the user has set wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zanmato-movie"));

    QCommandLineParser options;
    const QCommandLineOption into(QStringLiteral("into"), QStringLiteral("Window to show the movie in."),
                                  QStringLiteral("id"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Size of the picture."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption repeats(QStringLiteral("repeats"), QStringLiteral("Times to play the file."),
                                     QStringLiteral("n"), QString::number(kIntroRepeats));
    options.addOptions({into, size, repeats});
    options.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The MPEG movie."));
    options.process(app);
    if (options.positionalArguments().size() != 1) {
        std::fprintf(stderr, "zanmato-movie: one movie file, please\n");
        return 2;
    }

    QWidget frame(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    frame.setAutoFillBackground(true);
    QPalette colours = frame.palette();
    colours.setColor(QPalette::Window, Qt::black);
    frame.setPalette(colours);
    const QStringList wh = options.value(size).split(QLatin1Char('x'));
    frame.resize(wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(320, 240));

    MovieChannel movie(&frame, std::max(1, options.value(repeats).toInt()));
    movie.widget()->setGeometry(frame.rect());
    movie.on_click = [] { say("click"); };
    movie.on_end_of_stream = [] { say("end"); };

    // Inside the title's window, where the title asked for it; without one, nothing shows
    // and the movie only keeps its time.
    bool ok = false;
    const WId host_id = options.value(into).toULongLong(&ok);
    if (ok && host_id != 0) {
        QWindow* host = QWindow::fromWinId(host_id);
        if (!host) {
            std::fprintf(stderr, "zanmato-movie: cannot show in window %llu\n",
                         static_cast<unsigned long long>(host_id));
            say("end");
        } else {
            frame.winId();
            frame.windowHandle()->setParent(host);
            frame.show();
        }
    }

    // The game closes our input when the movie is done with, or by dying.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });

    movie.set_file(options.positionalArguments().first().toStdString());
    movie.play();
    const int code = app.exec();
    movie.stop();
    return code;
}
