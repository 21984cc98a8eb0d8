// The save's lock file and the socket beside it. The socket is a plain Unix one: the game
// needs a line each way, not Qt's network module and the libraries it loads at start.
#include "screens/save_lock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcStore, "zanmato.store")

constexpr char kForward[] = "forward\n";
constexpr char kAnswer[] = "ok\n";
constexpr std::size_t kLongestLine = 16;
constexpr std::size_t kMostCallers = 8;

// One socket per save: two saves (two data folders) may each have a game running. The
// user's own runtime folder keeps other users from squatting the name; a socket path must
// stay short, so a long folder falls back to the temporary folder.
QString socket_path(const QString& lock_file)
{
    const QByteArray key = QFile::encodeName(QFileInfo(lock_file).absoluteFilePath());
    const QString name = QStringLiteral("zanmato-")
                       + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QString in_runtime = runtime + QLatin1Char('/') + name;
        if (!runtime.isEmpty() && QFile::encodeName(in_runtime).size() < 100)
            return in_runtime;
    }
    return QDir::tempPath() + QLatin1Char('/') + name;
}

bool address_of(const QString& path, sockaddr_un& address)
{
    const QByteArray native = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), native.size());
    return true;
}

int unix_socket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits until the descriptor can be read or written, within the deadline.
bool wait_on(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int result = ::poll(&entry, 1, int(std::min<qint64>(deadline.remainingTime(), 1 << 30)));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

SaveLock::SaveLock(const QString& store_file, QObject* parent)
    : QObject(parent)
    , m_lock(store_file + QStringLiteral(".lock"))
    , m_socket_path(socket_path(m_lock.fileName()))
{
    // Staleness is the holder's death, never the lock's age: a game may run for days.
    m_lock.setStaleLockTime(0);
}

SaveLock::~SaveLock()
{
    release();
}

SaveLock::Taken SaveLock::take()
{
    const QString folder = QFileInfo(m_lock.fileName()).absolutePath();
    QDir().mkpath(folder);
    m_problem.clear();
    // The folder first, as every copy does: whoever holds it also gets the lock file.
    const Guard by_folder = lock_folder(folder);
    const Guard by_file = by_folder == Guard::held ? Guard::held : lock_file();
    if (by_folder == Guard::held || by_file == Guard::held) {
        release();
        return Taken::running_elsewhere;
    }
    if (by_folder == Guard::unavailable && by_file == Guard::unavailable)
        return Taken::unavailable;
    if (!m_problem.isEmpty())
        qCWarning(lcStore, "%s; the other lock guards the save", qUtf8Printable(m_problem));
    listen();
    return Taken::ours;
}

// The lock file alone would let a second copy in whenever it cannot be made (a folder in
// its place, a full disk); the folder's own lock needs nothing made, only the folder the
// store lives in. A lock on an open file, it goes with the process however that ends.
SaveLock::Guard SaveLock::lock_folder(const QString& folder)
{
    m_folder = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto unavailable = [&](const char* why) {
        m_problem += QStringLiteral("%1cannot lock %2 (%3)")
                         .arg(m_problem.isEmpty() ? QString() : QStringLiteral("; "), folder,
                              QString::fromLocal8Bit(why));
        if (m_folder >= 0)
            ::close(m_folder);
        m_folder = -1;
        return Guard::unavailable;
    };
    if (m_folder < 0)
        return unavailable(std::strerror(errno));
    while (::flock(m_folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return unavailable(std::strerror(errno));
        ::close(m_folder);
        m_folder = -1;
        return Guard::held;
    }
    return Guard::ours;
}

SaveLock::Guard SaveLock::lock_file()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0)) {
            m_file_locked = true;
            return Guard::ours;
        }
        if (m_lock.error() != QLockFile::LockFailedError)
            break;
        // A lock file without a holder's name (a crash between making and filling it)
        // names nobody who could still be running.
        qint64 pid = 0;
        QString host, application;
        if (m_lock.getLockInfo(&pid, &host, &application))
            return Guard::held;
        m_lock.removeStaleLockFile();
    }
    m_problem += (m_problem.isEmpty() ? QString() : QStringLiteral("; "))
               + (m_lock.error() == QLockFile::PermissionError
                      ? QStringLiteral("cannot make %1 (permission denied)").arg(m_lock.fileName())
                      : QStringLiteral("cannot make %1").arg(m_lock.fileName()));
    return Guard::unavailable;
}

void SaveLock::listen()
{
    sockaddr_un address;
    const auto fail = [this](const char* why) {
        qCWarning(lcStore, "a second start will not find this window: %s %s", why, qUtf8Printable(m_socket_path));
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    };
    if (!address_of(m_socket_path, address))
        return fail("the socket's path is too long:");
    m_listener = unix_socket();
    if (m_listener < 0)
        return fail("no socket for");
    // We hold the lock, so a socket left under our name is a crashed copy's.
    ::unlink(address.sun_path);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail(std::strerror(errno));
    // Only this user may call; in the runtime folder nobody else can even reach it.
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    if (::listen(m_listener, 4) != 0) {
        ::unlink(address.sun_path);
        return fail(std::strerror(errno));
    }
    m_listening = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &SaveLock::accept_callers);
}

void SaveLock::accept_callers()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        auto* heard = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_callers[fd] = heard;
        connect(heard, &QSocketNotifier::activated, this, [this, fd] { hear(fd); });
        // A caller that never speaks is not worth a descriptor for long.
        if (m_callers.size() > kMostCallers)
            hang_up(m_callers.begin()->first);
    }
}

void SaveLock::hear(int fd)
{
    // The line is short and comes in one piece; anything else is not a copy of ours.
    char line[kLongestLine];
    const ssize_t got = ::recv(fd, line, sizeof line, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got == ssize_t(std::strlen(kForward)) && std::memcmp(line, kForward, got) == 0) {
        ::send(fd, kAnswer, std::strlen(kAnswer), MSG_NOSIGNAL | MSG_DONTWAIT);
        hang_up(fd);
        emit forward_asked();
        return;
    }
    hang_up(fd);
}

void SaveLock::hang_up(int fd)
{
    const auto caller = m_callers.find(fd);
    if (caller == m_callers.end())
        return;
    delete caller->second;
    m_callers.erase(caller);
    ::close(fd);
}

void SaveLock::release()
{
    while (!m_callers.empty())
        hang_up(m_callers.begin()->first);
    if (m_listener >= 0) {
        delete m_listening;
        m_listening = nullptr;
        ::close(m_listener);
        m_listener = -1;
        ::unlink(QFile::encodeName(m_socket_path).constData());
    }
    if (m_file_locked)
        m_lock.unlock();
    m_file_locked = false;
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
}

bool SaveLock::ask_forward(int timeout_ms)
{
    sockaddr_un address;
    if (!address_of(m_socket_path, address))
        return false;
    const int fd = unix_socket();
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(timeout_ms);
    bool answered = false;
    // A local connect is made or refused at once, but a full backlog makes it wait, which
    // a blocking socket would do without end.
    int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EAGAIN && !deadline.hasExpired()) {
        wait_on(fd, POLLOUT, QDeadlineTimer(20));
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    if (connected == 0 && ::send(fd, kForward, std::strlen(kForward), MSG_NOSIGNAL) == ssize_t(std::strlen(kForward))) {
        std::string reply;
        char buffer[kLongestLine];
        while (reply.size() < kLongestLine && reply.find('\n') == std::string::npos && wait_on(fd, POLLIN, deadline)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            reply.append(buffer, std::size_t(got));
        }
        answered = reply == kAnswer;
    }
    ::close(fd);
    return answered;
}
