// The installed about page shown as rich text: no browser, no scripts, links inert.
#include "screens/about_window.h"

#include "screens/game_fonts.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

// Wraps the fixed path in a function that always returns it, so both constructors share one way of
// reading the page.
AboutWindow::AboutWindow(const QUrl& wanted, const QString& page_file, QWidget* parent)
    : AboutWindow(wanted, [page_file] { return page_file; }, parent)
{
}

// `page_file` is asked for its path again on every call to retranslate: once when construction
// ends and again on each language change.
AboutWindow::AboutWindow(const QUrl& wanted, std::function<QString()> page_file, QWidget* parent)
    : QDialog(parent)
    , m_wanted(wanted)
    , m_page_file(std::move(page_file))
{
    setObjectName(QStringLiteral("about"));
    // Closing the dialog deletes it, and with it the label and browser it parents.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(game_font(QString::fromUtf8(kGothicFont), 9));
    resize(600, 460);

    auto* layout = new QVBoxLayout(this);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("about_notice"));
    // Plain text, so the shown address is never read as markup.
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_notice);

    m_page = new QTextBrowser(this);
    m_page->setObjectName(QStringLiteral("about_page"));
    // Nothing in the window leaves it: a click on a link neither navigates nor opens.
    m_page->setOpenLinks(false);
    m_page->setOpenExternalLinks(false);
    layout->addWidget(m_page, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    retranslate();
}

void AboutWindow::changeEvent(QEvent* event)
{
    // The base class handles the event first; a language change then rereads the notice and the
    // page.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AboutWindow::retranslate()
{
    m_notice->setText(m_wanted.isLocalFile()
                          ? tr("ページを開けるアプリケーションが見つからなかったため、ここに表示します。")
                          : tr("ページを開けるアプリケーションが見つからなかったため、ここに表示します。\nアドレス: %1")
                                .arg(m_wanted.toString()));
    // The title is reset before the page is read, so a page without a title, or a missing file,
    // never keeps the previous language's title.
    setWindowTitle(QStringLiteral("Ombrelune"));
    const QString page_file = m_page_file();
    QFile file(page_file);
    if (file.open(QIODevice::ReadOnly)) {
        m_page->setHtml(QString::fromUtf8(file.readAll()));
        // The title comes from the HTML page's own title element, if it has one.
        const QString title = m_page->document()->metaInformation(QTextDocument::DocumentTitle);
        if (!title.isEmpty())
            setWindowTitle(title);
    } else {
        // An unreadable file shows its path in place of the page.
        m_page->setPlainText(tr("このページは見つかりませんでした: %1").arg(page_file));
    }
    // Read as the page it is: named by its title (the window's).
    m_page->setAccessibleName(windowTitle());
    m_page->viewport()->setAccessibleName(windowTitle());
}
