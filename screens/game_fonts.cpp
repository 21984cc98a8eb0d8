// Registers the bundled brush and gothic fonts and maps the game's font names onto them.
#include "screens/game_fonts.h"

#include "screens/twips.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

struct Face {
    const char* game_name;
    const char* resource;
    // What the file calls itself; used as is if the resource cannot be read.
    QString family;
};

Face faces[] = {
    // A public-domain regular-script brush face: the closest to the original's look that
    // also carries the full-width "：０／" the window texts use.
    {kBrushFont, ":/fonts/AoyagiKouzanT.ttf", QStringLiteral("AoyagiKouzanFontT")},
    // A proportional Japanese sans-serif, shipped unmodified under the IPA Font License.
    {kGothicFont, ":/fonts/ipaexg.ttf", QStringLiteral("IPAexGothic")},
};

} // namespace

// Outside any namespace: the resource's entry point is a global symbol.
static void init_font_resource()
{
    // The fonts live in a static library; naming the resource pulls it into the program.
    Q_INIT_RESOURCE(zanmato_fonts);
}

void load_game_fonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    init_font_resource();
    for (Face& face : faces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(face.resource));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            face.family = families.first();
    }
}

QFont game_font(const QString& name, double points, bool bold, bool italic)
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
    font.setFamilies({chosen->family, faces[1].family});
    return font;
}
