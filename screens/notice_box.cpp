// A message box as wide as its title needs and never taller than the screen.
#include "screens/notice_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace {

// The game's own texts are a few lines; this much of a longer one still fits a screen.
constexpr qsizetype kMostCharacters = 400;

// Room a title bar keeps beside the title for its icon and buttons. Desktops differ; this
// covers the common three-button bars, and Qt's own decoration under Wayland.
constexpr int kTitleBarButtons = 150;

} // namespace

void fit_notice(QMessageBox& box)
{
    // Title bars draw in the desktop's font, usually bold and larger than a dialog's text.
    QFont title_font = QApplication::font("QMdiSubWindowTitleBar");
    title_font.setBold(true);
    if (title_font.pointSizeF() > 0)
        title_font.setPointSizeF(title_font.pointSizeF() * 1.25);
    else if (title_font.pixelSize() > 0)
        title_font.setPixelSize(title_font.pixelSize() * 5 / 4);
    const int title_width = QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;

    int widest = title_width;
    if (const QScreen* screen = box.screen())
        widest = std::min(widest, screen->availableGeometry().width() * 9 / 10);
    // The box sizes itself to its layout's least width when shown; an empty item that wide
    // under everything else raises that least width without moving anything.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(widest, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }

    const QString text = box.text();
    if (text.size() > kMostCharacters) {
        qsizetype cut = kMostCharacters;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        box.setText(text.left(cut) + QChar(0x2026));
    }
}
