// The scene area and the sight strip: a persistent picture that the rules read and draw on.
#pragma once

#include "rules/main_view.h"

#include <QImage>
#include <QLocale>
#include <QLine>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The inside of Picture1. It keeps its image between paints, so the marks of a shot stay
// until the next picture replaces them; only its top-left 396 x 196 pixels are seen.
//
// Two images of the same scene are kept apart. The rules read and draw on the 1x picture
// (image(), pixel(), line()): the target's exact pixels, whatever the screen. The player sees
// the picture stored for the screen's device pixel ratio, with the rules' marks drawn over it
// at the screen's resolution along the same lines. At ratio 1 both are the same 1x image.
// Each is decoded only when first needed: on a 2x screen the 1x picture waits for a shot.
class SceneCanvas : public QWidget {
public:
    // What pixel() reports for a point outside the image: neither target colour.
    static constexpr Rgb kOutside{128, 128, 128};

    explicit SceneCanvas(QWidget* parent = nullptr);

    // Screen pixels (device-independent) to each picture pixel; the window lays the canvas
    // out at 396 x 196 times this.
    void set_zoom(double factor);
    double zoom() const { return m_zoom; }

    // Shows a frame of a scene set; an unknown one leaves a plain grey scene of the usual size.
    void show_picture(std::string_view set, int frame);
    // The rules' 1x picture with the marks drawn on it.
    const QImage& image() const;
    Rgb pixel(int x, int y) const;
    // A one-pixel line, no smoothing, so every pixel it covers reads back exactly.
    void line(int x1, int y1, int x2, int y2, Rgb colour);

    std::function<void(int x, int y)> on_move;
    std::function<void()> on_press;
    std::function<void()> on_leave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Tells a screen reader what the scene shows.
    void describe();

    struct Mark {
        QLine line;
        QColor colour;
    };
    QSize zoomed_size(QSize design) const;

    std::string m_set;
    int m_frame = 0;
    mutable QImage m_image;  // the rules' picture, decoded on first use
    QImage m_shown;          // the picture for the screen, at m_shown_scale
    int m_shown_scale = 0;
    QLocale::Language m_shown_language = QLocale::Japanese;
    QImage m_fitted;         // m_shown at the canvas's size in device pixels
    std::vector<Mark> m_marks;
    double m_zoom = 1.0;
};

// Picture2: the tall sight image, a child of the scene, placed in scene pixels.
class SightStrip : public QWidget {
public:
    explicit SightStrip(QWidget* parent = nullptr);

    // As the scene's: the strip is 36 x 428 picture pixels times this.
    void set_zoom(double factor);

    std::function<void(int x, int y)> on_move;
    std::function<void()> on_press;
    std::function<void()> on_leave;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QImage m_image;  // decoded the first time the strip is painted, at the screen's scale
    QImage m_fitted;  // m_image at the strip's size in device pixels
    double m_zoom = 1.0;
};

// The picture pixel under a mouse event on `widget`, shown at `zoom` screen pixels
// (device-independent) to a picture pixel: positions arrive fractional on a scaled screen,
// and the pointer's device pixel belongs to the picture pixel that holds that pixel's centre.
QPoint picture_pixel_at(const QWidget* widget, const QMouseEvent* event, double zoom = 1.0);
