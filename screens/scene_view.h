// The scene area and the sight strip: a persistent picture that the rules read and draw on.
#pragma once

#include "rules/main_view.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The inside of Picture1. It keeps its image between paints, so the marks of a shot stay
// until the next picture replaces them; only its top-left 396 x 196 pixels are seen.
class SceneCanvas : public QWidget {
public:
    // What pixel() reports for a point outside the image: neither target colour.
    static constexpr Rgb kOutside{128, 128, 128};

    explicit SceneCanvas(QWidget* parent = nullptr);

    // Takes a copy; a missing picture leaves a plain grey scene of the usual size.
    void set_image(const QImage& image);
    const QImage& image() const { return m_image; }
    Rgb pixel(int x, int y) const;
    // A one-pixel line, no smoothing, so every pixel it covers reads back exactly.
    void line(int x1, int y1, int x2, int y2, Rgb colour);

    std::function<void(int x, int y)> on_move;
    std::function<void()> on_press;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_image;
};

// Picture2: the tall sight image, a child of the scene, placed in scene pixels.
class SightStrip : public QWidget {
public:
    explicit SightStrip(QWidget* parent = nullptr);

    std::function<void(int x, int y)> on_move;
    std::function<void()> on_press;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_image;
};
