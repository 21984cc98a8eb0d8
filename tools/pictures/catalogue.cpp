// The list of stored pictures with the function that draws each, and the contact sheet.
#include "tools/pictures/art.h"
#include "tools/pictures/scenes.h"
#include "tools/pictures/style.h"

namespace art {

QString scaled_file(const QString& file, int scale)
{
    if (scale == 1) return file;
    QString name = file;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
}

namespace {

// The pictures without words are the same in every language.
template <QImage (*draw)(int, int)>
QImage wordless(int frame, int scale, Words)
{
    return draw(frame, scale);
}

}  // namespace

const std::vector<Drawing>& drawings()
{
    // Built on the first call and then kept, so every caller sees the same entries at the same
    // addresses. The contact sheet keeps pointers into this list.
    static const std::vector<Drawing> all = [] {
        std::vector<Drawing> list;
        // One row per scene set: how many frames it has, the function that draws them, and whether
        // its pictures carry words and so need an English variant.
        const struct {
            const char* set;
            int frames;
            QImage (*draw)(int, int, Words);
            bool worded;
        } scenes[] = {
            {"houkago", 1, draw_houkago, true},
            {"pmatomae", 1, wordless<draw_target>, false},
            {"kega", 3, wordless<draw_kega>, false},
            {"pgomuyumi", 2, wordless<draw_pgomuyumi>, false},
            {"hassetu", 2, wordless<draw_hassetu>, false},
            {"sabori", 3, draw_sabori, true},
            {"pkinnryoku", 2, wordless<draw_pkinnryoku>, false},
            {"pmakiwara", 3, wordless<draw_pmakiwara>, false},
        };
        // First pass: every frame of every set, named "set_frame.png", with the default Japanese
        // words.
        for (const auto& scene : scenes) {
            for (int frame = 0; frame < scene.frames; ++frame)
                list.push_back({scene.set, frame, QStringLiteral("%1_%2.png").arg(scene.set).arg(frame),
                                scene.draw});
        }
        // The splash already speaks English ("Zanmato", "presented by Ombrelune"): one picture
        // serves both languages.
        list.push_back({"splash", 0, QStringLiteral("splash.png"), wordless<draw_splash>});
        list.push_back({"sight", 0, QStringLiteral("sight.png"), wordless<draw_sight>});
        // Second pass: only the worded sets again, as "set_frame.en.png", drawn by the same
        // function with English words.
        for (const auto& scene : scenes) {
            if (!scene.worded) continue;
            for (int frame = 0; frame < scene.frames; ++frame)
                list.push_back({scene.set, frame, QStringLiteral("%1_%2.en.png").arg(scene.set).arg(frame),
                                scene.draw, Words::english});
        }
        return list;
    }();
    return all;
}

QImage contact_sheet(int scale)
{
    // Cells are one scene wide plus the gap. With three columns the sheet is 36 + 3·414 − 16 =
    // 1262 picture pixels wide.
    constexpr int margin = 18, gap = 16, label = 28, columns = 3;
    constexpr int cell = scene_width + gap;
    const int width = margin * 2 + columns * cell - gap;

    // One row per scene set; the splash, sight and icons share the last.
    std::vector<std::vector<const Drawing*>> rows;
    std::vector<const Drawing*> last;
    // A new row starts when the set changes, the language changes or the row already holds three
    // pictures. Otherwise the picture joins the current row.
    for (const Drawing& drawing : drawings()) {
        if (drawing.set == "splash" || drawing.set == "sight") {
            last.push_back(&drawing);
        } else if (rows.empty() || rows.back().front()->set != drawing.set ||
                   rows.back().front()->words != drawing.words || rows.back().size() == columns) {
            // Single pictures pair up to save room.
            if (!rows.empty() && drawing.frame == 0 && rows.back().size() == 1 &&
                rows.back().front()->set == "houkago" && drawing.words == Words::japanese)
                rows.back().push_back(&drawing);
            else
                rows.push_back({&drawing});
        } else {
            // A frame that continues its set and language fills the current row.
            rows.back().push_back(&drawing);
        }
    }
    const int title = 64;
    const int scene_rows = static_cast<int>(rows.size());
    const int last_height = 429;
    // Each scene row takes a label, a scene's height and a gap. The last row adds its own label
    // and a fixed height tall enough for the splash, sight and two lines of icons.
    const int height = title + scene_rows * (label + scene_height + gap) + label + last_height + margin;

    QImage sheet = canvas(width, height, QColor(246, 238, 226), scale);
    QPainter painter(&sheet);
    prepare(painter);
    Lettering heading;
    heading.size = 36;
    heading.tilt = 2;
    heading.halo_width = 0;
    write(painter, scale == 1 ? QStringLiteral("Zanmato: pictures") : QStringLiteral("Zanmato: pictures @%1x").arg(scale),
          QPointF(margin, 46), heading);

    Lettering caption;
    caption.size = 18;
    caption.tilt = 0;
    caption.bounce = 0;
    caption.halo_width = 0;
    // Writes the name on a baseline 8 pixels above the picture's top and draws the picture under
    // it. It returns the width in picture pixels, so `x` advances in the sheet's own units at any
    // scale.
    auto place = [&](const Drawing& drawing, QPoint at) {
        QString name = drawing.set == "splash" || drawing.set == "sight"
                           ? QString::fromStdString(drawing.set)
                           : QStringLiteral("%1 %2").arg(QString::fromStdString(drawing.set)).arg(drawing.frame);
        if (drawing.words == Words::english) name += QStringLiteral(" (English)");
        write(painter, name, QPointF(at.x(), at.y() + label - 8), caption);
        // Drawn at its own device pixel ratio, the picture covers its size in picture pixels.
        const QImage picture = drawing.render(scale);
        painter.drawImage(at + QPoint(0, label), picture);
        return picture.width() / scale;
    };
    int y = title;
    for (const auto& row : rows) {
        int x = margin;
        for (const Drawing* drawing : row) x += place(*drawing, QPoint(x, y)) + gap;
        y += label + scene_height + gap;
    }
    int x = margin;
    // The last row spaces its pictures by a double gap before the icons.
    for (const Drawing* drawing : last) x += place(*drawing, QPoint(x, y)) + gap * 2;
    write(painter, QStringLiteral("icons"), QPointF(x, y + label - 8), caption);
    // Largest first, two lines: 256 and 128, then the small ones under them.
    QPoint at(x, y + label);
    // Each icon is rendered at its size times the scale and tagged with that device pixel ratio,
    // so it covers `size` picture pixels. When 64 comes up, `at` moves under the 256 icon, putting
    // 256 and 128 on one line and 64, 48, 32 and 16 on the next.
    for (auto size = icon_sizes.rbegin(); size != icon_sizes.rend(); ++size) {
        if (*size == 64) at = QPoint(x, y + label + 256 + 12);
        QImage icon = draw_icon(*size * scale);
        icon.setDevicePixelRatio(scale);
        painter.drawImage(at, icon);
        at.rx() += *size + 12;
    }
    return sheet;
}

}  // namespace art
