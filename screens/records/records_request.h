// What the game hands the record windows' library when one of them is opened.
#pragma once

#include "savedata/history.h"

#include <QFont>
#include <QString>

class QWidget;

enum class RecordsWindow { growth, past_players };

struct RecordsRequest {
    RecordsWindow which = RecordsWindow::growth;
    History history;
    QString player_name;  // the current player's, for a game with no rows yet
    QFont title_font;     // the brush face
    QFont text_font;      // the gothic face
    QWidget* parent = nullptr;
};

// The one symbol the library exports. Returns a new top-level window, not yet shown, owned
// by the request's parent.
using OpenRecordsFunction = QWidget* (*)(const RecordsRequest& request);
inline constexpr const char* kOpenRecordsSymbol = "zanmato_open_records";
