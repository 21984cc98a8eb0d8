// One game per save, across real processes: a second start finds the first and asks it
// forward; a killed game leaves neither its lock nor its socket in the way.
#include "screens/save_lock.h"
#include "screens/save_place.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPatience = 30000;  // generous: the machine may be busy

// The other copy: this program again, told what to do by its arguments.
//   hold FILE: takes the lock, says so, and ends once asked forward.
//   ask FILE:  tries the lock and, finding a running copy, asks it forward.
int other_copy(const QString& what, const QString& file)
{
    SaveLock lock(file);
    const SaveLock::Taken taken = lock.take();
    if (what == QLatin1String("ask")) {
        if (taken != SaveLock::Taken::running_elsewhere)
            return 3;
        return lock.ask_forward(kPatience) ? 0 : 4;
    }
    if (taken != SaveLock::Taken::ours)
        return 2;
    QObject::connect(&lock, &SaveLock::forward_asked, [&lock] {
        std::puts("asked forward");
        // As the game ends: the lock let go, then no destructor run.
        lock.release();
        std::fflush(stdout);
        std::_Exit(0);
    });
    std::puts("holding");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

struct Copy {
    QProcess process;

    void start(const char* what, const QString& file)
    {
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(what), file});
        QVERIFY2(process.waitForStarted(kPatience), qPrintable(process.errorString()));
    }
    // Waits for a line of output (while the event loop runs, so this copy can answer).
    bool said(const char* line)
    {
        QByteArray seen;
        QDeadlineTimer deadline(kPatience);
        while (!deadline.hasExpired()) {
            seen += process.readAllStandardOutput();
            if (seen.contains(line))
                return true;
            if (process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
        return false;
    }
    int finished()
    {
        QDeadlineTimer deadline(kPatience);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit
                 ? process.exitCode()
                 : -1;
    }
};

} // namespace

class SaveLockTest : public QObject {
    Q_OBJECT
private slots:
    void second_start_finds_the_first_and_asks_it_forward();
    void killed_copy_leaves_nothing_in_the_way();
    void strangers_on_the_socket_bring_nothing_forward();
    void lock_file_without_a_holder_is_not_a_running_copy_data();
    void lock_file_without_a_holder_is_not_a_running_copy();
    void lock_file_that_cannot_be_made_still_keeps_a_second_copy_out();
    void folder_that_takes_no_lock_lets_the_game_play();
    void save_lives_in_an_absolute_data_folder_data();
    void save_lives_in_an_absolute_data_folder();

private:
    QTemporaryDir m_dir;
    QString store() const { return m_dir.filePath(QStringLiteral("Zanmato/save.sqlite")); }
};

void SaveLockTest::second_start_finds_the_first_and_asks_it_forward()
{
    Copy first;
    first.start("hold", store());
    QVERIFY(first.said("holding"));

    SaveLock second(store());
    QCOMPARE(second.take(), SaveLock::Taken::running_elsewhere);
    QVERIFY(second.ask_forward(kPatience));
    QVERIFY(first.said("asked forward"));
    QCOMPARE(first.finished(), 0);
    // The first copy ended cleanly: the save is free again, with no lock file left.
    QVERIFY(!QFile::exists(store() + QStringLiteral(".lock")));
    QCOMPARE(second.take(), SaveLock::Taken::ours);
}

void SaveLockTest::killed_copy_leaves_nothing_in_the_way()
{
    Copy crashed;
    crashed.start("hold", store());
    QVERIFY(crashed.said("holding"));
    ::kill(static_cast<pid_t>(crashed.process.processId()), SIGKILL);
    QVERIFY(crashed.process.waitForFinished(kPatience));
    QVERIFY(QFile::exists(store() + QStringLiteral(".lock")));

    SaveLock next(store());
    QCOMPARE(next.take(), SaveLock::Taken::ours);
    // Its socket name is answered by the new holder, not left dead by the crashed one.
    QSignalSpy asked(&next, &SaveLock::forward_asked);
    Copy third;
    third.start("ask", store());
    QVERIFY(asked.wait(kPatience));
    QCOMPARE(third.finished(), 0);
}

// Whoever can reach the socket may say anything, or nothing: only a copy's own line brings
// the window forward, and a caller who never speaks keeps no second start waiting.
void SaveLockTest::strangers_on_the_socket_bring_nothing_forward()
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    SaveLock holder(store());
    QCOMPARE(holder.take(), SaveLock::Taken::ours);
    qputenv("XDG_RUNTIME_DIR", kept);
    const QStringList sockets = QDir(runtime.path()).entryList(QDir::System);
    QCOMPARE(sockets.size(), 1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(runtime.filePath(sockets.first()));
    std::memcpy(address.sun_path, path.constData(), path.size());

    QSignalSpy asked(&holder, &SaveLock::forward_asked);
    std::vector<int> strangers;
    for (const QByteArray& said : {QByteArray(), QByteArray("forward"), QByteArray("forward\nand more\n"),
                                   QByteArray("FORWARD\n"), QByteArray(4096, 'x')}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        if (!said.isEmpty())
            QVERIFY(::send(fd, said.constData(), said.size(), MSG_NOSIGNAL) > 0);
        strangers.push_back(fd);
    }
    QTest::qWait(200);
    QCOMPARE(asked.size(), 0);

    Copy copy;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    copy.start("ask", store());
    qputenv("XDG_RUNTIME_DIR", kept);
    QVERIFY(asked.wait(kPatience));
    QCOMPARE(copy.finished(), 0);
    QCOMPARE(asked.size(), 1);
    for (const int fd : strangers)
        ::close(fd);
}

void SaveLockTest::lock_file_without_a_holder_is_not_a_running_copy_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty: a crash between making and filling it") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\xff\xfe not a lock\n");
    QTest::newRow("a holder long gone") << QByteArray("999999999\nzanmato\n\n");
}

void SaveLockTest::lock_file_without_a_holder_is_not_a_running_copy()
{
    QFETCH(QByteArray, contents);
    QDir().mkpath(QFileInfo(store()).absolutePath());
    QFile file(store() + QStringLiteral(".lock"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    SaveLock lock(store());
    QCOMPARE(lock.take(), SaveLock::Taken::ours);
}

// Whatever stands where the lock file should be, the first copy holds the save and the
// second finds it: the store's folder is locked too.
void SaveLockTest::lock_file_that_cannot_be_made_still_keeps_a_second_copy_out()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Zanmato/save.sqlite"));
    QVERIFY(QDir().mkpath(file + QStringLiteral(".lock")));
    Copy first;
    first.start("hold", file);
    QVERIFY(first.said("holding"));

    SaveLock second(file);
    QCOMPARE(second.take(), SaveLock::Taken::running_elsewhere);
    QVERIFY(second.ask_forward(kPatience));
    QVERIFY(first.said("asked forward"));
    QCOMPARE(first.finished(), 0);
    QCOMPARE(second.take(), SaveLock::Taken::ours);
    second.release();

    // A killed holder lets go of the folder with its life.
    Copy killed;
    killed.start("hold", file);
    QVERIFY(killed.said("holding"));
    QCOMPARE(SaveLock(file).take(), SaveLock::Taken::running_elsewhere);
    ::kill(static_cast<pid_t>(killed.process.processId()), SIGKILL);
    QVERIFY(killed.process.waitForFinished(kPatience));
    QCOMPARE(SaveLock(file).take(), SaveLock::Taken::ours);
}

void SaveLockTest::folder_that_takes_no_lock_lets_the_game_play()
{
    QFile blocker(m_dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SaveLock lock(m_dir.filePath(QStringLiteral("file/Zanmato/save.sqlite")));
    QCOMPARE(lock.take(), SaveLock::Taken::unavailable);
    QVERIFY(!lock.problem().isEmpty());
}

void SaveLockTest::save_lives_in_an_absolute_data_folder_data()
{
    QTest::addColumn<QByteArray>("xdg_data_home");
    QTest::addColumn<QString>("folder");
    const QString home = QDir::homePath() + QStringLiteral("/.local/share");
    QTest::newRow("unset") << QByteArray() << home;
    QTest::newRow("absolute") << QByteArray("/srv/data") << QStringLiteral("/srv/data");
    QTest::newRow("relative") << QByteArray("data") << home;
    QTest::newRow("dot relative") << QByteArray("./data") << home;
    QTest::newRow("parent relative") << QByteArray("../data") << home;
    QTest::newRow("tilde, which no shell expanded") << QByteArray("~/data") << home;
}

void SaveLockTest::save_lives_in_an_absolute_data_folder()
{
    QFETCH(QByteArray, xdg_data_home);
    QFETCH(QString, folder);
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    if (xdg_data_home.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdg_data_home);
    const QString file = save_file_path();
    qputenv("XDG_DATA_HOME", kept);
    QCOMPARE(file, folder + QStringLiteral("/Zanmato/save.sqlite"));
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3)
        return other_copy(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    SaveLockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "save_lock_test.moc"
