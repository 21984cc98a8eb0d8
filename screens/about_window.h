// The about page in a window of the game's own, for a desktop with nothing to open it with.
#pragma once

#include <QDialog>
#include <QUrl>

class AboutWindow : public QDialog {
public:
    // `wanted` is the address that could not be opened; the page shown is always the
    // one installed with the game, read from `page_file`.
    AboutWindow(const QUrl& wanted, const QString& page_file, QWidget* parent = nullptr);
};
