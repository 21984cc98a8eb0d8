// The fonts the windows were drawn with, shipped beside the program, asked for by name.
#pragma once

#include <QFont>
#include <QString>

// The game's own names for its two faces.
inline constexpr const char* kBrushFont = "HG正楷書体-PRO";
inline constexpr const char* kGothicFont = "ＭＳ Ｐゴシック";

// Registers the bundled font files with the application; true when both were read. Safe
// to call more than once; every window calls it before it asks for a font.
bool load_game_fonts();

// The folder the font files are read from.
QString game_fonts_folder();

// The bundled face standing in for one of the game's font names, at a size in points.
// An unknown name gets the gothic face.
QFont game_font(const QString& name, double points, bool bold = false, bool italic = false);
