// Qt's Japanese catalogue, loaded whatever the desktop's language: the game speaks only Japanese.
#include "screens/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace {

Q_LOGGING_CATEGORY(lcScreens, "zanmato.screens")

} // namespace

bool load_toolkit_texts(QCoreApplication& app)
{
    // The translator is parented to the application, which then owns it once installed; when
    // loading fails it is deleted here at once rather than lingering until exit.
    auto* texts = new QTranslator(&app);
    // Loads a qtbase catalogue named for the Japanese locale from Qt's own translations folder, so
    // the locale set on the desktop plays no part.
    if (!texts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qCWarning(lcScreens, "Qt's Japanese texts are not installed; its own buttons stay English");
        delete texts;
        return false;
    }
    QCoreApplication::installTranslator(texts);
    return true;
}
