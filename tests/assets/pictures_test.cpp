// The pictures as the program loads them: the target's exact pixels, every set's frames and
// sizes in each language, and agreement between the stored files and the generator that draws them.
#include "assets/pictures.h"
#include "tools/pictures/art.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr QRgb black = 0x000000, white = 0xffffff;

QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

// The pixels reachable from `start` through 4-neighbours that satisfy `pass`.
template <typename Pass>
std::vector<char> flood(const QImage& image, QPoint start, Pass pass)
{
    std::vector<char> reached(static_cast<size_t>(image.width() * image.height()), 0);
    std::deque<QPoint> queue{start};
    reached[start.y() * image.width() + start.x()] = 1;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + step;
            if (!image.rect().contains(q)) continue;
            char& seen = reached[q.y() * image.width() + q.x()];
            if (seen || !pass(q)) continue;
            seen = 1;
            queue.push_back(q);
        }
    }
    return reached;
}

struct Extent {
    int count = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    void add(int x, int y)
    {
        ++count;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// Differences between a stored picture and a fresh drawing: how many pixels differ, and by how
// much at most in any channel.
struct Difference {
    int pixels = 0, largest = 0;
};

Difference compare(const QImage& stored, const QImage& drawn)
{
    Difference d;
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            const QRgb a = qPremultiply(stored.pixel(x, y)), b = qPremultiply(drawn.pixel(x, y));
            const int channel = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (channel == 0) continue;
            ++d.pixels;
            d.largest = std::max(d.largest, channel);
        }
    }
    return d;
}

QLocale::Language language_of(const art::Drawing& drawing)
{
    return drawing.words == art::Words::english ? QLocale::English : QLocale::Japanese;
}

QImage stored_picture(const art::Drawing& drawing, int scale = 1)
{
    if (drawing.set == "sight") return sight_picture(scale);
    if (drawing.set == "splash") return splash_picture(scale);
    return picture(drawing.set, drawing.frame, scale, language_of(drawing));
}

// The image pixels of a picture at `scale` whose squares touch the centre of picture pixel
// (x, y), and the one that holds it (a point on an edge belongs to the pixel right and below),
// worked out here from the geometry rather than taken from the generator.
QRect pixels_around_centre(int x, int y, int scale)
{
    const double cx = (x + 0.5) * scale, cy = (y + 0.5) * scale;
    const auto first = [](double c) { return static_cast<int>(std::ceil(c - 1)); };
    const auto last = [](double c) { return static_cast<int>(std::floor(c)); };
    return QRect(QPoint(first(cx), first(cy)), QPoint(last(cx), last(cy)));
}

QPoint pixel_holding_centre(int x, int y, int scale)
{
    return QPoint(static_cast<int>(std::floor((x + 0.5) * scale)), static_cast<int>(std::floor((y + 0.5) * scale)));
}

// The chunk types of a PNG file, in order; empty if it is no PNG.
std::vector<QByteArray> png_chunks(const QByteArray& file)
{
    std::vector<QByteArray> chunks;
    if (!file.startsWith("\x89PNG\r\n\x1a\n")) return chunks;
    qsizetype at = 8;
    while (at + 12 <= file.size()) {
        const auto byte = [&](qsizetype i) { return static_cast<quint32>(static_cast<uchar>(file[i])); };
        const quint32 length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        chunks.push_back(file.mid(at + 4, 4));
        at += 12 + length;
    }
    return chunks;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void target_counts_and_extents();
    void target_colour_classes();
    void target_agrees_at_every_scale_data();
    void target_agrees_at_every_scale();
    void sets_have_their_frames_and_sizes_data();
    void sets_have_their_frames_and_sizes();
    void unknown_names_and_frames_give_null();
    void resources_are_what_the_generator_draws();
    void target_and_sight_have_no_variant();
    void pictures_are_decoded_once();
    void pictures_nobody_holds_are_let_go();
    void stored_files_match_the_generator_data();
    void stored_files_match_the_generator();
    void stored_files_carry_no_colour_management();
    void icons_match_the_generator();
    void scalable_icon_matches_the_generator();
};

// The hit test reads these pixels: their number and place are the game's difficulty.
void PicturesTest::target_counts_and_extents()
{
    const QImage target = picture("pmatomae");
    QCOMPARE(target.size(), QSize(398, 199));
    QCOMPARE(target.format(), QImage::Format_RGB32);

    const auto is_black = [&](QPoint p) { return rgb(target, p.x(), p.y()) == black; };
    QVERIFY(is_black({189, 138}));
    const std::vector<char> disc = flood(target, {189, 138}, is_black);
    Extent black_all, white_all, centre, outline;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QRgb c = rgb(target, x, y);
            if (c == white) white_all.add(x, y);
            if (c != black) continue;
            black_all.add(x, y);
            (disc[y * target.width() + x] ? centre : outline).add(x, y);
        }
    }
    QCOMPARE(black_all.count, 779);
    QCOMPARE(white_all.count, 3665);

    QCOMPARE(outline.count, 212);
    QCOMPARE(outline.left, 152);
    QCOMPARE(outline.right, 227);
    QCOMPARE(outline.top, 101);
    QCOMPARE(outline.bottom, 174);

    QCOMPARE(centre.count, 567);
    QCOMPARE(centre.left, 176);
    QCOMPARE(centre.right, 202);
    QCOMPARE(centre.top, 125);
    QCOMPARE(centre.bottom, 151);
}

// Every pixel falls in one class: background (never black or white, the dark rim shadow
// included), outline and centre (black), ring (white).
void PicturesTest::target_colour_classes()
{
    const QImage target = picture("pmatomae");
    QVERIFY(!target.isNull());
    const int w = target.width();
    const std::vector<char> outside =
        flood(target, {0, 0}, [&](QPoint p) { return rgb(target, p.x(), p.y()) != black; });
    const auto is_outside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= target.height() || outside[y * w + x];
    };

    int dark = 0, dark_top_or_bottom = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb(target, x, y);
            if (!is_outside(x, y)) {
                if (c != black && c != white)
                    QFAIL(qPrintable(QStringLiteral("colour %1 inside the outline at %2,%3").arg(c, 6, 16, QChar('0')).arg(x).arg(y)));
                // The outline is one pixel: every black pixel that is not the centre touches the wall.
                continue;
            }
            if (c == black || c == white)
                QFAIL(qPrintable(QStringLiteral("background pixel %1,%2 reads as a target colour").arg(x).arg(y)));
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) > 54) continue;
            ++dark;
            if (y <= 119 || y >= 156) ++dark_top_or_bottom;
            bool by_outline = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    by_outline = by_outline || rgb(target, x + dx, y + dy) == black;
            QVERIFY2(by_outline, qPrintable(QStringLiteral("dark pixel %1,%2 away from the outline").arg(x).arg(y)));
        }
    }
    QCOMPARE(dark, 112);
    QVERIFY2(dark_top_or_bottom * 3 > dark * 2, "the dark pixels lie mostly along the top and bottom");

    // Outline pixels touch the wall; centre pixels do not.
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            if (rgb(target, x, y) != black) continue;
            const bool touches = is_outside(x - 1, y) || is_outside(x + 1, y) || is_outside(x, y - 1) ||
                                 is_outside(x, y + 1);
            const bool centre = (x - 189) * (x - 189) + (y - 138) * (y - 138) < 15 * 15;
            QCOMPARE(touches, !centre);
        }
    }

    // The wall runs from light brown at the top to dark brown at the bottom.
    for (const auto& [row, r, g, b] : {std::tuple{0, 175, 120, 64}, std::tuple{198, 120, 71, 15}}) {
        long sum[3] = {0, 0, 0};
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb(target, x, row);
            sum[0] += qRed(c);
            sum[1] += qGreen(c);
            sum[2] += qBlue(c);
        }
        QVERIFY(std::abs(sum[0] / w - r) <= 6);
        QVERIFY(std::abs(sum[1] / w - g) <= 6);
        QVERIFY(std::abs(sum[2] / w - b) <= 6);
    }
}

// A set with words in it has an English variant of every frame at every scale; any other set,
// and any language without variants, gives the Japanese picture itself.
void PicturesTest::sets_have_their_frames_and_sizes_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("worded");
    QTest::newRow("houkago") << "houkago" << 1 << true;
    QTest::newRow("pmatomae") << "pmatomae" << 1 << false;
    QTest::newRow("kega") << "kega" << 3 << false;
    QTest::newRow("pgomuyumi") << "pgomuyumi" << 2 << false;
    QTest::newRow("hassetu") << "hassetu" << 2 << false;
    QTest::newRow("sabori") << "sabori" << 3 << true;
    QTest::newRow("pkinnryoku") << "pkinnryoku" << 2 << false;
    QTest::newRow("pmakiwara") << "pmakiwara" << 3 << false;
}

void PicturesTest::sets_have_their_frames_and_sizes()
{
    QFETCH(QString, set);
    QFETCH(int, frames);
    QFETCH(bool, worded);
    const std::string name = set.toStdString();
    for (const int scale : {1, 2, 3}) {
        for (int frame = 0; frame < frames; ++frame) {
            const QImage image = picture(name, frame, scale);
            const QImage english = picture(name, frame, scale, QLocale::English);
            for (const QImage& each : {image, english}) {
                QCOMPARE(each.size(), QSize(398, 199) * scale);
                QCOMPARE(each.format(), QImage::Format_RGB32);
                QCOMPARE(each.devicePixelRatio(), qreal(scale));
            }
            if (worded) {
                QVERIFY(english.cacheKey() != image.cacheKey());
                QVERIFY(english != image);
            } else {
                QCOMPARE(english.cacheKey(), image.cacheKey());
            }
            for (const QLocale::Language other : {QLocale::German, QLocale::C, QLocale::AnyLanguage})
                QCOMPARE(picture(name, frame, scale, other).cacheKey(), image.cacheKey());
        }
        for (const QLocale::Language language : {QLocale::Japanese, QLocale::English}) {
            QVERIFY(picture(name, frames, scale, language).isNull());
            QVERIFY(picture(name, -1, scale, language).isNull());
        }

        QCOMPARE(sight_picture(scale).size(), QSize(35, 429) * scale);
        QCOMPARE(sight_picture(scale).format(), QImage::Format_RGB32);
        QCOMPARE(splash_picture(scale).size(), QSize(701, 310) * scale);
        QCOMPARE(splash_picture(scale).format(), QImage::Format_RGB32);
    }
    for (const int scale : {0, 4, -1}) {
        QVERIFY(picture(name, 0, scale).isNull());
        QVERIFY(sight_picture(scale).isNull());
    }
}

// At 2x and 3x the target is drawn anew, smooth; what the player sees must still be what the
// rules judge. Across the whole picture, every 1x pixel that reads black or white shows that
// exact colour in the image pixel holding its centre, and the image pixels touching that
// centre (all four at 2x) look that colour together: nearer to it than to the other one.
void PicturesTest::target_agrees_at_every_scale_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

void PicturesTest::target_agrees_at_every_scale()
{
    QFETCH(int, scale);
    const QImage judged = picture("pmatomae");
    const QImage shown = picture("pmatomae", 0, scale);
    QCOMPARE(shown.size(), judged.size() * scale);
    int checked = 0, smoothed = 0;
    for (int y = 0; y < judged.height(); ++y) {
        for (int x = 0; x < judged.width(); ++x) {
            const QRgb c = rgb(judged, x, y);
            if (c == black || c == white) {
                const QPoint held = pixel_holding_centre(x, y, scale);
                if (rgb(shown, held.x(), held.y()) != c)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 reads %3 but shows %4 at %5,%6")
                                         .arg(x).arg(y).arg(c, 6, 16, QChar('0'))
                                         .arg(rgb(shown, held.x(), held.y()), 6, 16, QChar('0'))
                                         .arg(held.x()).arg(held.y())));
                ++checked;
                // Seen from a little way off, the centre is the mean of the pixels touching it.
                const QRect around = pixels_around_centre(x, y, scale);
                int grey = 0;
                for (int py = around.top(); py <= around.bottom(); ++py)
                    for (int px = around.left(); px <= around.right(); ++px) grey += qGray(rgb(shown, px, py));
                grey /= around.width() * around.height();
                if (c == black ? grey >= 128 : grey < 128)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 reads %3 but its centre looks grey %4")
                                         .arg(x).arg(y).arg(c, 6, 16, QChar('0')).arg(grey)));
            }
            // A picture blown up pixel by pixel repeats each 1x colour; a smooth edge does not.
            for (int py = y * scale; py < (y + 1) * scale; ++py) {
                for (int px = x * scale; px < (x + 1) * scale; ++px) {
                    const QRgb d = rgb(shown, px, py);
                    const int apart = std::max({std::abs(qRed(d) - qRed(c)), std::abs(qGreen(d) - qGreen(c)),
                                                std::abs(qBlue(d) - qBlue(c))});
                    if (apart > 60) ++smoothed;
                }
            }
        }
    }
    QCOMPARE(checked, 779 + 3665);
    // Blown up pixel by pixel there would be none; smooth edges give 348 at 2x and 1322 at 3x.
    QVERIFY2(smoothed > (scale == 2 ? 250 : 900), qPrintable(QStringLiteral("%1 smoothed image pixels").arg(smoothed)));
}

void PicturesTest::unknown_names_and_frames_give_null()
{
    for (const char* name : {"", "sight", "splash", "Kega", "kega ", "kega_0", "../pictures/kega"})
        QVERIFY2(picture(name).isNull(), name);
    QVERIFY(picture("kega", 1000000).isNull());
}

// Every file the program carries is one the generator draws, and every one it draws is
// carried: a variant left behind, or one never drawn, shows here.
void PicturesTest::resources_are_what_the_generator_draws()
{
    QVERIFY(!picture("houkago").isNull());  // the resources are registered at the first look-up
    QStringList drawn;
    for (const art::Drawing& drawing : art::drawings()) {
        for (const int scale : art::scales) drawn << drawing.file_at(scale);
    }
    QStringList carried = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files);
    drawn.sort();
    carried.sort();
    QCOMPARE(carried, drawn);
}

// The target is what the rules judge a shot on, and the sight strip is laid over it: neither
// may ever differ with the language, in the program or in the generator.
void PicturesTest::target_and_sight_have_no_variant()
{
    QVERIFY(!picture("pmatomae").isNull());  // the resources are registered at the first look-up
    for (const QString& file : QDir(QStringLiteral(":/pictures")).entryList(QDir::Files)) {
        if (file.startsWith(QStringLiteral("pmatomae")) || file.startsWith(QStringLiteral("sight")))
            QVERIFY2(!file.contains(QStringLiteral(".en")), qPrintable(file));
    }
    for (const art::Drawing& drawing : art::drawings()) {
        if (drawing.set == "pmatomae" || drawing.set == "sight")
            QVERIFY2(drawing.words == art::Words::japanese, qPrintable(drawing.file));
    }
    for (const int scale : art::scales)
        QCOMPARE(picture("pmatomae", 0, scale, QLocale::English).cacheKey(), picture("pmatomae", 0, scale).cacheKey());
}

void PicturesTest::pictures_are_decoded_once()
{
    QCOMPARE(picture("houkago").cacheKey(), picture("houkago", 0).cacheKey());
    QCOMPARE(sight_picture().cacheKey(), sight_picture().cacheKey());
    QVERIFY(picture("kega", 1).cacheKey() != picture("kega", 2).cacheKey());
}

// A picture is shared while it is shown and gone once nobody shows it: a long session at 3x
// must not keep every frame it ever drew. The splash is shown once and never kept at all.
void PicturesTest::pictures_nobody_holds_are_let_go()
{
    const QImage held = picture("sabori", 1, 2);
    QCOMPARE(picture("sabori", 1, 2).cacheKey(), held.cacheKey());
    const qint64 dropped = picture("sabori", 2, 2).cacheKey();
    QVERIFY(picture("sabori", 2, 2).cacheKey() != dropped);
    const QImage splash = splash_picture();
    QVERIFY(splash_picture().cacheKey() != splash.cacheKey());
    QCOMPARE(splash_picture(), splash);
}

void PicturesTest::stored_files_match_the_generator_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("scale");
    const auto& drawings = art::drawings();
    for (const int scale : art::scales) {
        for (int i = 0; i < static_cast<int>(drawings.size()); ++i)
            QTest::newRow(qPrintable(drawings[i].file_at(scale))) << i << scale;
    }
}

// The committed pictures must be what the generator draws now: a change to the drawing code
// needs a redraw (the generate_pictures target) in the same commit.
void PicturesTest::stored_files_match_the_generator()
{
    QFETCH(int, index);
    QFETCH(int, scale);
    const art::Drawing& drawing = art::drawings()[index];
    const QImage stored = stored_picture(drawing, scale);
    QVERIFY2(!stored.isNull(), "missing from the program's resources");
    const QImage drawn = drawing.render(scale).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(stored.size(), drawn.size());
    const Difference d = compare(stored, drawn);
    // The target must match exactly. Elsewhere a rounding step of antialiasing is forgiven, in
    // case another machine's vector units blend a shade differently; real changes move more.
    const int allowed = drawing.set == "pmatomae" ? 0 : 2;
    QVERIFY2(d.largest <= allowed,
             qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(d.pixels).arg(d.largest)));
}

void PicturesTest::stored_files_carry_no_colour_management()
{
    for (const art::Drawing& drawing : art::drawings()) {
      for (const int scale : art::scales) {
        QFile file(QStringLiteral(":/pictures/") + drawing.file_at(scale));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(drawing.file_at(scale)));
        const QByteArray bytes = file.readAll();
        const std::vector<QByteArray> chunks = png_chunks(bytes);
        QVERIFY2(!chunks.empty() && chunks.front() == "IHDR", qPrintable(drawing.file));
        // 8 bits per channel, truecolour without alpha.
        QCOMPARE(static_cast<int>(bytes[16 + 8]), 8);
        QCOMPARE(static_cast<int>(bytes[16 + 9]), 2);
        for (const QByteArray& type : chunks) {
            for (const char* forbidden : {"gAMA", "sRGB", "iCCP", "cHRM"})
                QVERIFY2(type != forbidden, qPrintable(drawing.file_at(scale) + ": " + type));
        }
      }
    }
}

void PicturesTest::icons_match_the_generator()
{
    for (const int size : art::icon_sizes) {
        const QString path = QStringLiteral(ZANMATO_SOURCE_DIR "/assets/icons/hicolor/%1x%1/apps/zanmato.png").arg(size);
        const QImage stored(path);
        QVERIFY2(!stored.isNull(), qPrintable(path));
        QCOMPARE(stored.size(), QSize(size, size));
        QVERIFY(stored.hasAlphaChannel());
        const Difference d = compare(stored.convertToFormat(QImage::Format_ARGB32),
                                     art::draw_icon(size).convertToFormat(QImage::Format_ARGB32));
        QVERIFY2(d.largest <= 2, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(path).arg(d.pixels)));
    }
}

// The scalable icon is the same drawing recorded as SVG: the committed file is what the
// generator writes now, and it renders as the largest PNG icon does.
void PicturesTest::scalable_icon_matches_the_generator()
{
    const QString path = QStringLiteral(ZANMATO_SOURCE_DIR "/assets/icons/hicolor/scalable/apps/zanmato.svg");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray stored = file.readAll();
    QVERIFY2(stored == art::icon_svg(), "the SVG icon differs from a fresh drawing: redraw the pictures");

    QSvgRenderer svg(stored);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, 256, 256));
    QImage rendered(256, 256, QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QImage png = art::draw_icon(256).convertToFormat(QImage::Format_ARGB32);
    // Two renderers blend edges a little differently; a missing or misplaced part moves far more.
    int far = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = qPremultiply(rendered.pixel(x, y)), b = qPremultiply(png.pixel(x, y));
            const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (apart > 48) ++far;
        }
    }
    QVERIFY2(far < 256 * 256 / 100, qPrintable(QStringLiteral("%1 pixels far apart").arg(far)));
    if (far > 0) rendered.save(QDir::temp().filePath(QStringLiteral("zanmato-icon-svg.png")));
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
