// Draws the club member from a pose: body parts as outlined flat shapes, face and hair on top.
#include "tools/pictures/figure.h"

#include "tools/pictures/style.h"

#include <QPainterPath>

#include <algorithm>
#include <tuple>
#include <cmath>

namespace art {

namespace {

// The colours of one outfit. Only the sports outfit has short sleeves, which show skin below a
// sleeve cap.
struct Clothes {
    QColor top, top_shade, sleeve, legs, feet;
    bool short_sleeves = false;
};

// The archer's top, sleeves and feet all take the gi colour: white jacket and tabi over the
// hakama. A value outside the three outfits falls through to default colours.
Clothes clothes_for(Outfit outfit)
{
    switch (outfit) {
    case Outfit::archer:
        return {colour::gi, colour::gi_shade, colour::gi, colour::hakama, colour::gi};
    case Outfit::sports:
        return {QColor(250, 250, 246), QColor(214, 220, 232), QColor(250, 250, 246),
                QColor(70, 84, 140), QColor(240, 240, 236), true};
    case Outfit::school:
        return {QColor(64, 74, 118), QColor(50, 58, 96), QColor(64, 74, 118),
                QColor(92, 98, 124), QColor(96, 66, 52)};
    }
    return {};
}

// Draws one figure in one pose. It holds references to the painter, figure and pose, so it lives
// only for the `draw_figure` call. The line width is worked out once and used for every outline.
class Painter {
public:
    Painter(QPainter& painter, const Figure& figure, const Pose& pose)
        : p(painter), f(figure), pose(pose), c(clothes_for(figure.outfit)), line(figure.line())
    {
    }

    // Painting goes back to front. The hair behind the head comes first, then legs or hakama,
    // torso, arms and head. The hands come last, so they sit over the sleeve ends and the face.
    // Profile poses take their own path.
    void draw()
    {
        if (pose.profile) {
            draw_profile();
            return;
        }
        back_hair();
        if (f.outfit == Outfit::archer)
            hakama();
        else
            legs();
        torso();
        arm(pose.shoulder_left, pose.elbow_left, pose.hand_left);
        arm(pose.shoulder_right, pose.elbow_right, pose.hand_right);
        head();
        hand(pose.hand_left);
        hand(pose.hand_right);
    }

private:
    // Pose coordinates are in body units with y growing downward, so the feet are near 0 and the
    // head is negative. `at` maps a point into the picture and `u` scales a length.
    QPointF at(QPointF unit_point) const { return f.at(unit_point); }
    qreal u(qreal units) const { return units * f.unit(); }

    void back_hair()
    {
        QPainterPath hair;
        // This ellipse is wider than the head and set 1.5 units lower, so after the head is drawn
        // its rim shows as hair round the sides.
        hair.addEllipse(at(pose.head + QPointF(0, 1.5)), u(14.6), u(14.2));
        outlined(p, hair, colour::hair, line);
    }

    void hakama()
    {
        // The skirt's hem follows the feet, and its split sits midway between them.
        const QPointF fl = pose.foot_left, fr = pose.foot_right;
        const qreal mid = (fl.x() + fr.x()) / 2;
        QPainterPath skirt;
        // From the waist at −44 it flares to a hem at −2, with a short notch between the legs.
        skirt.moveTo(at({-11.5, -44}));
        skirt.lineTo(at({11.5, -44}));
        skirt.cubicTo(at({13, -30}), at({fr.x() + 6, -14}), at({fr.x() + 8.5, -2}));
        skirt.lineTo(at({mid + 1.8, -2}));
        skirt.lineTo(at({mid, -13}));
        skirt.lineTo(at({mid - 1.8, -2}));
        skirt.lineTo(at({fl.x() - 8.5, -2}));
        skirt.cubicTo(at({fl.x() - 6, -14}), at({-13, -30}), at({-11.5, -44}));
        skirt.closeSubpath();
        // The tabi peep out under the hem.
        blob(p, at({fl.x() - 1, -1.2}), u(5), u(2.4), c.feet, line);
        blob(p, at({fr.x() + 1, -1.2}), u(5), u(2.4), c.feet, line);
        outlined(p, skirt, c.legs, line);
        const QColor pleat = mix(c.legs, Qt::white, 0.22);
        // The left two pleats run toward the left foot and the right two toward the right foot.
        // For example, x = −6 with the left foot at −9 ends at −6·0.55 − 9·0.9 = −11.4.
        for (const qreal x : {-6.0, -2.5, 2.5, 6.0}) {
            QPainterPath fold;
            const qreal spread = x < 0 ? fl.x() : fr.x();
            fold.moveTo(at({x, -41}));
            fold.lineTo(at({x * 0.55 + spread * 0.9, -6}));
            stroke(p, fold, pleat, line * 0.6);
        }
        // The waist ties.
        QPainterPath band;
        band.addRoundedRect(QRectF(at({-11.5, -46}), at({11.5, -41.5})), u(1), u(1));
        outlined(p, band, mix(c.legs, Qt::white, 0.1), line);
    }

    void legs()
    {
        // Sports legs are bare and slimmer; school legs are trousers in the outfit's colour.
        const qreal width = f.outfit == Outfit::sports ? 7 : 8.5;
        const QColor leg = f.outfit == Outfit::sports ? colour::skin : c.legs;
        for (const auto& [hip, knee, foot] :
             {std::tuple{pose.hip_left, pose.knee_left, pose.foot_left},
              std::tuple{pose.hip_right, pose.knee_right, pose.foot_right}}) {
            chain(hip, knee, foot, width, leg);
            // Each foot points outward from the body's centre line.
            const qreal toe = foot.x() < 0 ? -1.5 : 1.5;
            blob(p, at(foot + QPointF(toe, -1.5)), u(5), u(2.8), c.feet, line);
        }
        // The shorts are drawn after the legs, so they hide the tops of the leg strokes.
        if (f.outfit == Outfit::sports) {
            QPainterPath shorts;
            shorts.moveTo(at({-10.5, -44}));
            shorts.lineTo(at({10.5, -44}));
            shorts.lineTo(at(pose.hip_right + QPointF(6.5, 6)));
            shorts.lineTo(at(pose.hip_right + QPointF(-3.5, 7)));
            shorts.lineTo(at({0, -35}));
            shorts.lineTo(at(pose.hip_left + QPointF(3.5, 7)));
            shorts.lineTo(at(pose.hip_left + QPointF(-6.5, 6)));
            shorts.closeSubpath();
            outlined(p, shorts, c.legs, line);
        }
    }

    // The shoulders are rounded by curves and the body runs straight down to the waist at −42.
    void torso()
    {
        const QPointF sl = pose.shoulder_left, sr = pose.shoulder_right;
        QPainterPath body;
        body.moveTo(at(sl + QPointF(-1, 2)));
        body.quadTo(at(sl + QPointF(0, -2.5)), at(sl + QPointF(5, -3)));
        body.lineTo(at(sr + QPointF(-5, -3)));
        body.quadTo(at(sr + QPointF(0, -2.5)), at(sr + QPointF(1, 2)));
        body.lineTo(at({10, -42}));
        body.lineTo(at({-10, -42}));
        body.closeSubpath();
        outlined(p, body, c.top, line);
        // A fold of shade down one side gives the cloth some body.
        QPainterPath shade;
        shade.moveTo(at(sr + QPointF(-2, 1)));
        shade.quadTo(at({8, -56}), at({9, -43}));
        shade.lineTo(at({5, -43}));
        shade.quadTo(at({6, -56}), at(sr + QPointF(-4, 0)));
        shade.closeSubpath();
        flat(p, shade, c.top_shade);

        // The neck opening is 3 units above the mean shoulder height. For example, shoulders at
        // −68 and −64 give −69.
        const qreal neck_y = (sl.y() + sr.y()) / 2 - 3;
        if (f.outfit == Outfit::archer) {
            // Crossed lapels, left over right.
            QPainterPath lapel;
            lapel.moveTo(at({-4, neck_y}));
            lapel.lineTo(at({3.5, -50}));
            lapel.moveTo(at({4, neck_y}));
            lapel.lineTo(at({0.5, -59}));
            stroke(p, lapel, colour::ink, line * 0.8);
        } else if (f.outfit == Outfit::school) {
            QPainterPath shirt;
            shirt.moveTo(at({-4.5, neck_y}));
            shirt.lineTo(at({4.5, neck_y}));
            shirt.lineTo(at({0, -54}));
            shirt.closeSubpath();
            outlined(p, shirt, colour::cream, line * 0.8);
            QPainterPath tie;
            tie.moveTo(at({-1.3, neck_y + 1}));
            tie.lineTo(at({1.3, neck_y + 1}));
            tie.lineTo(at({0.8, -56}));
            tie.lineTo(at({0, -54.5}));
            tie.lineTo(at({-0.8, -56}));
            tie.closeSubpath();
            flat(p, tie, colour::red);
        } else {
            QPainterPath collar;
            collar.moveTo(at({-4.5, neck_y}));
            collar.quadTo(at({0, neck_y + 4.5}), at({4.5, neck_y}));
            stroke(p, collar, colour::ink, line * 0.8);
            QPainterPath stripe;
            stripe.moveTo(at({-10, -47}));
            stripe.lineTo(at({10, -47}));
            stroke(p, stripe, QColor(70, 84, 140), line * 0.9);
        }
        // The neck is drawn last and without an outline, so it covers the top of whichever collar
        // was drawn above.
        QPainterPath neck;
        neck.addRoundedRect(QRectF(at({-3, neck_y - 4.5}), at({3, neck_y + 0.8})), u(1.5), u(1.5));
        flat(p, neck, mix(colour::skin, colour::blush, 0.2));
    }

    // A bent limb as one stroke, so the joint shows no seam.
    void chain(QPointF a, QPointF b, QPointF c, qreal width, QColor fill)
    {
        QPainterPath path;
        path.moveTo(at(a));
        path.lineTo(at(b));
        path.lineTo(at(c));
        stroke(p, path, colour::ink, u(width) + 2 * line);
        stroke(p, path, fill, u(width));
    }

    void arm(QPointF shoulder, QPointF elbow, QPointF hand)
    {
        // The wrist sits 86 % of the way from elbow to hand, so the sleeve ends under the hand
        // blob drawn later.
        const QPointF wrist = elbow + (hand - elbow) * 0.86;
        if (c.short_sleeves) {
            chain(shoulder, elbow, wrist, 6, colour::skin);
            const QPointF cuff = shoulder + (elbow - shoulder) * 0.55;
            // The sleeve cap covers only the first 55 % of the upper arm and is wider than the
            // arm, so skin shows below it.
            limb(p, at(shoulder), at(cuff), u(8), c.sleeve, line);
        } else {
            chain(shoulder, elbow, wrist, 7, c.sleeve);
        }
    }

    void hand(QPointF centre)
    {
        // Open hands are drawn a little wider.
        blob(p, at(centre), u(pose.open_hands ? 4.2 : 3.6), u(pose.open_hands ? 3.6 : 3.6),
             colour::skin, line);
        if (pose.open_hands) {
            // Spread fingers: a few short strokes fanning out.
            for (const qreal angle : {-0.55, -0.18, 0.18, 0.55}) {
                // The fingers fan out on the side of the body the hand is on.
                const qreal dir = centre.x() < 0 ? -1 : 1;
                const QPointF tip = centre + QPointF(dir * 5 * std::cos(angle), 5 * std::sin(angle));
                limb(p, at(centre), at(tip), u(1.8), colour::skin, line * 0.8);
            }
            // An unoutlined blob over the finger roots merges them into the palm.
            blob(p, at(centre), u(3.6), u(3.3), colour::skin, 0);
        }
    }

    void head()
    {
        const QPointF h = pose.head;
        blob(p, at(h), u(12.6), u(12.2), colour::skin, line);
        face(h);
        // The fringe: a cap of hair with a few points falling over the forehead.
        const qreal shift = pose.look * 2.5;
        QPainterPath fringe;
        fringe.moveTo(at(h + QPointF(-13.6, 3)));
        fringe.cubicTo(at(h + QPointF(-15, -12)), at(h + QPointF(-6, -16.5)), at(h + QPointF(1, -15.5)));
        fringe.cubicTo(at(h + QPointF(9, -15.5)), at(h + QPointF(15, -10)), at(h + QPointF(13.6, 3)));
        fringe.lineTo(at(h + QPointF(11.5, -3.5)));
        fringe.lineTo(at(h + QPointF(7.5 + shift, -2.5)));
        fringe.lineTo(at(h + QPointF(5.5 + shift, -6.5)));
        fringe.lineTo(at(h + QPointF(1.5 + shift, -3)));
        fringe.lineTo(at(h + QPointF(-1 + shift, -7)));
        fringe.lineTo(at(h + QPointF(-4.5 + shift, -2.8)));
        fringe.lineTo(at(h + QPointF(-7 + shift, -6.5)));
        fringe.lineTo(at(h + QPointF(-10.5 + shift, -2.5)));
        fringe.lineTo(at(h + QPointF(-11.8, -3.5)));
        fringe.closeSubpath();
        outlined(p, fringe, colour::hair, line);
        QPainterPath shine;
        shine.moveTo(at(h + QPointF(-7, -11)));
        shine.quadTo(at(h + QPointF(-2, -13.5)), at(h + QPointF(3, -12.5)));
        stroke(p, shine, mix(colour::hair, Qt::white, 0.3), line * 0.9);
    }

    void face(QPointF h)
    {
        // A look of 1 moves the eyes and mouth 3.2 units and the cheeks 2.56 units, which gives a
        // slight turn of the head.
        const qreal look = pose.look * 3.2;
        const qreal eye_dx = 4.8;
        if (pose.face == Face::strain) {
            // Screwed-up eyes and gritted teeth.
            for (const qreal side : {-1.0, 1.0}) {
                QPainterPath eye;
                const QPointF e = h + QPointF(look + side * eye_dx, 2);
                // Chevrons with their tips pointing away from the nose.
                eye.moveTo(at(e + QPointF(-side * 2.2, -1.8)));
                eye.lineTo(at(e + QPointF(side * 1.6, 0)));
                eye.lineTo(at(e + QPointF(-side * 2.2, 1.8)));
                stroke(p, eye, colour::ink, line * 0.9);
            }
            QPainterPath teeth;
            teeth.addRoundedRect(QRectF(at(h + QPointF(look - 3, 6)), at(h + QPointF(look + 3, 9))),
                                 u(1), u(1));
            outlined(p, teeth, Qt::white, line * 0.7);
        } else {
            for (const qreal side : {-1.0, 1.0}) {
                const QPointF e = h + QPointF(look + side * eye_dx, 2.2);
                QPainterPath eye;
                eye.addEllipse(at(e), u(1.6), u(2.3));
                flat(p, eye, colour::ink);
                QPainterPath sparkle;
                sparkle.addEllipse(at(e + QPointF(0.5, -0.9)), u(0.6), u(0.6));
                flat(p, sparkle, Qt::white);
                if (pose.face == Face::focus) {
                    QPainterPath brow;
                    // The inner end of the brow is lower, which gives a frown of concentration.
                    brow.moveTo(at(e + QPointF(-side * 2.2, -3.6)));
                    brow.lineTo(at(e + QPointF(side * 1.8, -4.6)));
                    stroke(p, brow, colour::ink, line * 0.7);
                }
            }
            QPainterPath mouth;
            const QPointF m = h + QPointF(look, 7.2);
            // A focused face has a flat mouth; any other face, besides strain, has a smile.
            if (pose.face == Face::focus) {
                mouth.moveTo(at(m + QPointF(-1.6, 0.3)));
                mouth.lineTo(at(m + QPointF(1.6, 0.3)));
            } else {
                mouth.moveTo(at(m + QPointF(-2, -0.3)));
                mouth.quadTo(at(m + QPointF(0, 2.2)), at(m + QPointF(2, -0.3)));
            }
            stroke(p, mouth, colour::ink, line * 0.7);
        }
        for (const qreal side : {-1.0, 1.0}) {
            QPainterPath cheek;
            cheek.addEllipse(at(h + QPointF(look * 0.8 + side * 8, 6)), u(2.4), u(1.4));
            flat(p, cheek, with_alpha(colour::blush, 0.6));
        }
    }

    void draw_profile()
    {
        // The far-side limbs are darkened by 25 % ink, so they read as behind the body.
        const QColor back_leg = mix(c.legs, colour::ink, 0.25);
        const QColor back_sleeve = mix(c.sleeve, colour::ink, 0.25);
        // Far arm and leg first, a shade darker, then the body, then the near ones.
        chain(pose.shoulder_left, pose.elbow_left, pose.hand_left, 6.6, back_sleeve);
        blob(p, at(pose.hand_left), u(3.4), u(3.4), mix(colour::skin, colour::ink, 0.1), line);
        leg_profile(pose.hip_left, pose.knee_left, pose.foot_left, back_leg);
        leg_profile(pose.hip_right, pose.knee_right, pose.foot_right, c.legs);
        QPainterPath body;
        body.addRoundedRect(QRectF(at({-7, -70}), at({7.5, -38})), u(5), u(5));
        outlined(p, body, c.top, line);
        chain(pose.shoulder_right, pose.elbow_right, pose.hand_right, 6.6, c.sleeve);
        blob(p, at(pose.hand_right), u(3.4), u(3.4), colour::skin, line);

        const QPointF h = pose.head;
        QPainterPath back;
        // The head faces toward positive x: the hair is set back, the face forward, and the single
        // eye sits at +7.5.
        back.addEllipse(at(h + QPointF(-1.5, 1)), u(14), u(13.8));
        outlined(p, back, colour::hair, line);
        blob(p, at(h + QPointF(1.5, 0)), u(11.8), u(12.2), colour::skin, line);
        QPainterPath cap;
        cap.moveTo(at(h + QPointF(-14.5, 4)));
        cap.cubicTo(at(h + QPointF(-15, -12)), at(h + QPointF(-4, -16.5)), at(h + QPointF(4, -15)));
        cap.cubicTo(at(h + QPointF(11, -13)), at(h + QPointF(14.5, -6)), at(h + QPointF(13.5, -3)));
        cap.lineTo(at(h + QPointF(9, -4.5)));
        cap.lineTo(at(h + QPointF(6, -1.5)));
        cap.lineTo(at(h + QPointF(2, -5)));
        cap.lineTo(at(h + QPointF(-2, 5)));
        cap.lineTo(at(h + QPointF(-7, 9)));
        cap.closeSubpath();
        outlined(p, cap, colour::hair, line);
        QPainterPath eye;
        eye.addEllipse(at(h + QPointF(7.5, 2)), u(1.5), u(2.2));
        flat(p, eye, colour::ink);
        QPainterPath cheek;
        cheek.addEllipse(at(h + QPointF(6, 6.5)), u(2.2), u(1.3));
        flat(p, cheek, with_alpha(colour::blush, 0.6));
    }

    void leg_profile(QPointF hip, QPointF knee, QPointF foot, QColor colour)
    {
        chain(hip, knee, foot, 7.8, colour);
        // The foot is pushed toward positive x, the way the profile faces.
        blob(p, at(foot + QPointF(2.2, -1.6)), u(5), u(2.7), c.feet, line);
    }

    QPainter& p;
    const Figure& f;
    const Pose& pose;
    Clothes c;
    qreal line;
};

}  // namespace

qreal Figure::line() const
{
    // The line width grows with the figure's height, clamped between 1.1 and `line_width`. For
    // example, a height of 170 gives 2.125 when `line_width` allows it.
    return std::clamp(height / 80.0, 1.1, line_width);
}

void draw_figure(QPainter& painter, const Figure& figure, const Pose& pose)
{
    // `save` and `restore` keep the figure's pens and brushes from changing the caller's painter.
    painter.save();
    Painter(painter, figure, pose).draw();
    painter.restore();
}

// The hands rest at the waistline (±11.5, −44.5) with the elbows out at ±22. Every field not set
// here keeps its default.
Pose hands_on_hips()
{
    Pose pose;
    pose.elbow_left = {-22, -55};
    pose.elbow_right = {22, -55};
    pose.hand_left = {-11.5, -44.5};
    pose.hand_right = {11.5, -44.5};
    pose.foot_left = {-9, 0};
    pose.foot_right = {9, 0};
    pose.face = Face::focus;
    return pose;
}

Pose hands_to_head()
{
    // Built on hands on hips, so the feet and the focused face stay the same.
    Pose pose = hands_on_hips();
    pose.elbow_left = {-26, -86};
    pose.elbow_right = {26, -86};
    pose.hand_left = {-7, -101};
    pose.hand_right = {7, -101};
    return pose;
}

Pose rubber_bow_drawn()
{
    Pose pose = hands_on_hips();
    // The gaze turns toward the grip. In the rubber bow scene `hand_right` holds the grip and
    // `hand_left` pinches the band.
    pose.look = 0.9;
    // The grip hand far out on the picture's right; the drawing hand back by the cheek.
    pose.elbow_right = {26, -70};
    pose.hand_right = {41, -71};
    pose.elbow_left = {-31, -71};
    pose.hand_left = {-12, -76};
    return pose;
}

Pose rubber_bow_released()
{
    Pose pose = rubber_bow_drawn();
    pose.elbow_left = {-26, -70};
    // On release the drawing hand swings out to −41, mirroring the grip hand at +41, and both
    // hands open.
    pose.hand_left = {-41, -72};
    pose.open_hands = true;
    return pose;
}

Pose hanging()
{
    // The shoulders are raised and the hands sit above the head at −100, as when gripping a bar.
    Pose pose;
    pose.face = Face::focus;
    pose.shoulder_left = {-11, -70};
    pose.shoulder_right = {11, -70};
    pose.elbow_left = {-14.5, -84};
    pose.elbow_right = {14.5, -84};
    pose.hand_left = {-15.5, -100};
    pose.hand_right = {15.5, -100};
    // Knees bent a little, feet together: hanging, not standing.
    pose.knee_left = {-5, -19};
    pose.knee_right = {5, -19};
    pose.foot_left = {-5.5, -2};
    pose.foot_right = {5.5, -2};
    return pose;
}

Pose pulled_up()
{
    Pose pose = hanging();
    pose.face = Face::strain;
    // The elbows drop below the hands and the legs curl unevenly, as the body is lifted.
    pose.elbow_left = {-24, -50};
    pose.elbow_right = {24, -50};
    pose.hand_left = {-17, -68};
    pose.hand_right = {17, -68};
    pose.knee_left = {-4, -22};
    pose.knee_right = {6, -17};
    pose.foot_left = {-3, -5};
    pose.foot_right = {2, -1};
    return pose;
}

Pose walking(qreal phase)
{
    Pose pose;
    pose.profile = true;
    // `phase` counts whole steps. At 0 and 0.5 the legs pass each other; at 0.25 the stride is at
    // its widest, with the left foot at 11 and the right at −13. Each arm swings opposite to the
    // leg on its side.
    const qreal swing = std::sin(phase * 2 * 3.14159265358979);
    pose.head = {2, -86};
    // In profile both shoulders share one point, and so do both hips.
    pose.shoulder_left = pose.shoulder_right = {0, -66};
    pose.elbow_left = {-5 * swing, -53};
    pose.hand_left = {-8 * swing, -41};
    pose.elbow_right = {5 * swing, -53};
    pose.hand_right = {8 * swing, -41};
    pose.hip_left = pose.hip_right = {0, -40};
    pose.knee_left = {8 * swing, -21};
    pose.foot_left = {12 * swing - 1, -1};
    pose.knee_right = {-8 * swing + 2, -21};
    pose.foot_right = {-12 * swing - 1, -1};
    return pose;
}

Pose standing_with_bow()
{
    // The arms hang low at the sides, with the right hand a little out and raised, and the default
    // face.
    Pose pose;
    pose.elbow_left = {-15, -53};
    pose.hand_left = {-17, -40};
    pose.elbow_right = {16, -54};
    pose.hand_right = {19, -44};
    pose.foot_left = {-6, 0};
    pose.foot_right = {6, 0};
    return pose;
}

}  // namespace art
