// The maker's page shown in a window of the game's own, when the desktop cannot open it.
#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QTextBrowser;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // `wanted` is the address that could not be opened; the page shown is always the one
    // installed with the game, read from the file `page_file` names (asked again when the
    // language changes: the page comes in both).
    AboutWindow(const QUrl& wanted, std::function<QString()> page_file, QWidget* parent = nullptr);
    AboutWindow(const QUrl& wanted, const QString& page_file, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QUrl m_wanted;
    std::function<QString()> m_page_file;
    QLabel* m_notice = nullptr;
    QTextBrowser* m_page = nullptr;
};
