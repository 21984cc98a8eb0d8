// The painted parts of the main window: the black backdrop with its white band, and the
// captioned ability panel.
#pragma once

#include <QColor>
#include <QLine>
#include <QString>
#include <QWidget>

// The client area: black, with one thick white band painted under the labels on it.
class Backdrop : public QWidget {
public:
    Backdrop(QLine band, int band_width, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_band;
    int m_band_width;
};

// A group panel with an etched border and a caption drawn into its top edge. The caption
// is painted as plain text, so a name is always shown as typed.
class CaptionFrame : public QWidget {
public:
    CaptionFrame(const QColor& background, QWidget* parent = nullptr);

    void set_caption(const QString& caption);
    const QString& caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
    QString m_caption;
};
