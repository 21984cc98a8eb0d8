// The splash window: the maker's picture for two seconds before the title.
#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <future>

class Zoom;

class Form3 : public QWidget {
    Q_OBJECT
public:
    // Shown at the zoom the player chose; the zoom must outlive the window.
    explicit Form3(Zoom& zoom, QWidget* parent = nullptr);
    Form3();

    // Shows the splash, centred, and starts counting seconds.
    void open();

    std::int16_t byousuu() const { return m_byousuu; }
    bool counting() const { return m_timer.isActive(); }
    // The factor the picture is shown at, and where it stands in the window.
    double factor() const { return m_factor; }
    QRect picture_area() const;

    // One second has passed; the timer calls it.
    void tick();

signals:
    // The splash has been drawn and handed to the screen, once: what it does not need can
    // be made now, while it shows.
    void painted();
    // Two seconds have passed and the splash is hidden: the title window opens now.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow_zoom();

    Zoom& m_zoom;
    double m_factor = 1.0;
    QImage m_picture;
    // The picture being decoded on another core while the window is made and mapped.
    std::future<QImage> m_decoding;
    int m_decoding_scale = 0;
    QTimer m_timer;
    std::int16_t m_byousuu = 0;
    bool m_painted = false;
};
