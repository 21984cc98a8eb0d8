// The movie channel on GStreamer, headless: it plays, repeats, ends, takes clicks and moves.
#include "playback/movie_channel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// One second, 25 frames, a square crossing the picture.
const std::string kMovie = PLAYBACK_TEST_DATA "/tiny.mpg";

// What the channel showed and reported: frames, passes through the file, ends, clicks.
struct Watch {
    explicit Watch(MovieChannel& channel)
    {
        clock.start();
        channel.on_end_of_stream = [this] { ends.push_back(clock.elapsed()); };
        channel.on_click = [this] { ++clicks; };
        QObject::connect(channel.widget()->videoSink(), &QVideoSink::videoFrameChanged,
                         [this](const QVideoFrame& frame) {
                             if (!frame.isValid())
                                 return;
                             // A frame earlier in the file than the one before starts a new pass.
                             if (frames == 0 || frame.startTime() < last_start)
                                 ++passes;
                             last_start = frame.startTime();
                             ++frames;
                         });
    }
    QElapsedTimer clock;
    std::vector<qint64> ends;
    int clicks = 0;
    int frames = 0;
    int passes = 0;
    qint64 last_start = 0;
};

struct Window {
    Window()
    {
        widget.resize(200, 150);
        widget.show();
    }
    QWidget widget;
};

}  // namespace

class MovieChannelTest : public QObject {
    Q_OBJECT

private slots:
    void playsItsRepeatsThenEndsOnce()
    {
        Window window;
        MovieChannel channel(&window.widget, 2);
        channel.widget()->setGeometry(0, 0, 96, 64);
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 8000);
        QCOMPARE(watch.passes, 2);
        // Both passes played nearly whole (GStreamer drops a frame or two at the end of a
        // repeat); the end came after them.
        QVERIFY2(watch.frames >= 45, qPrintable(QString::number(watch.frames)));
        QVERIFY2(watch.ends[0] >= 1800, qPrintable(QString::number(watch.ends[0])));
        QTest::qWait(500);
        QCOMPARE(watch.ends.size(), size_t(1));

        // Played again after its end: from the beginning, all passes again.
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(2), 8000);
        QCOMPARE(watch.passes, 4);
    }

    void theIntroRepeatsWithoutEnding()
    {
        Window window;
        MovieChannel channel(&window.widget);
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(watch.passes >= 3, 8000);
        QVERIFY(watch.ends.empty());
    }

    void aPressIsAClick()
    {
        Window window;
        MovieChannel channel(&window.widget);
        channel.widget()->setGeometry(10, 10, 96, 64);
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(watch.frames > 0, 5000);
        QTest::mouseClick(channel.widget(), Qt::LeftButton, {}, QPoint(30, 20));
        QTest::mouseClick(channel.widget(), Qt::RightButton, {}, QPoint(50, 40));
        QCOMPARE(watch.clicks, 2);
        QVERIFY(watch.ends.empty());
    }

    void setTopMovesThePicture_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("y");
        QTest::newRow("shown") << 0 << 0;
        QTest::newRow("hidden") << 10000 << 666;
        QTest::newRow("one inch") << 1440 << 96;
        QTest::newRow("back up") << 15 << 1;
    }

    void setTopMovesThePicture()
    {
        QFETCH(int, twips);
        QFETCH(int, y);
        Window window;
        MovieChannel channel(&window.widget);
        channel.widget()->setGeometry(12, 34, 96, 64);
        channel.set_top(twips);
        QCOMPARE(channel.widget()->geometry(), QRect(12, y, 96, 64));
    }

    void stopReportsNothingAndPlayStartsOver()
    {
        Window window;
        MovieChannel channel(&window.widget, 1);
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(watch.frames >= 10, 5000);
        channel.stop();
        QTest::qWait(1500);
        QVERIFY(watch.ends.empty());

        watch.frames = 0;
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 5000);
        QVERIFY2(watch.frames >= 22, qPrintable(QString::number(watch.frames)));
    }

    // The title waits for the movie's end or a click; a movie that cannot play must not
    // leave it waiting.
    void anUnplayableMovieEndsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a movie") << QByteArray("these are words, not pictures\n").repeated(40);
        QFile movie(QString::fromStdString(kMovie));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        QTest::newRow("cut to a header") << movie.read(40);
    }

    void anUnplayableMovieEndsAtOnce()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("HASSETU.mpg");
        if (!bytes.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Window window;
        MovieChannel channel(&window.widget);
        Watch watch(channel);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot play the movie .*HASSETU\\.mpg"));
        channel.set_file(path.toStdString());
        channel.play();
        QVERIFY(watch.ends.empty());  // not from inside play(): the handler may stop the channel
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 5000);
        QTest::qWait(300);
        QCOMPARE(watch.ends.size(), size_t(1));
    }

    void goesWithItsWindow()
    {
        auto* window = new Window;
        auto* channel = new MovieChannel(&window->widget);
        channel->set_file(kMovie);
        channel->play();
        QTest::qWait(200);
        delete window;  // takes the channel and its picture with it
        QTest::qWait(100);
    }
};

int main(int argc, char** argv)
{
    select_media_backend();
    QApplication app(argc, argv);
    MovieChannelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "movie_channel_test.moc"
