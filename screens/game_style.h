// The desktop's own widget style, less the pictures it would read from files, and drawn at the
// game's zoom.
#pragma once

#include <QProxyStyle>

// Every menu bar asks its style for the arrow it shows when its menus overflow, which ours
// never do. The toolkit reads that arrow from a picture file, and reading a file of a
// format it must first recognise loads every image plugin there is (GIF, JPEG, ICO, SVG
// and the SVG library), some half a megabyte held for the whole game. Drawn here instead.
//
// A window shown at a zoom says so in its property kZoomProperty (on the window, or on the
// part of it that is zoomed): the style then draws the frames, panels, arrows and check marks
// of its controls as it would at their size as drawn up, magnified as vectors, and gives
// margins and frame widths at that scale, so that a combo box at 300 % has a 300 % arrow.
// Text is not touched: it is drawn in the widgets' own zoomed fonts.
class GameStyle final : public QProxyStyle {
public:
    static constexpr const char* kZoomProperty = "zanmato_zoom";

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;

    // The zoom a widget is shown at: the nearest kZoomProperty up its parents, or 1.
    static double zoom_of(const QWidget* widget);
};
