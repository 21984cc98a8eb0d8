// Window layouts are drawn up in twips; Qt lays out in device-independent pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// 15 twips are one pixel at 96 dots per inch; Qt's own scaling takes it from there.
constexpr int twips(int t)
{
    return t / 15;
}

constexpr QRect twips_rect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// A font size in points as pixels at 96 dots per inch. The layouts were measured with
// fonts at that resolution, so the text keeps its size against the controls whatever
// the desktop's own font resolution says.
constexpr int point_pixels(double points)
{
    return static_cast<int>(points * 96.0 / 72.0 + 0.5);
}
