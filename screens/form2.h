// The title window: the intro movie, the sliding title panel and the menu of three entries.
#pragma once

#include "playback/media_channel.h"
#include "record/club_record.h"
#include "savedata/settings_store.h"
#include "screens/zoom.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MenuLabel;
class TitlePanel;
class ViewActions;

// The title window's two players. The window owns them, so they stop with it.
struct TitleMedia {
    std::unique_ptr<MediaChannel> movie;
    // The movie's picture, a child of the window: the window places it, and it covers
    // the window while the movie plays. Null where there is nothing to show (tests).
    QWidget* movie_picture = nullptr;
    std::unique_ptr<MediaChannel> music;
};

// Makes the players for a title window that is being built.
using TitleMediaMaker = std::function<TitleMedia(QWidget* window)>;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // The store is read only when the player continues; it and the zoom must outlive the
    // window.
    Form2(SettingsStore& store, const TitleMediaMaker& make_media, Zoom& zoom = Zoom::fixed(),
          QWidget* parent = nullptr);
    ~Form2() override;

    // Centres and shows the window, with the panel out of sight and the movie playing; or,
    // when the player skips the opening, with the panel and its menu in place at once.
    void open(bool skip_opening = false);

    // The record the window filled; it stays readable after the window has closed.
    const ClubRecord& record() const { return m_record; }
    bool kettei() const { return m_kettei; }
    int frame_top_twips() const { return m_frame_top; }
    bool sliding() const { return m_slide.isActive(); }
    // The factor the window is shown at, and the game's area in it (the rest is letterbox).
    double factor() const { return m_layout.factor(); }
    QRect game_area() const;

    // Asks for the player's name: the answer, or nullopt when the box is cancelled.
    // Tests replace it to answer without a dialog.
    std::function<std::optional<QString>()> name_box;
    // Milliseconds each frame of an exit effect stays on screen (tests set 0).
    int effect_frame_ms = 10;

    // One tick of the panel's slide-in; the slide timer calls it.
    void slide_tick();

signals:
    // A player was chosen: the window has stopped its media and closes right after;
    // the main window opens with the record.
    void chosen(const ClubRecord& record);
    // "おわり", or the window was asked to close: the program ends.
    void end_requested();
    // The language switch was used: the game goes over to the other language.
    void language_switched();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Esc, Enter and Space skip the movie as a click does; the arrow keys and Tab reach the
    // menu once it is shown.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build_panel();
    MenuLabel* build_entry(int top_twips);
    void place_frame();
    void follow_zoom();
    void lay_out(double factor);
    void follow_movie_top();
    void show_centred();
    // The texts in the language shown; again whenever it changes.
    void retranslate();
    void skip_movie();
    void hover(MenuLabel* over);
    void new_game();
    void continue_game();
    void exit_effect(MenuLabel& swelling, MenuLabel& first, MenuLabel& second);
    void hand_over();
    void stop_media();

    SettingsStore& m_store;
    Zoom& m_zoom;
    ZoomLayout m_layout{this};
    ViewActions* m_view = nullptr;
    TitleMedia m_media;
    ClubRecord m_record;
    bool m_kettei = false;
    bool m_handed_over = false;
    bool m_movie_on = false;  // the intro movie covers the window

    TitlePanel* m_frame = nullptr;
    int m_frame_top = 0;
    MenuLabel* m_label3 = nullptr;
    MenuLabel* m_label4 = nullptr;
    MenuLabel* m_label5 = nullptr;
    QTimer m_slide;
};
