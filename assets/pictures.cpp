// Finds the game's pictures among the program's resources and keeps the recent ones decoded.
#include "assets/pictures.h"

#include <QImageReader>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <utility>

static void register_pictures() { Q_INIT_RESOURCE(pictures); }

namespace {

struct PictureSet {
    std::string_view name;
    int frames;
};

constexpr PictureSet picture_sets[] = {
    {"houkago", 1}, {"pmatomae", 1},  {"kega", 3},       {"pgomuyumi", 2},
    {"hassetu", 2}, {"sabori", 3},    {"pkinnryoku", 2}, {"pmakiwara", 3},
};

constexpr int kLargestScale = 3;

// Enough for the longest animation (three frames), the idle picture, the target, the sight
// and the splash; older pictures are dropped, so a long session at 3x does not keep every
// frame it ever showed (about 2.8 MB each).
constexpr std::size_t kKept = 8;

QImage load(const QString& file, int scale)
{
    if (scale < 1 || scale > kLargestScale) return {};
    const QString name = scale == 1 ? file : QString(file).insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));

    static std::mutex guard;
    static std::deque<std::pair<QString, QImage>> decoded;  // most recently used first
    const std::lock_guard lock(guard);
    for (auto found = decoded.begin(); found != decoded.end(); ++found) {
        if (found->first != name) continue;
        std::rotate(decoded.begin(), found, found + 1);
        return decoded.front().second;
    }

    static const bool registered = (register_pictures(), true);
    (void)registered;
    QImageReader reader(QStringLiteral(":/pictures/") + name, "png");
    QImage image = reader.read();
    // The target's colours are compared exactly, so no conversion but to plain 32-bit RGB.
    if (!image.isNull()) {
        image.convertTo(QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
    }
    decoded.emplace_front(name, image);
    if (decoded.size() > kKept) decoded.pop_back();
    return image;
}

}  // namespace

int picture_scale(qreal ratio)
{
    // A hair over a whole ratio is rounding, not a reason to decode a picture 2.25 times larger.
    const int scale = static_cast<int>(std::ceil(ratio - 0.01));
    return std::clamp(scale, 1, kLargestScale);
}

QImage picture(std::string_view set, int frame, int scale)
{
    for (const PictureSet& known : picture_sets) {
        if (known.name != set) continue;
        if (frame < 0 || frame >= known.frames) return {};
        return load(QStringLiteral("%1_%2.png")
                        .arg(QString::fromUtf8(set.data(), static_cast<qsizetype>(set.size())))
                        .arg(frame),
                    scale);
    }
    return {};
}

QImage sight_picture(int scale) { return load(QStringLiteral("sight.png"), scale); }

QImage splash_picture(int scale) { return load(QStringLiteral("splash.png"), scale); }

void paint_picture(QPainter& painter, const QImage& picture, QSize size)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture);
    painter.restore();
}
