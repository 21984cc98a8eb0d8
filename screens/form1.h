// The main window: top line, scene, ability panel, practice controls, menus and music.
#pragma once

#include "playback/media_channel.h"
#include "playback/music.h"
#include "record/club_record.h"
#include "rules/main_view.h"
#include "rules/random_source.h"
#include "savedata/guarded_store.h"
#include "savedata/settings_store.h"
#include "screens/records/records_request.h"
#include "screens/zoom.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AimKeys;
class Backdrop;
class CaptionFrame;
class FocusMarkedCombo;
class QAction;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class SceneCanvas;
class SightStrip;
class ViewActions;

class Form1 : public QMainWindow, public MainView {
    Q_OBJECT
public:
    // Opens the game for a record from the title window. The random source, the store,
    // the music channel and the zoom must outlive the window.
    Form1(const ClubRecord& record, RandomSource& random, SettingsStore& store, MediaChannel& music,
          Zoom& zoom = Zoom::fixed(), QWidget* parent = nullptr);
    ~Form1() override;

    // MainView's show() writes a value; the window's own show() stays reachable.
    using QMainWindow::show;

    // MainView
    void show_scene(std::string_view set, int frame = 0) override;
    Rgb scene_pixel(int x, int y) override;
    void scene_line(int x1, int y1, int x2, int y2, Rgb colour) override;
    void scene_cursor(SceneCursor kind) override;
    void sight_left(int x) override;
    void sight_top(int y) override;
    std::string practice_text() override;
    std::string intensity_text() override;
    void add_practice(const std::string& text) override;
    void animation_interval(int ms) override;
    void show(Shown field, const std::string& text) override;
    bool music_checked() override;
    void notify(const Notice& notice) override;
    void end_program() override;

    const MainState& state() const { return m_state; }
    QImage scene_image() const;
    bool has_ended() const { return m_ended; }
    // A save is under way (it may be waiting for another program to let go of the store).
    bool saving() const { return m_store.saving(); }
    // Writes settings of the player's own (the zoom, say) as a save of the game does, so that
    // no turn can start while they wait for the store; nothing once the game has ended.
    std::optional<StoreError> save_settings(const std::vector<SettingsStore::Entry>& entries);
    // The factor the game is shown at, and the game's area in the client (the rest is the
    // letterbox of full screen).
    double factor() const { return m_layout.factor(); }
    QRect game_area() const;
    // The same in the screen's pixels (device pixels), for the benchmark that aims at it.
    QRect game_area_on_screen() const;
    // 設定 → "オープニングを飛ばす", and 設定 → "Language / 言語" → "日本語" or "English":
    // whoever keeps the choice hears of changes. The language entries follow the language shown.
    QAction* skip_opening_action() const { return m_skip_opening; }
    QAction* language_action(bool english) const { return english ? m_english : m_japanese; }
    // Where the sight strip stands, in scene pixels.
    QPoint sight_position() const { return m_sight_at; }

    // When set, notices go here instead of a message box (tests answer them this way).
    std::function<void(const Notice&)> notice_hook;
    // When set, called instead of quitting the application's event loop.
    std::function<void()> end_hook;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class MusicItem;

    // The controls, built from the layout as drawn up (form1_layout.cpp)...
    void build_menus();
    void build_top_line(QWidget* client);
    void build_scene(QWidget* client);
    void build_panel(QWidget* client);
    void build_controls(QWidget* client);
    // ...their texts in the language shown, set again whenever it changes...
    void retranslate();
    // ...the top line's and the panel's controls where the language shown wants them...
    void place_for_language();
    // ...each shown value as the language shown writes it...
    void show_value(Shown field);
    QString calendar_line() const;
    // ...and every control wired to its rule (form1.cpp).
    void wire();
    void open_with(const ClubRecord& record);
    void follow_zoom();
    // In full screen the game lays itself out in what the window's inside has become.
    void follow_client();
    void lay_out(double factor);
    // The factor at which the game with its menu bar fills a window of `size`.
    double full_screen_factor(QSize size) const;
    // The menu bar's height at a factor, worked out from its height now.
    int menu_bar_height(double factor) const;
    bool step_fits(int percent) const;
    void place_sight();
    // The pointer at a scene pixel, as the mouse moved there would be.
    void point_at(QPoint scene);
    void set_menu_factor(double factor);
    void show_caption(const std::string& stored_name);
    // Runs a rule unless the program has ended or a save waits, then lets the sight catch
    // up with the aim.
    void run(const std::function<void()>& rule);
    // A save waits for another program's lock: shows it, lets a moment pass; false once
    // the window has closed.
    bool wait_for_save();
    void save_done();
    // True when a music event came while a save waits; it is delivered again later.
    bool music_waits_for_save(const std::function<void()>& event);
    void open_site();
    void open_records(RecordsWindow which);

    MainState m_state;
    RandomSource& m_random;
    MediaChannel& m_music;
    GuardedStore m_store;
    std::unique_ptr<MusicItem> m_music_item;
    bool m_ended = false;
    bool m_saving_shown = false;  // a save has waited long enough to show it
    QLabel* m_saving_label = nullptr;
    int m_unplayable_tracks = 0;  // background tracks that failed in a row

    Zoom& m_zoom;
    Backdrop* m_client = nullptr;
    ZoomLayout m_layout{nullptr};
    ViewActions* m_view = nullptr;
    QFont m_menu_font;  // the menus' font as drawn up

    QMenu* m_file = nullptr;
    QMenu* m_settei = nullptr;
    QMenu* m_languages = nullptr;
    QMenu* m_hyouji = nullptr;
    QMenu* m_kiroku = nullptr;
    QAction* m_syuuryou = nullptr;
    QAction* m_bgm = nullptr;
    QAction* m_skip_opening = nullptr;
    QAction* m_japanese = nullptr;
    QAction* m_english = nullptr;
    QAction* m_growth = nullptr;
    QAction* m_seniors = nullptr;
    QAction* m_gohp = nullptr;
    std::map<Shown, QWidget*> m_shown;
    std::map<Shown, std::string> m_values;  // each shown value as the rules gave it
    // The top line's words: 月, 週目, 年生 (the rank's unit is a shown value).
    std::vector<QLabel*> m_words;
    std::vector<QLabel*> m_captions;  // the panel's, Label5(0) to Label5(5)
    QLabel* m_label6 = nullptr;
    CaptionFrame* m_panel = nullptr;
    SceneCanvas* m_scene = nullptr;
    SightStrip* m_sight = nullptr;
    QPoint m_sight_at;  // the strip's place in scene pixels
    // Picture1's inside in Picture1Border, and the strip's size, in scene pixels.
    const QRect m_scene_design{2, 2, 396, 196};
    const QSize m_sight_design{36, 428};
    AimKeys* m_aim = nullptr;
    // The scene pixel of the last mouse move the rules were told of, while the mouse is over
    // the scene or the strip.
    std::optional<QPoint> m_pointer;
    FocusMarkedCombo* m_practices = nullptr;
    QComboBox* m_intensity = nullptr;
    QPushButton* m_train = nullptr;
    QTimer* m_animation = nullptr;
    QPointer<QWidget> m_about;
    std::map<RecordsWindow, QPointer<QWidget>> m_records;
};
