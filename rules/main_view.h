// The main window as the rules see it: the scene, the sight strip, the menus, notices.
#pragma once

#include "record/message.h"

#include <cstdint>
#include <string>
#include <string_view>

// A modal message. An empty title means the application title, "Zanmato".
struct Notice {
    enum class Style { plain, error };

    Notice(std::string text = {}, std::string title = {}, Style style = Style::plain, Message message = {})
        : text(std::move(text))
        , title(std::move(title))
        , style(style)
        , message(std::move(message))
    {
    }

    std::string text;
    std::string title;
    Style style = Style::plain;
    // The sentence the text was made from, with the words put into it, for a window that
    // shows it in another language; empty when the text is a sentence of its own.
    Message message;

    // The same notice is the same text under the same title and style.
    friend bool operator==(const Notice& a, const Notice& b)
    {
        return a.text == b.text && a.title == b.title && a.style == b.style;
    }
};

// A notice of a sentence with words put into it.
inline Notice notice_of(const Message& message, std::string title = {}, Notice::Style style = Notice::Style::plain)
{
    return Notice(message.text(), std::move(title), style, message);
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb red{255, 0, 0};

enum class SceneCursor { normal, crosshair };

// The MainState fields the window shows, each in its own control.
enum class Shown {
    kinnryoku, kata, un, tukare,
    tekityuu, tekityuuritu,
    tuki, hiduke, gakunenn,
    imadannkyuu, syougou,
};

class MainView {
public:
    virtual ~MainView() = default;

    /// The scene shows a picture by set name and frame; drawings on the old one are gone.
    virtual void show_scene(std::string_view set, int frame = 0) = 0;
    /// Colour of the scene image at (x, y), drawings included. Outside the image: neither
    /// black nor white.
    virtual Rgb scene_pixel(int x, int y) = 0;
    /// A one-pixel line on the scene image; it stays until the next show_scene.
    virtual void scene_line(int x1, int y1, int x2, int y2, Rgb colour) = 0;
    virtual void scene_cursor(SceneCursor kind) = 0;
    /// Position of the sight strip inside the scene, in scene pixels.
    virtual void sight_left(int x) = 0;
    virtual void sight_top(int y) = 0;

    virtual std::string practice_text() = 0;
    virtual std::string intensity_text() = 0;
    virtual void add_practice(const std::string& text) = 0;
    /// Period of the animation timer; 0 stops it.
    virtual void animation_interval(int ms) = 0;

    /// Writes a shown field's new text to its control.
    virtual void show(Shown field, const std::string& text) = 0;
    /// Whether "BGM鳴らす" is checked; a save stores it.
    virtual bool music_checked() = 0;

    /// Shows a modal notice and returns when the player has dismissed it.
    virtual void notify(const Notice& notice) = 0;
    /// Ends the whole program. The calling rule stops right after it.
    virtual void end_program() = 0;
};

// Setters for the shown fields: the state and its control change in the same step,
// so a notice always stands over the values as they are at that point.
struct MainState;
void set_kinnryoku(MainState& s, MainView& v, double value);
void set_kata(MainState& s, MainView& v, double value);
void set_un(MainState& s, MainView& v, double value);
void set_tukare(MainState& s, MainView& v, double value);
void show_calendar(const MainState& s, MainView& v);
void show_hits(const MainState& s, MainView& v);
void show_rank(const MainState& s, MainView& v);
