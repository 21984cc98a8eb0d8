// Finds the game's pictures among the program's resources and shares the decoded ones while
// they are in use.
#include "assets/pictures.h"

#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

static void register_pictures() { Q_INIT_RESOURCE(pictures); }

namespace {

struct PictureSet {
    std::string_view name;
    int frames;
    bool worded = false;  // its frames carry words, and so have a variant in English
};

constexpr PictureSet picture_sets[] = {
    {"houkago", 1, true}, {"pmatomae", 1},  {"kega", 3},       {"pgomuyumi", 2},
    {"hassetu", 2},       {"sabori", 3, true}, {"pkinnryoku", 2}, {"pmakiwara", 3},
};

// The languages the worded pictures were drawn in besides Japanese, and their files' mark:
// "sabori_2.en.png".
struct Variant {
    QLocale::Language language;
    const char* mark;
};

constexpr Variant variants[] = {{QLocale::English, ".en"}};

constexpr int kLargestScale = 3;

enum class Keep { while_in_use, no };

// A picture is kept decoded only while someone holds it: once the scene or the strip lets
// it go, its pixels go too, so a long session keeps no frame it is not showing.
QImage load(const QString& file, int scale, Keep keep = Keep::while_in_use)
{
    if (scale < 1 || scale > kLargestScale) return {};
    const QString name = scale == 1 ? file : QString(file).insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));

    static std::mutex guard;
    static std::vector<std::pair<QString, QImage>> in_use;
    const std::lock_guard lock(guard);
    // Held here alone: nobody shows it any more.
    std::erase_if(in_use, [](auto& entry) { return entry.second.isDetached(); });
    for (const auto& [known, image] : in_use) {
        if (known == name) return image;
    }

    static const bool registered = (register_pictures(), true);
    (void)registered;
    QImageReader reader(QStringLiteral(":/pictures/") + name, "png");
    // Qt would otherwise load every image plugin it has to ask whether one reads PNG better.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // The target's colours are compared exactly, so no conversion but to plain 32-bit RGB.
    if (!image.isNull()) {
        image.convertTo(QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
    }
    if (keep == Keep::while_in_use && !image.isNull()) in_use.emplace_back(name, image);
    return image;
}

}  // namespace

int picture_scale(qreal ratio)
{
    // A hair over a whole ratio is rounding, not a reason to decode a picture 2.25 times larger.
    const int scale = static_cast<int>(std::ceil(ratio - 0.01));
    return std::clamp(scale, 1, kLargestScale);
}

bool has_variant(std::string_view set, QLocale::Language language)
{
    for (const PictureSet& known : picture_sets) {
        if (known.name != set || !known.worded) continue;
        for (const Variant& variant : variants) {
            if (variant.language == language) return true;
        }
    }
    return false;
}

QImage picture(std::string_view set, int frame, int scale, QLocale::Language language)
{
    for (const PictureSet& known : picture_sets) {
        if (known.name != set) continue;
        if (frame < 0 || frame >= known.frames) return {};
        QLatin1StringView mark;
        for (const Variant& variant : variants) {
            if (known.worded && variant.language == language) mark = QLatin1StringView(variant.mark);
        }
        return load(QStringLiteral("%1_%2%3.png")
                        .arg(QString::fromUtf8(set.data(), static_cast<qsizetype>(set.size())))
                        .arg(frame)
                        .arg(mark),
                    scale);
    }
    return {};
}

QImage sight_picture(int scale) { return load(QStringLiteral("sight.png"), scale); }

// Shown once, by one window: nothing to share, and nothing left behind once it has gone.
QImage splash_picture(int scale) { return load(QStringLiteral("splash.png"), scale, Keep::no); }

void paint_picture(QPainter& painter, const QImage& picture, QSize size)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture);
    painter.restore();
}

QImage fitted_picture(const QImage& picture, QSizeF size, qreal ratio)
{
    const QSize device(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    if (picture.isNull() || picture.size() == device || device.isEmpty())
        return picture;
    QImage fitted = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    return fitted;
}
