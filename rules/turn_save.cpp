// The turn's save as the game runs it: the save, and the player told when it did not land.
#include "rules/turn_save.h"

#include "record/log.h"
#include "rules/main_view.h"
#include "savedata/save_data.h"

Message save_failed_message(const StoreError& error)
{
    // Every kind fills in a reason. A kind outside the switch would leave the reason empty, and
    // the rest of the sentence would still be shown.
    const char* why = "";
    switch (error.kind) {
    case StoreError::Kind::disk_full:
        why = ZANMATO_TEXT("game", "ディスクの空き容量が足りません。");
        break;
    case StoreError::Kind::read_only:
        why = ZANMATO_TEXT("game", "セーブデータの場所に書き込めません。");
        break;
    case StoreError::Kind::damaged:
        why = ZANMATO_TEXT("game", "セーブデータのファイルが壊れています。");
        break;
    case StoreError::Kind::in_use:
        why = ZANMATO_TEXT("game", "セーブデータがほかのプログラムに使われています。");
        break;
    case StoreError::Kind::path_too_long:
        why = ZANMATO_TEXT("game", "セーブデータの場所を示すパスが長すぎます。");
        break;
    case StoreError::Kind::unread:
        why = ZANMATO_TEXT("game", "セーブデータを読み込めなかったため、今回はセーブしません。");
        break;
    case StoreError::Kind::other:
        why = ZANMATO_TEXT("game", "セーブデータに書き込めませんでした。");
        break;
    }
    // The reason goes in at %1, inside the sentence that tells the player the previous save is
    // kept and play can go on.
    return {ZANMATO_TEXT("game", "セーブできませんでした。\n%1\n前回までのセーブデータはそのまま残っています。ゲームはこのまま続けられます。"),
            {why}};
}

std::string save_failed_text(const StoreError& error)
{
    return save_failed_message(error).text();
}

void save_turn(const MainState& state, MainView& view, SettingsStore& store, const TurnEvent& turn)
{
    const HistoryRow row = history_row(state, turn);
    // The music checkbox's state is saved together with the record and this turn's history row.
    if (const auto error = save_record(state, view.music_checked(), store, &row)) {
        // The detail is always logged. The player's notice is shown only when the error is not
        // marked as told.
        log_problem("store", "save failed: " + error->detail);
        if (!error->told)
            view.notify(notice_of(save_failed_message(*error), {}, Notice::Style::error));
    }
}

void record_graduation(const MainState& state, SettingsStore& store)
{
    // Only the history row is written, through store.write with the application key. The player
    // record is left as it was.
    const HistoryRow row = history_row(state, {TurnKind::graduation, "", {}, {}});
    if (const auto error = store.write(kApplication, {}, &row))
        log_problem("history", "the graduation was not recorded: " + error->detail);
}
