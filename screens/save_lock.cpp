// The save's lock file and the socket beside it.
#include "screens/save_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr char kForward[] = "forward\n";
constexpr char kAnswer[] = "ok\n";

// One name per save: two saves (two data folders) may each have a game running.
QString server_name(const QString& lock_file)
{
    const QByteArray key = QFile::encodeName(QFileInfo(lock_file).absoluteFilePath());
    const QString name = QStringLiteral("zanmato-")
                       + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
    // The user's own runtime folder keeps other users from squatting the name; a socket
    // path must stay short, so a long folder falls back to Qt's shared place.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return name;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString in_runtime = runtime + QLatin1Char('/') + name;
    if (!runtime.isEmpty() && QFile::encodeName(in_runtime).size() < 100)
        return in_runtime;
    return name;
}

} // namespace

SaveLock::SaveLock(const QString& store_file, QObject* parent)
    : QObject(parent)
    , m_lock(store_file + QStringLiteral(".lock"))
    , m_server_name(server_name(m_lock.fileName()))
{
    // Staleness is the holder's death, never the lock's age: a game may run for days.
    m_lock.setStaleLockTime(0);
}

SaveLock::~SaveLock() = default;

SaveLock::Taken SaveLock::take()
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0)) {
            listen();
            return Taken::ours;
        }
        if (m_lock.error() != QLockFile::LockFailedError)
            break;
        // A lock file without a holder's name (a crash between making and filling it)
        // names nobody who could still be running.
        qint64 pid = 0;
        QString host, application;
        if (m_lock.getLockInfo(&pid, &host, &application))
            return Taken::running_elsewhere;
        m_lock.removeStaleLockFile();
    }
    m_problem = m_lock.error() == QLockFile::PermissionError
                  ? QStringLiteral("cannot make %1 (permission denied)").arg(m_lock.fileName())
                  : QStringLiteral("cannot make %1").arg(m_lock.fileName());
    return Taken::unavailable;
}

void SaveLock::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left under our name is a crashed copy's.
    QLocalServer::removeServer(m_server_name);
    if (!m_server->listen(m_server_name)) {
        qWarning("zanmato: a second start will not find this window: %s",
                 qUtf8Printable(m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() != kForward) {
                    socket->abort();
                    return;
                }
                socket->write(kAnswer);
                socket->flush();
                emit forward_asked();
            });
        }
    });
}

void SaveLock::release()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_lock.unlock();
}

bool SaveLock::ask_forward(int timeout_ms)
{
    QLocalSocket socket;
    socket.connectToServer(m_server_name);
    if (!socket.waitForConnected(timeout_ms))
        return false;
    socket.write(kForward);
    if (!socket.waitForBytesWritten(timeout_ms))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeout_ms))
            return false;
    return socket.readLine() == kAnswer;
}
