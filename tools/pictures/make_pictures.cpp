// Writes every picture at every scale, the resource list, the desktop icons and the contact sheets to disk.
#include "tools/pictures/art.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <cstdio>

namespace {

// Makes the parent folder, then writes a PNG. On failure it prints Qt's error text and returns
// false rather than stopping, so main can go on with the remaining files.
bool save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    // Quality 0 is zlib's best compression for PNG. Qt writes no gamma or colour-profile chunk for an image without a
    // colour space, which keeps the stored colours exactly as drawn.
    writer.setQuality(0);
    if (!writer.write(image)) {
        std::fprintf(stderr, "make_pictures: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// Counts a short write the same as a failed open, so a partly written file is reported as a
// failure.
bool write_file(const QByteArray& bytes, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Lists each drawing at each scale in the same order main saves them. Each entry's alias is the
// bare file name and its path is under pictures/, relative to the list's own folder. The folder is
// not created here; when there is at least one drawing, save has already made the pictures folder
// beneath it.
bool write_resource_list(const QString& path)
{
    QFile file(path);
    // An open failure returns false without a message, unlike save and write_file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<!-- Written by make_pictures; redraw with the generate_pictures target. -->\n"
           "<RCC version=\"1.0\">\n  <qresource prefix=\"/pictures\">\n";
    for (const art::Drawing& drawing : art::drawings()) {
        for (const int scale : art::scales)
            out << "    <file alias=\"" << drawing.file_at(scale) << "\">pictures/" << drawing.file_at(scale)
                << "</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults to Qt's offscreen platform plugin so the tool can paint without a display, and
    // leaves any platform already chosen in the environment alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Takes one or two arguments after the program name. The exit code is 2 for wrong usage, 1 if
    // any file failed to write, and 0 otherwise.
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: make_pictures <assets folder> [<folder for the contact sheets>]\n");
        return 2;
    }
    const QDir assets(args[1]);
    bool ok = true;
    for (const art::Drawing& drawing : art::drawings()) {
        for (const int scale : art::scales)
            ok = save(drawing.render(scale), assets.filePath("pictures/" + drawing.file_at(scale))) && ok;
    }
    ok = write_resource_list(assets.filePath("pictures.qrc")) && ok;
    // %1 is used twice, so a size of 48 gives icons/hicolor/48x48/apps/zanmato.png.
    for (const int size : art::icon_sizes)
        ok = save(art::draw_icon(size),
                  assets.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/zanmato.png").arg(size))) && ok;
    ok = write_file(art::icon_svg(), assets.filePath(QStringLiteral("icons/hicolor/scalable/apps/zanmato.svg"))) && ok;
    // The contact sheets are made only when the second folder is given: one at scale 1, and one at
    // scale 2 with the @2x suffix.
    if (args.size() == 3) {
        const QDir docs(args[2]);
        ok = save(art::contact_sheet(1), docs.filePath(QStringLiteral("pictures.png"))) && ok;
        ok = save(art::contact_sheet(2), docs.filePath(QStringLiteral("pictures@2x.png"))) && ok;
    }
    return ok ? 0 : 1;
}
