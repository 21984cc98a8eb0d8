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
// In English play the brush face's Latin letters come from a Latin brush script (the brush
// face's own are a typewriter's), read from its file the first time English is shown; the
// Japanese game never loads it.
QFont game_font(const QString& name, double points, bool bold = false, bool italic = false,
                bool own_latin = false);

// One of the game's fonts as a window asks for it: the face by the game's own name, the size
// in points as drawn up. Made into a QFont when it is shown, in the language shown then.
struct GameFont {
    const char* face = kGothicFont;
    double points = 9;
    bool bold = false;
    bool italic = false;
    // The brush face's own Latin letters in every language: the game's name, "Zanmato".
    bool own_latin = false;
};
QFont game_font(const GameFont& font);

// Whether the brush face writes Latin letters in the Latin brush script from now on.
void use_latin_brush(bool on);
bool latin_brush_in_use();
