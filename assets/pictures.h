// The game's pictures by name: scene frames, the sight strip and the splash picture.
#pragma once

#include <QImage>
#include <QLocale>
#include <QSize>

#include <string_view>

class QPainter;

// Every picture is carried at scales 1, 2 and 3. This picks the one to show on a screen of
// device pixel ratio `ratio`: the nearest at or above it (1.25 and 1.5 show 2, smoothly
// scaled down), 3 for anything larger.
int picture_scale(qreal ratio);

// The picture of a scene set by name and frame ("houkago", "pmatomae", "kega" 0 to 2, ...),
// 398 x 199 picture pixels, at `scale` image pixels to each with that device pixel ratio;
// a null QImage for an unknown set, frame or scale.
// The frames with words in them ("houkago", "sabori") come with those words in `language`
// where there is such a variant (English); every other frame and language gives the
// Japanese picture. The target has no variant: what the rules read is one picture.
// Every picture here is Format_RGB32 with the stored colours exactly (no colour management),
// decoded when asked for and shared while it is in use, never kept after.
// The rules read scale 1 only: its black and white are the target's exact pixels.
QImage picture(std::string_view set, int frame = 0, int scale = 1,
               QLocale::Language language = QLocale::Japanese);

// Whether the frames of a set look different in `language` (they carry words).
bool has_variant(std::string_view set, QLocale::Language language);

// The sight strip image (35 x 429) and the splash picture (701 x 310), in picture pixels. Both
// serve every language: the strip has no words and the splash's are English already.
QImage sight_picture(int scale = 1);
QImage splash_picture(int scale = 1);

// `picture` made to cover exactly `size` picture pixels on a screen of device pixel ratio
// `ratio`: itself when it already does, otherwise smoothly scaled to those device pixels, so that
// painting it is a plain copy however often it is painted.
QImage fitted_picture(const QImage& picture, QSizeF size, qreal ratio);

// Paints `picture`, stored at its own scale, over `size` picture pixels from the painter's
// origin: pixel for pixel where the scale matches the screen, smoothly scaled where it does not.
void paint_picture(QPainter& painter, const QImage& picture, QSize size);
