// The intro movie's picture on the title: an ordinary widget that paints the frames it is given.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

// Black until the first frame; each frame fills the whole widget, smoothly scaled when the
// frame was made for another size. A mouse press on it is a click on the movie.
class MoviePicture : public QWidget {
public:
    explicit MoviePicture(QWidget* parent);

    /// The size in device pixels a frame should have to be shown without scaling.
    QSize frame_size() const;
    /// Shows this frame until the next one. The picture takes the image and hands back the
    /// one it held, so that a stream of frames needs no new memory.
    void show_frame(QImage& frame, std::uint64_t number);
    /// Black again, until the next frame.
    void clear();
    std::uint64_t frames_painted() const { return m_painted; }
    /// The size in device pixels of the frame it holds (empty when black).
    QSize frame_held() const { return m_frame.size(); }

    std::function<void()> pressed;
    /// The window gave the picture another size (the player changed the zoom).
    std::function<void()> resized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_frame;
    std::uint64_t m_number = 0;        // of the frame held
    std::uint64_t m_painted_number = 0;  // of the last frame painted
    std::uint64_t m_painted = 0;
};
