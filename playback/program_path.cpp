// Media paths resolved against the program's own folder, wherever it was started from.
#include "playback/program_path.h"

#include <QCoreApplication>
#include <QDir>

QString program_relative(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}
