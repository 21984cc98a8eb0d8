// What the game hands the record windows' library when one of them is opened.
#pragma once

#include "savedata/history.h"

#include <QFont>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

enum class RecordsWindow { growth, past_players };

// Games 先輩たちの記録 asks for at a time: a few screens of its table.
inline constexpr std::size_t kPastPlayersPage = 100;

struct RecordsRequest {
    RecordsWindow which = RecordsWindow::growth;
    History history;  // 成長の記録: the current game and its rows
    // 先輩たちの記録: a page of its list, at most `most` games older than `older_than` (from
    // the newest without one), newest first; fewer only when no more are left. Asked for
    // again as the list is scrolled down.
    std::function<std::vector<GameSummary>(std::optional<std::int64_t> older_than, std::size_t most)> games;
    // 先輩たちの記録: the rows of the game chosen in the list, read when it is chosen.
    std::function<std::vector<HistoryRow>(std::int64_t game)> game_rows;
    QString player_name;  // the current player's, for a game with no rows yet
    QFont title_font;     // the brush face
    QFont text_font;      // the gothic face
    // The brush face for the language shown now (English writes its Latin letters in a brush
    // script of its own): asked again when the language changes. Unset: title_font stays.
    std::function<QFont()> title_font_now;
    // The game's zoom: the windows open that much larger (as far as the screen allows).
    double zoom = 1.0;
    QWidget* parent = nullptr;
};

// The one symbol the library exports. Returns a new top-level window, not yet shown, owned
// by the request's parent.
using OpenRecordsFunction = QWidget* (*)(const RecordsRequest& request);
inline constexpr const char* kOpenRecordsSymbol = "zanmato_open_records";
