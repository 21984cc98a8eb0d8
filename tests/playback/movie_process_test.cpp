// The title's movie through the real zanmato-movie, painted offscreen: the frames' colours read
// back from the picture, repeats, ends, clicks, stops, failures, and that no movie program
// outlives its use.
#include "colour_movie.h"
#include "playback/movie_picture.h"
#include "playback/movie_process.h"
#include "testing/child_processes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kMovie = COLOUR_MOVIE;

MovieProcess::Setup setup_for(int repeats = kIntroRepeats)
{
    MovieProcess::Setup setup;
    setup.program = QStringLiteral(MOVIE_PROGRAM);
    setup.repeats = repeats;
    // A loaded test machine may hold the movie program up for seconds; only the rows that
    // test the watchdog keep the game's own 2 s.
    setup.watchdog_ms = 10000;
    setup.start_ms = 30000;
    return setup;
}

// What the channel showed and reported. Each frame's colour is read back from the picture
// as it is shown, from its middle.
struct Watch {
    explicit Watch(MovieProcess& channel)
    {
        clock.start();
        channel.on_end_of_stream = [this] { ends.push_back(clock.elapsed()); };
        channel.on_click = [this] { ++clicks; };
        QObject::connect(&channel, &MovieProcess::frame_shown, [this, &channel](quint64 number) {
            const QImage shot = channel.widget()->grab().toImage();
            shown.push_back({number, shot.pixelColor(shot.width() / 2, shot.height() / 2)});
        });
    }
    QElapsedTimer clock;
    std::vector<qint64> ends;
    std::vector<std::pair<quint64, QColor>> shown;
    int clicks = 0;
};

bool near(const QColor& got, colour_movie::Colour want)
{
    return std::abs(got.red() - want.red) <= 12 && std::abs(got.green() - want.green) <= 12
        && std::abs(got.blue() - want.blue) <= 12;
}

struct Window {
    Window()
    {
        widget.resize(200, 150);
        widget.show();
    }
    QWidget widget;
};

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class MovieProcessTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // One line for a movie that fails, and none for one that plays.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void paintsEveryFrameInItsColourAcrossRepeats()
    {
        using namespace colour_movie;
        Window window;
        MovieProcess channel(&window.widget, setup_for(3));
        channel.widget()->setGeometry(0, 0, 96, 64);
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 30000);
        // Every frame of the three passes came, in order, and each frame painted showed its
        // own colour, over the seams between passes too. (A frame the test fell three frames
        // behind on is dropped unseen, never shown wrong.)
        QCOMPARE(channel.frames_received(), std::uint64_t(3 * kFrames));
        QVERIFY(!watch.shown.empty());
        quint64 last = 0;
        for (const auto& [number, colour] : watch.shown) {
            QVERIFY(number > last && number <= quint64(3 * kFrames));
            QVERIFY2(near(colour, colour_of(number)),
                     qPrintable(QStringLiteral("frame %1 is %2").arg(number).arg(colour.name())));
            last = number;
        }
        QVERIFY2(watch.shown.back().first > quint64(kFrames), "nothing of a repeat was shown");
        // Paced at 25 frames a second: the end after 24 frames' time, never sooner.
        QVERIFY2(watch.ends[0] >= 3 * kFrames * 1000 / kFps - 40, qPrintable(QString::number(watch.ends[0])));
        QTest::qWait(300);
        QCOMPARE(watch.ends.size(), size_t(1));

        // Played again after its end: all its passes again, from the first frame.
        const std::size_t before = watch.shown.size();
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(2), 30000);
        QVERIFY(watch.shown.size() > before);
        QVERIFY(watch.shown[before].first < quint64(kFrames));
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        // The decoders stay in the movie program.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libmpeg2"));
    }

    // The title changed size while the movie played: the frames go on from where they stood,
    // made at the new size, and the play still ends once, after all its frames.
    void aPlayGoesOnAtItsNewSize()
    {
        using namespace colour_movie;
        Window window;
        MovieProcess channel(&window.widget, setup_for(3));
        channel.widget()->setGeometry(0, 0, 96, 64);
        channel.widget()->show();  // made after its window was shown
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.shown.empty() && watch.shown.back().first >= 3, 30000);
        channel.widget()->resize(160, 120);
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 30000);
        quint64 last = 0;
        for (const auto& [number, colour] : watch.shown) {
            QVERIFY2(number > last && number <= quint64(3 * kFrames), qPrintable(QString::number(number)));
            QVERIFY2(near(colour, colour_of(number)),
                     qPrintable(QStringLiteral("frame %1 is %2").arg(number).arg(colour.name())));
            last = number;
        }
        QCOMPARE(last, quint64(3 * kFrames));
        // The last frames came from a program of the new size: they fill the picture unscaled.
        const auto* picture = static_cast<const MoviePicture*>(channel.widget());
        QCOMPARE(picture->frame_held(), picture->frame_size());
        QCOMPARE(picture->frame_size(), QSize(160, 120) * picture->devicePixelRatio());
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
    }

    void theIntroRepeatsWithoutEnding()
    {
        Window window;
        MovieProcess channel(&window.widget, setup_for());
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(channel.frames_received() > 2 * colour_movie::kFrames, 30000);
        QVERIFY(watch.ends.empty());
    }

    void aPressOnThePictureIsAClick()
    {
        Window window;
        MovieProcess channel(&window.widget, setup_for());
        channel.widget()->setGeometry(10, 10, 96, 64);
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.shown.empty(), 30000);
        QTest::mouseClick(channel.widget(), Qt::LeftButton, {}, QPoint(30, 20));
        QTest::mouseClick(channel.widget(), Qt::RightButton, {}, QPoint(50, 40));
        QCOMPARE(watch.clicks, 2);
        QVERIFY(watch.ends.empty());
    }

    void stopReportsNothingAndEndsTheProgram()
    {
        Window window;
        MovieProcess channel(&window.widget, setup_for(1));
        Watch watch(channel);
        channel.set_file(kMovie);
        channel.play();
        QTRY_VERIFY_WITH_TIMEOUT(channel.frames_received() >= 2, 30000);
        channel.stop();
        const std::uint64_t frames = channel.frames_received();
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        QTest::qWait(1000);
        QVERIFY(watch.ends.empty());
        QCOMPARE(channel.frames_received(), frames);

        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 30000);
    }

    void noProgramOutlivesTheChannel()
    {
        auto* window = new Window;
        auto* channel = new MovieProcess(&window->widget, setup_for());
        channel->set_file(kMovie);
        channel->play();
        channel->stop();  // one program told to go ...
        channel->play();  // ... and one still playing
        QTest::qWait(300);
        delete window;  // takes the channel and its picture with it
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
    }

    // The title waits for the movie's end or a click; a movie that cannot play, for any
    // reason, must not leave it waiting.
    void anUnplayableMovieEndsAtOnce_data()
    {
        QTest::addColumn<QString>("movie");    // "file:BYTES", "fifo", "folder" or nothing
        QTest::addColumn<QString>("program");  // a script for the movie program, "missing" or "plain"
        QTest::addColumn<QString>("warning");
        QFile fixture(QString::fromStdString(kMovie));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray movie = fixture.readAll();
        const QString words = QStringLiteral("these are words, not pictures\n").repeated(40);
        const QString valid = QStringLiteral("file:") + QString::fromLatin1(movie.toBase64());

        QTest::newRow("missing movie") << QString() << QString() << "no such file";
        QTest::newRow("empty movie") << "file:" << QString() << "empty file";
        QTest::newRow("not a movie") << "file:" + QString::fromLatin1(words.toUtf8().toBase64()) << QString()
                                     << "not a movie|no picture|no video";
        QTest::newRow("cut to its start") << "file:" + QString::fromLatin1(movie.left(40).toBase64())
                                          << QString() << "not a movie|no picture|no video";
        // The colour movie with every sequence header saying 4095 x 4095.
        QByteArray huge = movie;
        for (qsizetype at = huge.indexOf(QByteArray("\x00\x00\x01\xb3", 4)); at >= 0;
             at = huge.indexOf(QByteArray("\x00\x00\x01\xb3", 4), at + 4))
            huge.replace(at + 4, 3, QByteArray("\xff\xff\xff", 3));
        QTest::newRow("pictures too large") << "file:" + QString::fromLatin1(huge.toBase64()) << QString()
                                            << "4095 x 4095, larger than the title shows";
        QTest::newRow("a FIFO") << "fifo" << QString() << "not a regular file";
        QTest::newRow("a folder") << "folder" << QString() << "not a regular file";
        QTest::newRow("no movie program") << valid << "missing" << "cannot start";
        QTest::newRow("movie program not executable") << valid << "plain" << "cannot start";
        QTest::newRow("program fails") << valid << "exit 3" << "ended \\(3\\)";
        QTest::newRow("program ends unasked") << valid << "exit 0" << "ended \\(0\\)";
        QTest::newRow("program crashes") << valid << "kill -SEGV $$" << "crashed";
        QTest::newRow("program never starts") << valid << "exec sleep 60" << "did not start in 1000 ms";
        QTest::newRow("program hangs") << valid << "echo start; exec sleep 60" << "no frame for 2000 ms";
        QTest::newRow("program stalls") << valid << "printf 'start\\nframe 1\\n'; exec sleep 60"
                                        << "no frame for 2000 ms";
        QTest::newRow("program reports") << valid << "printf 'start\\nerror cannot decode\\n'; exec sleep 60"
                                         << "cannot decode";
        QTest::newRow("words") << valid << "printf 'start\\nframe one\\n'; exec sleep 60" << "unexpected";
        QTest::newRow("frame before start") << valid << "echo 'frame 1'; exec sleep 60" << "unexpected";
        QTest::newRow("frames backwards") << valid << "printf 'start\\nframe 2\\nframe 1\\n'; exec sleep 60"
                                          << "unexpected";
        QTest::newRow("endless line") << valid << "head -c 5000 /dev/zero; exec sleep 60" << "unexpected";
    }

    void anUnplayableMovieEndsAtOnce()
    {
        QFETCH(QString, movie);
        QFETCH(QString, program);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HASSETU.mpg"));
        if (movie.startsWith(QLatin1String("file:")))
            write_file(path, QByteArray::fromBase64(movie.mid(5).toLatin1()));
        else if (movie == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (movie == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("HASSETU.mpg")));

        MovieProcess::Setup setup = setup_for();
        // The one row that waits for the start is given a short wait; the others keep the
        // long one, which a loaded machine may need to start the real movie program.
        if (warning.contains(QLatin1String("did not start")))
            setup.start_ms = 1000;
        if (warning.contains(QLatin1String("no frame")))
            setup.watchdog_ms = MovieProcess::Setup{}.watchdog_ms;
        if (program == QLatin1String("missing")) {
            setup.program = dir.filePath(QStringLiteral("no-such-program"));
        } else if (!program.isEmpty()) {
            setup.program = dir.filePath(QStringLiteral("zanmato-movie"));
            write_file(setup.program, "#!/bin/sh\n" + program.toUtf8() + "\n");
            if (program != QLatin1String("plain"))
                QVERIFY(QFile::setPermissions(setup.program, QFile::ReadOwner | QFile::ExeOwner));
        }

        Window window;
        MovieProcess channel(&window.widget, setup);
        channel.widget()->setGeometry(0, 0, 96, 64);
        Watch watch(channel);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^cannot play the movie .*HASSETU\\.mpg: .*(" + warning + ")"));
        channel.set_file(path.toStdString());
        channel.play();
        QVERIFY(watch.ends.empty());  // not from inside play(): the handler may stop the channel
        QTRY_COMPARE_WITH_TIMEOUT(watch.ends.size(), size_t(1), 30000);
        QTest::qWait(150);
        QCOMPARE(watch.ends.size(), size_t(1));
        channel.stop();
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
    }

    void setTopMovesThePicture_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("y");
        QTest::newRow("shown") << 0 << 0;
        QTest::newRow("hidden") << 10000 << 666;
        QTest::newRow("one inch") << 1440 << 96;
    }

    void setTopMovesThePicture()
    {
        QFETCH(int, twips);
        QFETCH(int, y);
        Window window;
        MovieProcess channel(&window.widget, setup_for());
        channel.widget()->setGeometry(12, 34, 96, 64);
        channel.set_top(twips);
        QCOMPARE(channel.widget()->geometry(), QRect(12, y, 96, 64));
    }
};

QTEST_MAIN(MovieProcessTest)
#include "movie_process_test.moc"
