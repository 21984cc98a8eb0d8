// The two record windows: the current player's growth, and every game the club has seen.
#pragma once

#include "screens/records/records_request.h"

#include <QWidget>

#include <functional>
#include <vector>

#include "savedata/growth_series.h"

class GrowthChart;
class QLabel;
class QPushButton;
class QTableWidget;

// What both windows share: a title in the brush face, the chart and "画像として保存", and
// their texts in the language shown, set again whenever it changes.
class RecordsWindowBase : public QWidget {
    Q_OBJECT
public:
    // Asks where the picture goes, given a suggested file; an empty answer saves nothing.
    // A file dialog unless replaced (tests answer it themselves).
    std::function<QString(const QString& suggested)> ask_path;

    GrowthChart* chart() const { return m_chart; }
    // Saves the shown chart as a PNG at `path`; false (and a notice) when it cannot be written.
    bool save_picture(const QString& path);
    // The file offered in the dialog: the pictures folder, the window's and player's names.
    QString suggested_path() const;

protected:
    // `title` is the window's name, marked for the translators.
    RecordsWindowBase(const RecordsRequest& request, const char* title);
    void add_chart_row();
    void set_heading(const QString& name);
    void ask_and_save();
    void changeEvent(QEvent* event) override;
    virtual void retranslate();

    // Opens at `size` times the game's zoom, within the screen.
    void open_at(QSize size);

    QFont m_text_font;
    double m_zoom = 1.0;
    std::function<QFont()> m_title_font;
    const char* m_title;
    QString m_player;
    QLabel* m_heading = nullptr;
    QLabel* m_none = nullptr;  // "まだ記録がありません。", when there are none
    GrowthChart* m_chart = nullptr;
    QPushButton* m_save = nullptr;
};

class GrowthWindow final : public RecordsWindowBase {
    Q_OBJECT
public:
    explicit GrowthWindow(const RecordsRequest& request);

protected:
    void retranslate() override;
};

class PastPlayersWindow final : public RecordsWindowBase {
    Q_OBJECT
public:
    explicit PastPlayersWindow(const RecordsRequest& request);

    QTableWidget* table() const { return m_table; }
    // The games listed so far, in the table's order, newest first.
    const std::vector<PastPlayer>& players() const { return m_players; }

protected:
    void retranslate() override;

private:
    void list_more();
    void fill_row(int row);
    void show_game(int row);

    std::function<std::vector<GameSummary>(std::optional<std::int64_t>, std::size_t)> m_games;
    std::function<std::vector<HistoryRow>(std::int64_t game)> m_game_rows;
    std::vector<PastPlayer> m_players;
    bool m_all_listed = false;
    QTableWidget* m_table = nullptr;
};
