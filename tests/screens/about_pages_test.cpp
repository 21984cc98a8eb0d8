// The installed about pages, Japanese and English, as the fallback window reads them from beside
// the program: titles, the same outline, and links that lead to files installed with them.
#include "screens/about_window.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The build tree's about/ folder, laid out as it is installed.
const QDir kAbout(QStringLiteral(ZANMATO_ABOUT_DIR));

QString page_text(const QString& file)
{
    QFile page(kAbout.filePath(file));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

}  // namespace

class AboutPagesTest : public QObject {
    Q_OBJECT

private slots:
    void pages_read_with_their_titles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::newRow("ja") << "index.html" << "Zanmato について" << "あそびかた";
        QTest::newRow("en") << "index.en.html" << "About Zanmato" << "How to play";
    }

    void pages_read_with_their_titles()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        AboutWindow window(QUrl(QStringLiteral("https://example.org/zanmato")), kAbout.filePath(file));
        QCOMPARE(window.windowTitle(), title);
        QVERIFY(window.findChild<QTextBrowser*>()->toPlainText().contains(heading));
    }

    // The English page tells the same things: as many sections, practices and licences (and
    // one more licence, for the face of the English movie's scroll).
    void pages_share_their_outline()
    {
        const QString ja = page_text(QStringLiteral("index.html"));
        const QString en = page_text(QStringLiteral("index.en.html"));
        QVERIFY(!ja.isEmpty() && !en.isEmpty());
        for (const char* tag : {"<h2>", "<h3>", "<table>"})
            QVERIFY2(ja.count(QLatin1String(tag)) == en.count(QLatin1String(tag)), tag);
        QCOMPARE(en.count(QStringLiteral("<tr>")), ja.count(QStringLiteral("<tr>")) + 1);
    }

    // Every link that stays on the disk names a file installed beside the page.
    void local_links_lead_to_installed_files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ja") << "index.html";
        QTest::newRow("en") << "index.en.html";
    }

    void local_links_lead_to_installed_files()
    {
        QFETCH(QString, file);
        const QString text = page_text(file);
        QVERIFY(!text.isEmpty());
        int local = 0;
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QUrl target(it.next().captured(1));
            if (!target.isRelative())
                continue;
            ++local;
            QVERIFY2(QFileInfo::exists(kAbout.filePath(target.path())), qPrintable(target.toString()));
        }
        QVERIFY(local >= 2);
    }
};

QTEST_MAIN(AboutPagesTest)
#include "about_pages_test.moc"
