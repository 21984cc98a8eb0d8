// Loads the record windows' library on first use: Qt Charts and the OpenGL libraries it
// pulls in stay out of the program until a record window is asked for.
#include "screens/records/records_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

QString records_library_path()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/libzanmato_records.so");
    if (QFileInfo::exists(beside))
        return beside;
    return QString::fromUtf8(ZANMATO_BUILD_RECORDS_LIBRARY);
}

QWidget* open_records_window(const RecordsRequest& request, QString* error)
{
    // Never unloaded: the windows it made may still be open.
    static OpenRecordsFunction open = nullptr;
    if (!open) {
        QLibrary library(records_library_path());
        open = reinterpret_cast<OpenRecordsFunction>(library.resolve(kOpenRecordsSymbol));
        if (!open) {
            if (error)
                *error = library.errorString();
            return nullptr;
        }
    }
    return open(request);
}
