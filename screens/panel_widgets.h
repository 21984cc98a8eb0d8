// The painted parts of the main window: the black backdrop with its white band, and the
// captioned ability panel.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLine>
#include <QString>
#include <QWidget>

#include <functional>

// The client area: black, with one thick white band painted under the labels on it. The
// band is given as drawn up and painted at the window's zoom, from the game's origin (in full
// screen the game stands in the middle of the black).
class Backdrop : public QWidget {
public:
    Backdrop(QLine band, int band_width, QWidget* parent = nullptr);

    void set_zoom(double factor, QPoint origin);
    // Called when the area changes size (the window went full screen, say).
    std::function<void()> on_resize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLine m_band;
    int m_band_width;
    double m_zoom = 1.0;
    QPoint m_origin;
};

// A label in the brush face. The Latin script English play writes it in stands much taller in
// its line than the brush face: laid out as a line, its letters would fall out of the label. In
// English they are set by their own outline instead, in the middle of the label's height (a
// baseline the same for every label of that font and height). Japanese is drawn as any label.
class BrushLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A group panel with an etched border and a caption drawn into its top edge. The caption
// is painted as plain text, so a name is always shown as typed.
class CaptionFrame : public QWidget {
public:
    CaptionFrame(const QColor& background, QWidget* parent = nullptr);

    void set_caption(const QString& caption);
    const QString& caption() const { return m_caption; }
    // The widest caption, in pixels of the panel's font, that shows whole.
    int caption_room() const;
    // Its lines and the caption's indent grow with the zoom; the font comes from the layout.
    void set_zoom(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int indent() const;

    QColor m_background;
    QString m_caption;
    double m_zoom = 1.0;
};

// A framed one-line caption whose words keep their natural spacing: where the whole text
// is wider than the label, the spaces between the words give way, never the words.
class SpacedCaption : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A drop-down list that shows when it has the focus, however the focus came: the style
// marks it only after a Tab, so a window opening with the focus on it would show nothing.
// An entry a little wider than the field is drawn a little narrower (to 90 % at most), not
// cut by the arrow.
class FocusMarkedCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The focus mark is two pixels wide as drawn up.
    void set_zoom(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_zoom = 1.0;
};
