// Every picture of the game drawn from code, and the files they are stored in.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace art {

inline constexpr int scene_width = 398;
inline constexpr int scene_height = 199;

// One stored picture: a frame of a scene set, or the "sight" or "splash" picture (frame 0).
struct Drawing {
    std::string set;
    int frame = 0;
    QString file;        // name under assets/pictures
    QImage (*draw)(int frame) = nullptr;

    QImage render() const { return draw(frame); }
};

// All stored pictures, in the order the contact sheet shows them.
const std::vector<Drawing>& drawings();

// The desktop icon sizes (hicolor) and the icon at one of them, with a transparent ground.
inline constexpr std::array<int, 6> icon_sizes{16, 32, 48, 64, 128, 256};
QImage draw_icon(int size);

// Every picture and icon at 1:1 on one sheet, each under its name.
QImage contact_sheet();

}  // namespace art
