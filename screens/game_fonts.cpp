// Registers the game's brush and gothic font files and maps the game's font names onto them.
#include "screens/game_fonts.h"

#include "screens/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QStringList>

#include "game_fonts_config.h"

namespace {

Q_LOGGING_CATEGORY(lcScreens, "zanmato.screens")

struct Face {
    const char* game_name;
    const char* file;
    // What the file calls itself; used as is if the file cannot be read.
    QString family;
};

Face faces[] = {
    // A public-domain regular-script brush face: the closest to the original's look that
    // also carries the full-width "：０／" the window texts use.
    {kBrushFont, "AoyagiKouzanT.ttf", QStringLiteral("AoyagiKouzanFontT")},
    // A proportional Japanese sans-serif, shipped unmodified under the IPA Font License.
    {kGothicFont, "ipaexg.ttf", QStringLiteral("IPAexGothic")},
};

// English play's brush script: Latin letters only, the brush face behind it for the rest.
Face latin_brush{"", "KaushanScript-Regular.otf", QStringLiteral("Kaushan Script")};
bool latin_brush_on = false;
bool latin_brush_loaded = false;

} // namespace

void use_latin_brush(bool on)
{
    latin_brush_on = on;
    if (!on || latin_brush_loaded)
        return;
    latin_brush_loaded = true;
    const QString path = QDir(game_fonts_folder()).filePath(QString::fromUtf8(latin_brush.file));
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
    if (families.isEmpty())
        qCWarning(lcScreens, "font %s could not be read; the brush face writes English itself", qUtf8Printable(path));
    else
        latin_brush.family = families.first();
}

bool latin_brush_in_use()
{
    return latin_brush_on;
}

QString game_fonts_folder()
{
    // Installed, and in the build tree, the fonts lie in fonts/ beside the program; a
    // program built elsewhere in the tree (a test) finds the build tree's copy.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
    if (QFileInfo::exists(beside + QLatin1Char('/') + QString::fromUtf8(faces[0].file)))
        return beside;
    return QString::fromUtf8(kBuildFontsFolder);
}

bool load_game_fonts()
{
    static bool loaded = false;
    static bool all = false;
    if (loaded)
        return all;
    loaded = true;
    all = true;
    // From the files, not from a copy in memory: FreeType reads a file-backed font on
    // demand, so only the glyphs drawn are ever resident.
    const QDir folder(game_fonts_folder());
    for (Face& face : faces) {
        const QString path = folder.filePath(QString::fromUtf8(face.file));
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
        if (families.isEmpty()) {
            all = false;
            qCWarning(lcScreens, "font %s could not be read; a system face stands in", qUtf8Printable(path));
        } else {
            face.family = families.first();
        }
    }
    return all;
}

QFont game_font(const QString& name, double points, bool bold, bool italic, bool own_latin)
{
    load_game_fonts();
    const Face* chosen = &faces[1];
    for (const Face& face : faces) {
        if (name == QString::fromUtf8(face.game_name))
            chosen = &face;
    }
    QFont font(chosen->family);
    font.setPixelSize(point_pixels(points));
    font.setBold(bold);
    font.setItalic(italic);
    // Without a fallback the gothic face stands in for any character the brush lacks.
    if (latin_brush_on && chosen == &faces[0] && !own_latin) {
        font.setFamilies({latin_brush.family, chosen->family, faces[1].family});
        // The script leans of itself: slanted again it would fall over.
        font.setItalic(false);
    } else
        font.setFamilies({chosen->family, faces[1].family});
    return font;
}

QFont game_font(const GameFont& font)
{
    return game_font(QString::fromUtf8(font.face), font.points, font.bold, font.italic, font.own_latin);
}
