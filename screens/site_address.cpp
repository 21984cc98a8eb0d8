// The maker's web address: a build setting with the bundled about page as its default.
#include "screens/site_address.h"

#include "site_config.h"

#include <QCoreApplication>
#include <QDir>

QUrl site_url(const QString& configured, const QString& program_dir)
{
    if (!configured.trimmed().isEmpty())
        return QUrl::fromUserInput(configured.trimmed());
    return QUrl::fromLocalFile(QDir(program_dir).absoluteFilePath(QStringLiteral("about/index.html")));
}

QUrl site_url()
{
    return site_url(QString::fromUtf8(ZANMATO_SITE_URL), QCoreApplication::applicationDirPath());
}
