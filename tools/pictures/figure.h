// The club member who appears in the scenes: one character, several outfits and poses.
#pragma once

#include <QPainter>
#include <QPointF>

namespace art {

enum class Outfit {
    archer,   // white practice top, dark hakama, white tabi
    sports,   // gym shirt and shorts
    school,   // blazer and trousers, for walking home
};

enum class Face { smile, focus, strain };

// Joint positions in figure units: the feet stand on y = 0, the top of the head is near
// y = -100, x grows to the picture's right. "left" and "right" mean the picture's sides.
struct Pose {
    QPointF head{0, -86};
    qreal look = 0;        // -1 to 1: where a front-facing face turns
    bool profile = false;  // seen from the side, walking to the picture's right
    Face face = Face::smile;
    QPointF shoulder_left{-11, -68}, shoulder_right{11, -68};
    QPointF elbow_left{-15, -52}, elbow_right{15, -52};
    QPointF hand_left{-16, -38}, hand_right{16, -38};
    QPointF hip_left{-5, -38}, hip_right{5, -38};
    QPointF knee_left{-6, -19}, knee_right{6, -19};
    QPointF foot_left{-7, 0}, foot_right{7, 0};
    bool open_hands = false;
};

// Where the figure stands and how big it is.
struct Figure {
    QPointF feet;       // scene point under the feet
    qreal height = 100; // scene pixels from the soles to the top of the head
    Outfit outfit = Outfit::archer;

    qreal unit() const { return height / 100; }
    // The scene point of a point given in figure units.
    QPointF at(QPointF p) const { return feet + p * unit(); }
    // Outline width that suits the figure's size.
    qreal line() const;
};

void draw_figure(QPainter& painter, const Figure& figure, const Pose& pose);

// Poses the scenes use.
Pose hands_on_hips();
Pose hands_to_head();
Pose rubber_bow_drawn();
Pose rubber_bow_released();
Pose hanging();
Pose pulled_up();
Pose walking(qreal phase);  // profile, phase 0 to 1 through one stride
Pose standing_with_bow();

}  // namespace art
