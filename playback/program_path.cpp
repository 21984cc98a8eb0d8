// Media paths resolved against the program's own folder, wherever it was started from, and
// the end of a player's program.
#include "playback/program_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

QString program_relative(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void retire_program(QProcess* process, QObject* owner, bool at_once)
{
    process->disconnect(owner);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (at_once) {
        process->kill();
        return;
    }
    process->closeWriteChannel();
    QTimer::singleShot(2000, process, [process] { process->kill(); });
}
