// The desktop's own widget style, less the pictures it would read from files.
#pragma once

#include <QProxyStyle>

// Every menu bar asks its style for the arrow it shows when its menus overflow, which ours
// never do. The toolkit reads that arrow from a picture file, and reading a file of a
// format it must first recognise loads every image plugin there is (GIF, JPEG, ICO, SVG
// and the SVG library), some half a megabyte held for the whole game. Drawn here instead.
class GameStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
