// The installed about page shown as rich text: no browser, no scripts, links inert.
#include "screens/about_window.h"

#include "screens/game_fonts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

AboutWindow::AboutWindow(const QUrl& wanted, const QString& page_file, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("about"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(game_font(QString::fromUtf8(kGothicFont), 9));
    setWindowTitle(QStringLiteral("Ombrelune"));
    resize(600, 460);

    auto* layout = new QVBoxLayout(this);
    QString told = QStringLiteral("ページを開けるアプリケーションが見つからなかったため、ここに表示します。");
    if (!wanted.isLocalFile())
        told += QStringLiteral("\nアドレス: ") + wanted.toString();
    auto* notice = new QLabel(told, this);
    notice->setObjectName(QStringLiteral("about_notice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(notice);

    auto* page = new QTextBrowser(this);
    page->setObjectName(QStringLiteral("about_page"));
    // Nothing in the window leaves it: a click on a link neither navigates nor opens.
    page->setOpenLinks(false);
    page->setOpenExternalLinks(false);
    QFile file(page_file);
    if (file.open(QIODevice::ReadOnly)) {
        page->setHtml(QString::fromUtf8(file.readAll()));
        const QString title = page->document()->metaInformation(QTextDocument::DocumentTitle);
        if (!title.isEmpty())
            setWindowTitle(title);
    } else {
        page->setPlainText(QStringLiteral("このページは見つかりませんでした: ") + page_file);
    }
    // Read as the page it is: named by its title (the window's).
    page->setAccessibleName(windowTitle());
    page->viewport()->setAccessibleName(windowTitle());
    layout->addWidget(page, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}
