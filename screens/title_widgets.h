// The painted and clickable parts of the title window: its entries, the panel, the shape.
#pragma once

#include <QLabel>
#include <QWidget>

class ZoomLayout;

// One entry of the title menu. Its size is kept in points as the window sets it (21.75
// and 22 draw alike at 96 dpi, so the font alone cannot tell them apart), and its left
// edge in twips, so a slide lands exactly where the layout says.
class MenuLabel : public QLabel {
    Q_OBJECT
public:
    // Placed by the window's layout, which shows it at the window's zoom.
    MenuLabel(const QString& text, int left_twips, int top_twips, int width_twips,
              int height_twips, ZoomLayout& layout, QWidget* parent = nullptr);

    double points() const { return m_points; }
    void set_points(double points);

    int left_twips() const { return m_left; }
    int top_twips() const { return m_top; }
    void set_left_twips(int left);
    void set_top_twips(int top);
    void set_height_twips(int height);

    // Where the entry's text is drawn, inside the entry. In Japanese the brush's kana hang
    // from the top as a label's text does; in English the letters are set by their own
    // outline in the middle of the entry's height, and a swelling entry's letters are made
    // only as large as its height holds (the Latin face stands taller than its size says).
    struct TextPlace {
        QFont font;
        QPointF baseline;
        QRect area;
    };
    TextPlace text_place() const;

signals:
    void hovered();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // From the keyboard: the entry with the focus is marked and grows as one under the mouse
    // does; Enter or Space chooses it.
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    ZoomLayout& m_layout;
    double m_points = 0;
    int m_left, m_top, m_width, m_height;
};

// The switch between the game's two languages, written in both ("English / 日本語") so that
// a player who reads either finds it. A click, or Enter or Space with the focus on it (Tab
// reaches it), asks for the other language.
class LanguageSwitch : public QLabel {
    Q_OBJECT
public:
    explicit LanguageSwitch(QWidget* parent = nullptr);

signals:
    void switched();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The title panel: black, with the white rounded plate the game's name stands on. The plate
// is painted by the panel (it is no control of its own), where the window's layout puts it.
class TitlePanel : public QWidget {
public:
    explicit TitlePanel(QWidget* parent = nullptr);

    void set_plate(const QRect& plate);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_plate;
};
