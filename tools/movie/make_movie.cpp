// Renders the intro movie, an archer through the eight stages of shooting, and encodes it with
// ffmpeg: with --english, the scroll names the stages in romaji with their English meaning.
#include "archer.h"
#include "look.h"
#include "scenes.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace movie;

constexpr int kWidth = 484, kHeight = 337;  // the title window's movie area
constexpr int kFps = 25;
constexpr double kLength = 32.0;

// Where each part of the film begins, in seconds.
constexpr double kRelease = 21.32;
constexpr double kStrikeShot = 23.0;
constexpr double kBackToArcher = 24.6;
constexpr double kFinalShot = 28.0;

const char* const kBrushFont = "/usr/share/fonts/truetype/aoyagi-kouzan-t/AoyagiKouzanT.ttf";
// The English scroll: the brush face has Latin letters of a kind, but they read poorly and
// its ū and ō are blank; a brush script takes the names and the handwriting of the pictures
// the meanings.
const char* const kLatinBrushFont = "/usr/share/fonts/opentype/kaushanscript/KaushanScript-Regular.otf";
const char* const kHandFont = "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf";

QPointF at(qreal dx, qreal y) { return {kCentre + dx, y}; }

Pose standing() {
    Pose p;
    p.elbow_right = at(-36, 190);
    p.hand_right = at(-24, 212);
    p.elbow_left = at(38, 188);
    p.hand_left = at(30, 206);
    return p;
}

std::vector<std::pair<double, Pose>> keyframes() {
    Pose stand = standing();
    Pose left_step = stand;
    left_step.foot_left = 36;
    Pose ashibumi = left_step;
    ashibumi.foot_right = -36;
    Pose dozukuri = ashibumi;  // the lower tip of the bow comes to rest on the left knee
    dozukuri.rise = 2;
    dozukuri.hand_left = at(30, 190);
    dozukuri.elbow_left = at(44, 176);
    dozukuri.hand_right = at(-22, 208);
    Pose yugamae = dozukuri;  // the right hand takes the string, the arms round, the eyes go to the target
    yugamae.hand_left = at(18, 190);
    yugamae.elbow_left = at(48, 178);
    yugamae.hand_right = at(4, 190);
    yugamae.elbow_right = at(-36, 182);
    yugamae.hooked = 1;
    yugamae.head_turn = 1;
    Pose uchiokoshi = yugamae;
    uchiokoshi.hand_left = at(22, 106);
    uchiokoshi.elbow_left = at(54, 128);
    uchiokoshi.hand_right = at(2, 102);
    uchiokoshi.elbow_right = at(-38, 122);
    Pose daisan = uchiokoshi;  // the draw stops halfway, the bow pushed out toward the target
    daisan.hand_left = at(72, 118);
    daisan.elbow_left = at(48, 138);
    daisan.hand_right = at(-6, 110);
    daisan.elbow_right = at(-46, 118);
    daisan.draw = 0.35;
    Pose kai = daisan;
    kai.hand_left = at(106, 153);
    kai.elbow_left = at(64, 156);
    kai.hand_right = at(-30, 155);
    kai.elbow_right = at(-70, 160);
    kai.draw = 1;
    Pose stretched = kai;  // the last expansion before the string goes
    stretched.hand_left = at(108, 153);
    stretched.hand_right = at(-33, 155);
    stretched.draw = 1.04;
    Pose released = stretched;
    released.hand_right = at(-84, 156);
    released.elbow_right = at(-54, 160);
    released.draw = 0;
    released.hooked = 0;
    released.flip = 0.45;
    released.quiver = 6;
    Pose turned = released;
    turned.hand_right = at(-98, 160);
    turned.elbow_right = at(-60, 162);
    turned.flip = 1;
    turned.quiver = 2;
    Pose zanshin = turned;
    zanshin.hand_right = at(-104, 160);
    zanshin.elbow_right = at(-62, 162);
    zanshin.hand_left = at(110, 154);
    zanshin.elbow_left = at(66, 158);
    zanshin.quiver = 0;
    return {{0.0, stand},      {2.3, stand},       {2.9, left_step},   {3.6, ashibumi},  {5.3, ashibumi},
            {6.5, dozukuri},   {8.3, dozukuri},    {10.0, yugamae},    {11.7, yugamae},  {13.5, uchiokoshi},
            {14.7, uchiokoshi}, {16.2, daisan},     {17.9, kai},        {21.3, stretched}, {21.38, released},
            {21.75, turned},   {22.6, zanshin},    {kFinalShot, zanshin}};
}

Pose pose_at(double t) {
    static const auto keys = keyframes();
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& [t0, a] = keys[i];
        const auto& [t1, b] = keys[i + 1];
        if (t < t1) {
            const double s = (t - t0) / (t1 - t0);
            // the release is a snap, everything else flows
            const double shaped = t1 - t0 < 0.2 ? 1 - std::pow(1 - s, 3) : ease(s);
            return blend(a, b, shaped);
        }
    }
    return keys.back().second;
}

struct Cue {
    double at;
    Caption caption;
};

const std::vector<Cue>& cues(bool english) {
    static const std::vector<Cue> japanese{
        {0.0, {"射法八節", "", ""}},   {2.3, {"足踏み", "一", ""}}, {5.3, {"胴造り", "二", ""}},
        {8.3, {"弓構え", "三", ""}},   {11.7, {"打起し", "四", ""}}, {14.7, {"引分け", "五", ""}},
        {17.9, {"会", "六", ""}},      {21.2, {"離れ", "七", ""}},   {24.25, {"残心", "八", ""}}};
    // The names as English-speaking kyudo archers say them, with the meanings their manuals give.
    static const std::vector<Cue> english_cues{
        {0.0, {"Shahō Hassetsu", "", "the eight stages of shooting"}},
        {2.3, {"Ashibumi", "1", "footing"}},
        {5.3, {"Dōzukuri", "2", "setting the body"}},
        {8.3, {"Yugamae", "3", "readying the bow"}},
        {11.7, {"Uchiokoshi", "4", "raising the bow"}},
        {14.7, {"Hikiwake", "5", "drawing apart"}},
        {17.9, {"Kai", "6", "full draw"}},
        {21.2, {"Hanare", "7", "release"}},
        {24.25, {"Zanshin", "8", "continuation"}}};
    return english ? english_cues : japanese;
}

double camera_zoom(double t) { return 1.0 - 0.16 * ease((t - 11.7) / 1.8); }

void archer_frame(QPainter& p, const Hand& hand, double t) {
    const Pose pose = pose_at(t);
    const double zoom = camera_zoom(t);
    p.save();
    p.translate(kCentre, kGround);
    p.scale(zoom, zoom);
    p.translate(-kCentre, -kGround);
    draw_hall(p);

    const std::vector<Cue>& list = cues(hand.across);
    std::size_t i = 0;
    while (i + 1 < list.size() && list[i + 1].at <= t) ++i;
    const double blend = i == 0 ? 1.0 : ease((t - list[i].at) / 0.35);
    draw_scroll(p, hand, list[i == 0 ? 0 : i - 1].caption, list[i].caption, blend);

    draw_shadow(p, pose.foot_left, pose.foot_right);
    draw_archer(p, pose, t < kRelease);
    if (t >= kRelease) {
        // the arrow leaves along the line it lay on
        static const QLineF line = arrow_line(pose_at(kRelease - 0.01));
        const QPointF dir = (line.p2() - line.p1()) / line.length();
        const QPointF travel = dir * ((t - kRelease) * 2400.0);
        if (travel.x() < 800) draw_arrow(p, line.p1() + travel, line.p2() + travel);
    }
    p.restore();
}

void target_frame(QPainter& p, double t) {
    if (t < kFinalShot) {
        const double u = t - kStrikeShot;
        const double arrow = std::clamp((u - 0.3) / 0.22, 0.0, 1.0);
        const double since = u - 0.52;
        const double shake = since > 0 ? 9.0 * std::exp(-since * 5.0) : 0.0;
        draw_target_scene(p, arrow, shake, since * 60.0);
        return;
    }
    // the result, looked at a little closer
    const double zoom = 1.0 + 0.12 * ease((t - kFinalShot) / (kLength - kFinalShot - 0.6));
    p.save();
    p.translate(262, 184);
    p.scale(zoom, zoom);
    p.translate(-262, -184);
    draw_target_scene(p, 1.0, 0.0, 0.0);
    p.restore();
}

QImage frame(const Hand& hand, int index) {
    const double t = double(index) / kFps;
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (t < kStrikeShot || (t >= kBackToArcher && t < kFinalShot))
        archer_frame(p, hand, t);
    else
        target_frame(p, t);
    // fade in from and out to the same dusk, so the endless repeat joins without a jump; the last
    // half second stays dark in case a player ends a pass a little early
    const double dark = std::max(1.0 - t / 0.7, (t - (kLength - 1.2)) / 0.6);
    if (dark > 0) p.fillRect(image.rect(), with_alpha(colour::dusk, std::min(1.0, dark)));
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <movie.mpg> [--english] [--stills <folder>]\n", argv[0]);
        return 2;
    }
    const QString output = args[1];
    const int stills_at = int(args.indexOf("--stills"));
    const QString stills = stills_at > 0 && stills_at + 1 < args.size() ? args[stills_at + 1] : QString();
    const bool english = args.contains("--english");

    // by file, so the writing never depends on what fontconfig would substitute
    const auto face = [](const char* file, const char* package, QFont& font) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) {
            std::fprintf(stderr, "cannot load the font %s (Debian package %s)\n", file, package);
            return false;
        }
        font = QFont(QFontDatabase::applicationFontFamilies(id).value(0));
        return true;
    };
    Hand hand;
    hand.across = english;
    if (english ? !face(kLatinBrushFont, "fonts-kaushanscript", hand.name) || !face(kHandFont, "fonts-klee", hand.gloss)
                : !face(kBrushFont, "fonts-aoyagi-kouzan-t", hand.name))
        return 1;

    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::SeparateChannels);
    // MPEG-2 in a program stream, no sound. -preload 0 keeps the first frame at the start of the
    // stream, or GStreamer cuts every repeat short by the difference. A small buffer, a fixed mux
    // rate and short packets keep the pack clock and the last time stamp close to the frames, so
    // GStreamer reckons nearly the full length.
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
                            "-s", QString("%1x%2").arg(kWidth).arg(kHeight), "-r", QString::number(kFps), "-i",
                            "-", "-an", "-c:v", "mpeg2video", "-pix_fmt", "yuv420p", "-b:v", "1400k", "-maxrate",
                            "3000k", "-bufsize", "300k", "-g", "15", "-f", "mpeg", "-muxrate", "10080k",
                            "-packetsize", "512", "-preload", "0", output});
    if (!ffmpeg.waitForStarted()) {
        std::fprintf(stderr, "cannot start ffmpeg (Debian package ffmpeg)\n");
        return 1;
    }
    if (!stills.isEmpty()) QDir().mkpath(stills);
    const int frames = int(kLength * kFps);
    for (int i = 0; i < frames; ++i) {
        const QImage image = frame(hand, i);
        for (int y = 0; y < kHeight; ++y)
            ffmpeg.write(reinterpret_cast<const char*>(image.constScanLine(y)), kWidth * 3);
        ffmpeg.waitForBytesWritten(-1);
        if (!stills.isEmpty() && i % 12 == 0)
            image.save(QString("%1/frame-%2.png").arg(stills).arg(i, 4, 10, QChar('0')));
    }
    ffmpeg.closeWriteChannel();
    ffmpeg.waitForFinished(-1);
    // with no preload the muxer always reports the opening frames as late; anything else is news
    for (const QByteArray& line : ffmpeg.readAllStandardError().split('\n'))
        if (!line.isEmpty() && !line.contains("buffer underflow")) std::fprintf(stderr, "%s\n", line.constData());
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }
    return 0;
}
