// Finds the game's pictures among the program's resources and keeps each one decoded once.
#include "assets/pictures.h"

#include <QImageReader>
#include <QString>

#include <map>
#include <mutex>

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

QImage load(const QString& file)
{
    static std::mutex guard;
    static std::map<QString, QImage> decoded;
    const std::lock_guard lock(guard);
    if (const auto found = decoded.find(file); found != decoded.end()) return found->second;

    static const bool registered = (register_pictures(), true);
    (void)registered;
    QImageReader reader(QStringLiteral(":/pictures/") + file, "png");
    QImage image = reader.read();
    // The target's colours are compared exactly, so no conversion but to plain 32-bit RGB.
    if (!image.isNull()) image.convertTo(QImage::Format_RGB32);
    decoded.emplace(file, image);
    return image;
}

}  // namespace

QImage picture(std::string_view set, int frame)
{
    for (const PictureSet& known : picture_sets) {
        if (known.name != set) continue;
        if (frame < 0 || frame >= known.frames) return {};
        return load(QStringLiteral("%1_%2.png")
                        .arg(QString::fromUtf8(set.data(), static_cast<qsizetype>(set.size())))
                        .arg(frame));
    }
    return {};
}

QImage sight_picture() { return load(QStringLiteral("sight.png")); }

QImage splash_picture() { return load(QStringLiteral("splash.png")); }
