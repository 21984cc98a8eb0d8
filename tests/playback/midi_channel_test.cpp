// The FluidSynth channel, run silently: ends of files, stop, switching files, bad files.
#include "playback/midi_channel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kData = QStringLiteral(PLAYBACK_TEST_DATA);
const std::string kShort = (kData + "/short.mid").toStdString();  // music ends at 600 ms
const std::string kLong = (kData + "/long.mid").toStdString();    // music ends at 2000 ms

// No sound device needed, and none used where there is one: tests stay quiet.
MidiChannel::Setup silent()
{
    MidiChannel::Setup setup;
    setup.outputs = {};
    return setup;
}

// Ends of every channel in one sequence, so that a test compares when two channels ended by
// their order, which a loaded machine keeps, rather than by the clock, which it stretches.
int g_ends_so_far = 0;

// Counts the channel's end reports, when, in which place of the sequence and on which
// thread they came. The times serve as lower bounds only: an end is never early.
struct Ends {
    explicit Ends(MediaChannel& channel)
    {
        clock.start();
        channel.on_end_of_stream = [this] {
            times.push_back(clock.elapsed());
            places.push_back(++g_ends_so_far);
            on_gui_thread = on_gui_thread && QThread::currentThread() == qApp->thread();
        };
    }
    int count() const { return int(times.size()); }
    QElapsedTimer clock;
    std::vector<qint64> times;
    std::vector<int> places;
    bool on_gui_thread = true;
};

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Plays the short file to its end, so that what follows is timed from a ready synthesizer.
void warm_up(MediaChannel& channel, Ends& ends)
{
    channel.set_file(kShort);
    channel.play();
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
    ends.times.clear();
    ends.places.clear();
}

QByteArray read_file(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowers the address space the process may take to what it has now plus some room, and
// puts it back when done: a read without a bound fails quickly and plainly under it.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(qint64 room)
    {
        ::getrlimit(RLIMIT_AS, &m_before);
        QFile status(QStringLiteral("/proc/self/status"));
        qint64 used = 0;
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    used = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        rlimit limit = m_before;
        limit.rlim_cur = rlim_t(used + room);
        if (used > 0 && (m_before.rlim_cur == RLIM_INFINITY || limit.rlim_cur < m_before.rlim_cur))
            ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_before); }

private:
    rlimit m_before{};
};

int thread_count()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

class MidiChannelTest : public QObject {
    Q_OBJECT

private slots:
    void endComesOnceAtTheMusicalEnd()
    {
        // The first play also waits for the soundfont. FluidSynth's own "done" would come
        // two seconds after the last note has faded; ours must come with the last event, so
        // before the end of a two-second file started with it.
        MidiChannel channel(silent());
        MidiChannel reference(silent());
        Ends ends(channel);
        Ends reference_ends(reference);
        channel.set_file(kShort);
        reference.set_file(kLong);
        channel.play();
        reference.play();
        QTRY_COMPARE_WITH_TIMEOUT(reference_ends.count(), 1, 20000);
        QCOMPARE(ends.count(), 1);
        QVERIFY2(ends.times[0] >= 550, qPrintable(QString::number(ends.times[0])));
        QVERIFY(ends.places[0] < reference_ends.places[0]);
        QVERIFY(ends.on_gui_thread);
        QTest::qWait(3000);
        QCOMPARE(ends.count(), 1);
    }

    void playWhilePlayingCarriesOnAndAfterTheEndStartsOver()
    {
        // A reference starts the same file where a restart would: the channel that carries
        // on ends first.
        MidiChannel channel(silent());
        MidiChannel reference(silent());
        Ends ends(channel);
        Ends reference_ends(reference);
        warm_up(channel, ends);
        warm_up(reference, reference_ends);
        channel.set_file(kLong);
        reference.set_file(kLong);
        channel.play();
        QTest::qWait(1000);
        reference.play();
        channel.play();  // a click on the title window while its music plays
        QTRY_COMPARE_WITH_TIMEOUT(reference_ends.count(), 1, 20000);
        QCOMPARE(ends.count(), 1);
        QVERIFY(ends.places[0] < reference_ends.places[0]);

        channel.set_file(kShort);
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 2, 20000);
        const qint64 again = ends.clock.elapsed();
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 3, 20000);
        const qint64 took = ends.times[2] - again;
        QVERIFY2(took >= 550, qPrintable(QString::number(took)));
    }

    void stopReportsNothing()
    {
        MidiChannel channel(silent());
        Ends ends(channel);
        warm_up(channel, ends);
        channel.play();
        QTest::qWait(250);
        channel.stop();
        QTest::qWait(1000);
        QCOMPARE(ends.count(), 0);

        // After stop, play starts over.
        const qint64 start = ends.clock.elapsed();
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
        QVERIFY2(ends.times[0] - start >= 550, qPrintable(QString::number(ends.times[0] - start)));

        // An end already reported by the render thread but not yet delivered when the window
        // stops the channel: the GUI thread is busy past the end, then stops.
        channel.play();
        QThread::msleep(900);
        channel.stop();
        QTest::qWait(300);
        QCOMPARE(ends.count(), 1);

        // The same for a new file started while an end is on its way: only the new one counts.
        channel.play();
        QThread::msleep(900);
        channel.set_file(kShort);
        const qint64 restart = ends.clock.elapsed();
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 2, 20000);
        QVERIFY2(ends.times[1] - restart >= 550, qPrintable(QString::number(ends.times[1] - restart)));
    }

    void aNewFileStartsFromItsBeginning()
    {
        MidiChannel channel(silent());
        Ends ends(channel);
        warm_up(channel, ends);
        channel.set_file(kLong);
        channel.play();
        QTest::qWait(400);
        channel.set_file(kShort);
        const qint64 start = ends.clock.elapsed();
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
        const qint64 took = ends.times[0] - start;
        QVERIFY2(took >= 550, qPrintable(QString::number(took)));
        // The long file, had it kept running, would have ended by now.
        QTest::qWait(1500);
        QCOMPARE(ends.count(), 1);
    }

    void unplayableFilesPlayNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = read_file(kShort);
        QVERIFY(good.size() == 54);
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text") << QByteArray("not a MIDI file at all, only words\n");
        QTest::newRow("header only") << good.left(14);
        QTest::newRow("track cut off") << good.left(30);
    }

    void unplayableFilesPlayNothing()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.mid");
        if (!bytes.isNull())
            write_file(path, bytes);

        MidiChannel channel(silent());
        Ends ends(channel);
        int unplayable = 0;
        channel.on_unplayable = [&] { ++unplayable; };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no music from .*bad\\.mid"));
        channel.set_file(path.toStdString());
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(unplayable, 1, 20000);
        QTest::qWait(700);
        QCOMPARE(ends.count(), 0);
        QCOMPARE(unplayable, 1);

        // The channel still plays the next good file, and reports it as nothing else.
        channel.set_file(kShort);
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
        QCOMPARE(unplayable, 1);

        // Stopped before the report came: nothing is reported (a file that only the player
        // finds wrong is not even logged, its player gone before it ran).
        channel.set_file(path.toStdString());
        channel.play();
        channel.stop();
        QTest::qWait(700);
        QCOMPARE(unplayable, 1);
    }

    // Files that are not regular files, or never end: each is reported unplayable at once,
    // the window's thread is never held, and the memory stays within a limit far below what
    // reading /dev/zero to its "end" would take. Should play() block on a FIFO, a writer
    // comes after a generous wait to free the test, which then fails.
    void endlessAndBlockingFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("symlink to /dev/zero") << "zero";
        QTest::newRow("symlink to /dev/urandom") << "urandom";
        QTest::newRow("folder") << "folder";
        QTest::newRow("sparse file over the limit") << "sparse";
    }

    void endlessAndBlockingFilesAreRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("opening.mid");
        const QByteArray name = QFile::encodeName(path);
        if (kind == "fifo")
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else if (kind == "zero" || kind == "urandom")
            QVERIFY(QFile::link("/dev/" + kind, path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(64) << 20));
        }

        std::atomic<bool> played{false};
        std::atomic<bool> freed{false};
        std::thread rescue([&] {
            for (int i = 0; i < 300 && !played; ++i)
                QThread::msleep(100);
            if (played || kind != "fifo")
                return;
            freed = true;
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });

        const AddressSpaceLimit limit(512 << 20);
        MidiChannel channel(silent());
        Ends ends(channel);
        int unplayable = 0;
        channel.on_unplayable = [&] { ++unplayable; };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no music from .*opening\\.mid"));
        channel.set_file(path.toStdString());
        channel.play();
        played = true;
        rescue.join();
        QVERIFY2(!freed, "play() waited for a writer on the FIFO");
        QTRY_COMPARE_WITH_TIMEOUT(unplayable, 1, 20000);
        QCOMPARE(ends.count(), 0);

        // A good track plays on after it.
        channel.set_file(kShort);
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
    }

    // The synthesizer is made for the first track that sounds: a channel kept silent, or
    // given only a file that cannot be read, costs no thread and no soundfont.
    void engineIsMadeOnlyForMusic()
    {
        const int before = thread_count();
        MidiChannel channel(silent());
        Ends ends(channel);
        channel.set_file("/nonexistent/none.mid");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no music from .*none\\.mid"));
        channel.play();
        channel.stop();
        QTest::qWait(200);
        QCOMPARE(thread_count(), before);

        channel.set_file(kShort);
        channel.play();
        QCOMPARE(thread_count(), before + 1);
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
    }

    void withoutSoundfontTheMusicStillKeepsTime()
    {
        MidiChannel::Setup setup = silent();
        setup.soundfont = "/nonexistent/none.sf2";
        MidiChannel channel(setup);
        Ends ends(channel);
        channel.set_file(kShort);
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
        QVERIFY2(ends.times[0] >= 550, qPrintable(QString::number(ends.times[0])));
    }

    void relativePathsStartAtTheProgramDirectory()
    {
        QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/midi-test-XXXXXX");
        QVERIFY(QFile::copy(QString::fromStdString(kShort), dir.filePath("short.mid")));
        const QString relative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(dir.filePath("short.mid"));
        QVERIFY(QDir::isRelativePath(relative));
        const QString home = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QDir::rootPath()));

        MidiChannel channel(silent());
        Ends ends(channel);
        channel.set_file(relative.toStdString());
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
        QDir::setCurrent(home);
    }

    // Players are swapped while a thread renders: FluidSynth's timer list must never be seen
    // half changed. "alsa:null" renders as fast as the processor allows, where there is ALSA.
    void swappingFilesWhileRendering_data()
    {
        QTest::addColumn<std::vector<std::string>>("outputs");
        QTest::newRow("audio thread") << std::vector<std::string>{"alsa:null"};
        QTest::newRow("silent") << std::vector<std::string>{};
    }

    void swappingFilesWhileRendering()
    {
        QFETCH(std::vector<std::string>, outputs);
        MidiChannel::Setup setup;
        setup.outputs = outputs;
        MidiChannel channel(setup);
        Ends ends(channel);
        for (int i = 0; i < 3000; ++i) {
            channel.set_file(i % 2 ? kShort : kLong);
            channel.play();
            if (i % 7 == 0)
                channel.stop();
            if (i % 50 == 0)
                QThread::usleep(2000);
            QCoreApplication::processEvents();
        }
        channel.set_file(kShort);
        const int before = ends.count();
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(ends.count(), before + 1, 20000);
    }

    void destroyedAtAnyMoment()
    {
        for (int wait : {0, 1, 5, 30, 120}) {
            MidiChannel channel(silent());
            channel.set_file(kShort);
            channel.play();
            QTest::qWait(wait);
        }
    }
};

QTEST_GUILESS_MAIN(MidiChannelTest)
#include "midi_channel_test.moc"
