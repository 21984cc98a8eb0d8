// The title's movie through the real zanmato-movie, headless: ends, stops, failures, and that
// no movie program outlives its use.
#include "playback/movie_process.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// One second, 25 frames.
const std::string kMovie = PLAYBACK_TEST_DATA "/tiny.mpg";

MovieProcess::Setup headless(int repeats = kIntroRepeats)
{
    MovieProcess::Setup setup;
    setup.program = QStringLiteral(MOVIE_PROGRAM);
    setup.repeats = repeats;
    setup.picture = false;
    return setup;
}

struct Watch {
    explicit Watch(MovieProcess& channel)
    {
        clock.start();
        channel.on_end_of_stream = [this] { ends.push_back(clock.elapsed()); };
        channel.on_click = [this] { ++clicks; };
    }
    QElapsedTimer clock;
    std::vector<qint64> ends;
    int clicks = 0;
};

// Processes whose parent is this test: the movie programs still running (or not yet reaped).
int movie_programs()
{
    int count = 0;
    const QString me = QString::number(getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...: the comm may hold spaces, so count from its closing bracket.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> after = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1] == me.toLatin1())
            ++count;
    }
    return count;
}

struct Window {
    Window()
    {
        widget.resize(200, 150);
        widget.show();
    }
    QWidget widget;
};

}  // namespace

class MovieProcessTest : public QObject {
    Q_OBJECT

private slots:
    void playsItsRepeatsThenEndsOnce()
    {
        Window window;
        MovieProcess channel(&window.widget, headless(2));
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QCOMPARE(movie_programs(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 10000);
        QVERIFY2(watch.ends[0] >= 1800, qPrintable(QString::number(watch.ends[0])));
        QTest::qWait(500);
        QCOMPARE(watch.ends.size(), size_t(1));

        // Played again after its end: a new run of all its passes, in a new program.
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(2), 10000);
        QVERIFY2(watch.ends[1] - watch.ends[0] >= 1800, qPrintable(QString::number(watch.ends[1])));
        QTRY_COMPARE_WITH_TIMEOUT(movie_programs(), 1, 3000);
    }

    void stopReportsNothingAndEndsTheProgram()
    {
        Window window;
        MovieProcess channel(&window.widget, headless(1));
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTest::qWait(300);
        channel.stop();
        QTRY_COMPARE_WITH_TIMEOUT(movie_programs(), 0, 3000);
        QTest::qWait(1500);
        QVERIFY(watch.ends.empty());

        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 10000);
    }

    void noProgramOutlivesTheChannel()
    {
        auto* window = new Window;
        auto* channel = new MovieProcess(&window->widget, headless());
        channel->set_file(kMovie);
        channel->play();
        channel->stop();  // one program told to go ...
        channel->play();  // ... and one still playing
        QTest::qWait(300);
        delete window;  // takes the channel and its picture with it
        QCOMPARE(movie_programs(), 0);
    }

    // The title waits for the movie's end or a click; a movie that cannot play, for any
    // reason, must not leave it waiting.
    void anUnplayableMovieEndsAtOnce_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("movie");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("warning");
        const QByteArray words = QByteArray("these are words, not pictures\n").repeated(40);
        QTest::newRow("missing movie") << QString() << QString() << QByteArray() << false << "no such file";
        QTest::newRow("not a movie") << QString() << QString() << words << false << QString();
        QTest::newRow("no movie program") << "/nonexistent/zanmato-movie" << QString() << words << false
                                          << "cannot start";
        QTest::newRow("program fails") << QString() << "exit 3" << words << false << "ended \\(3\\)";
        QTest::newRow("program crashes") << QString() << "kill -SEGV $$" << words << false << "crashed";
        QTest::newRow("no X11 for the picture") << QString() << QString() << words << true << "only on X11";
    }

    void anUnplayableMovieEndsAtOnce()
    {
        QFETCH(QString, program);
        QFETCH(QString, script);
        QFETCH(QByteArray, movie);
        QFETCH(bool, picture);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString path = dir.filePath("HASSETU.mpg");
        if (!movie.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(movie);
        }
        MovieProcess::Setup setup = headless();
        if (!program.isEmpty())
            setup.program = program;
        if (!script.isEmpty()) {
            setup.program = dir.filePath("zanmato-movie");
            QFile file(setup.program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n" + script.toUtf8() + "\n");
            file.close();
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        setup.picture = picture;

        Window window;
        MovieProcess channel(&window.widget, setup);
        Watch watch(channel);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("cannot play the movie .*HASSETU\\.mpg: .*" + warning));
        channel.set_file(path.toStdString());
        channel.play();
        QVERIFY(watch.ends.empty());  // not from inside play(): the handler may stop the channel
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 8000);
        QTest::qWait(300);
        QCOMPARE(watch.ends.size(), size_t(1));
        // A movie program that said its end keeps its picture until the title stops it.
        channel.stop();
        QTRY_COMPARE_WITH_TIMEOUT(movie_programs(), 0, 3000);
    }

    void aPressOnThePictureIsAClick()
    {
        Window window;
        MovieProcess channel(&window.widget, headless());
        channel.widget()->setGeometry(10, 10, 96, 64);
        Watch watch(channel);
        QTest::mouseClick(channel.widget(), Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(watch.clicks, 1);
    }

    void setTopMovesThePicture()
    {
        Window window;
        MovieProcess channel(&window.widget, headless());
        channel.widget()->setGeometry(12, 34, 96, 64);
        channel.set_top(10000);
        QCOMPARE(channel.widget()->geometry(), QRect(12, 666, 96, 64));
        channel.set_top(0);
        QCOMPARE(channel.widget()->geometry(), QRect(12, 0, 96, 64));
    }
};

QTEST_MAIN(MovieProcessTest)
#include "movie_process_test.moc"
