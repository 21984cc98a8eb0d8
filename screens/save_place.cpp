// The save's place in the user's data folder.
#include "screens/save_place.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString save_file_path()
{
    const QString set = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    // Only a set but relative value is replaced, with the home folder's .local/share; an unset or
    // absolute one is left to Qt's generic data location.
    const QString folder = !set.isEmpty() && !QDir::isAbsolutePath(set)
                             ? QDir::homePath() + QStringLiteral("/.local/share")
                             : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folder + QStringLiteral("/Zanmato/save.sqlite");
}
