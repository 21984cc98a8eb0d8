// The music channel through the real zanmato-music, run silently: ends of files, stop, switching
// files, bad files; and through fake music programs that go wrong in every way they can.
#include "playback/midi_channel.h"
#include "playback/music.h"
#include "testing/child_processes.h"
#include "testing/fakes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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

// The real music program, with the given sound outputs.
MidiChannel::Setup with_outputs(std::vector<std::string> outputs)
{
    MidiChannel::Setup setup;
    setup.program = QStringLiteral(MUSIC_PROGRAM);
    setup.outputs = std::move(outputs);
    // A loaded test machine may hold the program's start up for seconds.
    setup.answer_ms = 60000;
    return setup;
}

// No sound device needed, and none used where there is one: tests stay quiet.
MidiChannel::Setup silent()
{
    return with_outputs({});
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
            on_gui_thread = on_gui_thread && QThread::currentThread() == QCoreApplication::instance()->thread();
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

    // A sound output that does not open leaves FluidSynth's complaint about it behind, on the
    // thread that goes on to render silently; a file that does not parse is logged for its
    // own fault, not for the output's.
    void unplayableFileIsLoggedForItsOwnFault()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.mid");
        write_file(path, read_file(kShort).left(14));  // a header and no track
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

        MidiChannel channel(with_outputs({"alsa:zanmato-no-such-device"}));
        int unplayable = 0;
        channel.on_unplayable = [&] { ++unplayable; };
        channel.set_file(path.toStdString());
        channel.play();
        QTRY_COMPARE_WITH_TIMEOUT(unplayable, 1, 20000);
        const QStringList told = logged.filter(QStringLiteral("no music from"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(!told.first().contains(QStringLiteral("audio device"))
                     && !told.first().contains(QStringLiteral("zanmato-no-such-device")),
                 qPrintable(told.first()));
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

    // The music program is started for the first track that sounds: a channel kept silent,
    // or given only a file that cannot be read, costs no program and no soundfont.
    void engineIsMadeOnlyForMusic()
    {
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        MidiChannel channel(silent());
        Ends ends(channel);
        channel.set_file("/nonexistent/none.mid");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no music from .*none\\.mid"));
        channel.play();
        channel.stop();
        QTest::qWait(200);
        QCOMPARE(child_processes(), 0);

        channel.set_file(kShort);
        channel.play();
        QCOMPARE(child_processes(), 1);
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
        MidiChannel channel(with_outputs(outputs));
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

    // A music program gone wrong, however it goes wrong: one line in the log, the track
    // reported unplayable once and never ended, the program gone, and nothing waits on it.
    // The fakes read the play command and its number as the real program would.
    void aFailingProgramMakesTheTrackUnplayable_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("warning");
        const QString heard = QStringLiteral("read word g n; ");
        QTest::newRow("missing") << "missing" << "cannot start";
        QTest::newRow("not executable") << "plain" << "cannot start";
        QTest::newRow("crashes at once") << "kill -SEGV $$" << "crashed";
        QTest::newRow("crashes while playing") << heard + "echo \"playing $g\"; kill -SEGV $$" << "crashed";
        QTest::newRow("ends at once") << "exit 3" << "ended \\(3\\)";
        QTest::newRow("reports an error") << "echo 'error cannot start the synthesizer'; exec sleep 60"
                                          << "cannot start the synthesizer";
        QTest::newRow("never answers") << "exec sleep 60" << "did not answer in 1000 ms";
        QTest::newRow("words") << "echo 'la la la'; exec sleep 60" << "unexpected";
        QTest::newRow("endless line") << "head -c 5000 /dev/zero; exec sleep 60" << "unexpected";
        QTest::newRow("a play not yet asked for") << heard + "echo \"end $((g + 1))\"; exec sleep 60"
                                                  << "unexpected";
        QTest::newRow("a number that is none") << "echo 'end -1'; exec sleep 60" << "unexpected";
        QTest::newRow("an end with more") << heard + "echo \"end $g and more\"; exec sleep 60" << "unexpected";
    }

    void aFailingProgramMakesTheTrackUnplayable()
    {
        QFETCH(QString, program);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        MidiChannel::Setup setup = silent();
        setup.program = dir.filePath(QStringLiteral("zanmato-music"));
        if (warning.contains(QLatin1String("did not answer")))
            setup.answer_ms = 1000;
        if (program != QLatin1String("missing")) {
            write_file(setup.program, "#!/bin/sh\n" + program.toUtf8() + "\n");
            if (program != QLatin1String("plain"))
                QVERIFY(QFile::setPermissions(setup.program, QFile::ReadOwner | QFile::ExeOwner));
        }

        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        MidiChannel channel(setup);
        Ends ends(channel);
        int unplayable = 0;
        channel.on_unplayable = [&] { ++unplayable; };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^no music from .*short\\.mid: .*(" + warning + ")"));
        QTest::failOnWarning(QRegularExpression("."));
        channel.set_file(kShort);
        channel.play();
        QCOMPARE(unplayable, 0);  // not from inside play(): the handler may play again
        QTRY_COMPARE_WITH_TIMEOUT(unplayable, 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        QTest::qWait(300);
        QCOMPARE(unplayable, 1);
        QCOMPARE(ends.count(), 0);
    }

    // The background music on a channel without its program: track after track is tried,
    // each is unplayable, the tries end, and the log has one line, not one a track.
    void aMissingProgramEndsTheMusicsTriesWithOneLine()
    {
        // Every track there is, beside the test as beside the game.
        QDir beside(QCoreApplication::applicationDirPath());
        QVERIFY(!beside.exists(QStringLiteral("media")));
        QVERIFY(beside.mkdir(QStringLiteral("media")));
        const auto cleanup = qScopeGuard([&] { QDir(beside.filePath(QStringLiteral("media"))).removeRecursively(); });
        for (int track = 0; track <= 10; ++track)
            QVERIFY(QFile::copy(QString::fromStdString(kShort),
                                beside.filePath(QString::fromStdString(track_path(track)))));
        QTemporaryDir dir;
        MidiChannel::Setup setup = silent();
        setup.program = dir.filePath(QStringLiteral("zanmato-music"));
        MidiChannel channel(setup);
        MainState state;
        ScriptedRandom random{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.0};
        int failed = 0;
        int tries = 0;
        channel.on_unplayable = [&] {
            ++tries;
            music_track_unplayable(state, channel, random, true, failed);
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^no music from .*\\.mid: cannot start"));
        QTest::failOnWarning(QRegularExpression("."));
        play_random_track(state, channel, random);
        QTRY_COMPARE_WITH_TIMEOUT(tries, kTrackTries, 30000);
        QTest::qWait(500);
        QCOMPARE(tries, kTrackTries);
    }

    // Stopped, or at the end of its track, and left silent, the program goes and gives its
    // memory back; the next play starts another and plays on. None outlives its channel.
    void theProgramGoesWhenSilentAndWithTheChannel()
    {
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        MidiChannel::Setup setup = silent();
        setup.idle_ms = 300;
        {
            MidiChannel channel(setup);
            Ends ends(channel);
            channel.set_file(kLong);
            channel.play();
            QTest::qWait(500);
            QCOMPARE(child_processes(), 1);  // playing: silence is not idleness
            channel.stop();
            QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);

            channel.set_file(kShort);
            channel.play();
            QCOMPARE(child_processes(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);

            channel.play();
            QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 2, 20000);
            channel.play();
            QCOMPARE(child_processes(), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
    }

    // The music program reads nothing it has not bounded: a command it cannot read ends it
    // at once with its own exit code, before it makes anything of a length or a number;
    // the end of its input ends it quietly, wherever it comes.
    void theProgramEndsOnInputItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("a stop, then the end") << QByteArray("stop 1\n") << 0;
        QTest::newRow("a track cut short") << QByteArray("play 1 100\nMThd") << 0;
        QTest::newRow("a line without end") << QByteArray(4000, 'x') << 2;
        QTest::newRow("a track over the bound") << QByteArray("play 1 16777217\n") << 2;
        QTest::newRow("a length past 64 bits") << QByteArray("play 1 99999999999999999999\n") << 2;
        QTest::newRow("a negative length") << QByteArray("play 1 -5\n") << 2;
        QTest::newRow("a play without length") << QByteArray("play 1\n") << 2;
        QTest::newRow("a stop without number") << QByteArray("stop\n") << 2;
        QTest::newRow("a number with a sign") << QByteArray("stop +1\n") << 2;
        QTest::newRow("an unknown command") << QByteArray("pause 1\n") << 2;
    }

    void theProgramEndsOnInputItCannotRead()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        program.setStandardErrorFile(QProcess::nullDevice());
        program.start(QStringLiteral(MUSIC_PROGRAM), {QStringLiteral("--soundfont"), QStringLiteral("/nonexistent.sf2")});
        QVERIFY(program.waitForStarted(30000));
        program.write(input);
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), code);
    }

    void destroyedAtAnyMoment()
    {
        for (int wait : {0, 1, 5, 30, 120}) {
            MidiChannel channel(silent());
            channel.set_file(kShort);
            channel.play();
            QTest::qWait(wait);
        }
        // Each channel's program goes with it, without the channel waiting for it.
        QTRY_COMPARE_WITH_TIMEOUT(child_processes(), 0, 30000);
        QTest::qWait(100);  // and the reaped programs' objects are deleted
    }
};

QTEST_GUILESS_MAIN(MidiChannelTest)
#include "midi_channel_test.moc"
