// Every picture of the game drawn from code, and the files they are stored in.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace art {

inline constexpr int scene_width = 398;
inline constexpr int scene_height = 199;

// Every picture is stored at these scales: for screens at 100 %, 200 % and 300 %.
inline constexpr std::array<int, 3> scales{1, 2, 3};

// The file name of a picture at a scale: "kega_1.png", "kega_1@2x.png", "kega_1@3x.png".
QString scaled_file(const QString& file, int scale);

// The language of the words written in a picture. The game was drawn with Japanese ones; a
// picture that carries words has an English variant too, drawn by the same code.
enum class Words { japanese, english };

// The image pixel of a picture drawn at `scale` that holds the centre of picture pixel (x, y):
// the middle one at odd scales; at even ones the centre is a corner of four image pixels,
// and it belongs to the one below and right of it, as a point does in Qt's raster.
inline QPoint centre_pixel(int x, int y, int scale)
{
    return QPoint((2 * x + 1) * scale / 2, (2 * y + 1) * scale / 2);
}

// One stored picture: a frame of a scene set, or the "sight" or "splash" picture (frame 0),
// with its words in one language.
struct Drawing {
    std::string set;
    int frame = 0;
    QString file;        // name under assets/pictures at scale 1: "sabori_2.png", "sabori_2.en.png"
    QImage (*draw)(int frame, int scale, Words words) = nullptr;
    Words words = Words::japanese;

    // The picture with `scale` x `scale` image pixels to each picture pixel (and that device
    // pixel ratio), drawn by the same code at every scale.
    QImage render(int scale = 1) const { return draw(frame, scale, words); }
    QString file_at(int scale) const { return scaled_file(file, scale); }
};

// All stored pictures, in the order the contact sheet shows them: every Japanese one, then
// the English variants of those that carry words.
const std::vector<Drawing>& drawings();

// The desktop icon sizes (hicolor) and the icon at one of them, with a transparent ground.
inline constexpr std::array<int, 6> icon_sizes{16, 32, 48, 64, 128, 256};
QImage draw_icon(int size);
// Paints the icon into a `size` x `size` square: the PNG sizes and the scalable SVG share it.
void paint_icon(QPainter& painter, int size);
// The scalable icon, the same drawing recorded as SVG.
QByteArray icon_svg();

// Every picture and icon on one sheet, each under its name, with the pictures at `scale`.
QImage contact_sheet(int scale = 1);

}  // namespace art
