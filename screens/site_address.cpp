// The maker's web address: a build setting with the bundled about page as its default.
#include "screens/site_address.h"

#include "screens/language.h"
#include "site_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QUrl site_url(const QString& configured, const QString& program_dir, bool english)
{
    // Trimmed first, so an address of only spaces counts as none and the bundled page is used
    // instead.
    if (!configured.trimmed().isEmpty())
        return QUrl::fromUserInput(configured.trimmed());
    const QDir folder(program_dir);
    // The English page is taken only if it exists on disk; otherwise index.html is returned
    // without checking that it exists.
    if (english && QFileInfo::exists(folder.absoluteFilePath(QStringLiteral("about/index.en.html"))))
        return QUrl::fromLocalFile(folder.absoluteFilePath(QStringLiteral("about/index.en.html")));
    return QUrl::fromLocalFile(folder.absoluteFilePath(QStringLiteral("about/index.html")));
}

QUrl site_url()
{
    // The shown language is read at each call.
    return site_url(QString::fromUtf8(ZANMATO_SITE_URL), QCoreApplication::applicationDirPath(), english_shown());
}
