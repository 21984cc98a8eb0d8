// The store as the rules get it: the turn's save before and after the game's end.
#include "savedata/guarded_store.h"
#include "savedata/history.h"
#include "savedata/save_data.h"

#include <gtest/gtest.h>

TEST(GuardedStore, NothingLandsAfterTheGameEnds)
{
    // Each case gives whether the store refuses, whether the game has already ended, whether the
    // save lands, the error expected and the number of done callbacks.
    const struct {
        const char* what;
        bool store_fails;
        bool ended;
        bool lands;
        std::optional<StoreError::Kind> error;
        int done;  // on_save_done calls
    } cases[] = {
        {"a save during the game", false, false, true, std::nullopt, 1},
        {"a save the store refuses", true, false, false, StoreError::Kind::disk_full, 1},
        {"a save after the end", false, true, false, std::nullopt, 0},
        {"a refused save after the end", true, true, false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        // The store refuses every save with disk full.
        if (c.store_fails)
            store.fail_with = StoreError{StoreError::Kind::disk_full, "no space", false};
        GuardedStore guarded(store);
        int done = 0;
        // The callback must run only after the guard has left its saving state.
        guarded.on_save_done = [&] {
            EXPECT_FALSE(guarded.saving()) << c.what;
            ++done;
        };
        // Ended before the save, so the guard must drop the save.
        if (c.ended)
            guarded.end_game();

        MainState state;
        state.myname = "山田";
        const HistoryRow row = history_row(state, {TurnKind::practice, "サボリ", {}, {}});
        // After the end, save_record reports no error even from a store that would refuse, and the
        // done callback is not called.
        const auto error = save_record(state, true, guarded, &row);

        ASSERT_EQ(error.has_value(), c.error.has_value()) << c.what;
        if (error) {
            EXPECT_EQ(error->kind, *c.error) << c.what;
        }
        // A landed save writes both the record and exactly one history row; a dropped or refused
        // save writes neither.
        EXPECT_EQ(!store.log.empty(), c.lands) << c.what;
        EXPECT_EQ(store.history_rows().size(), c.lands ? 1u : 0u) << c.what;
        EXPECT_EQ(done, c.done) << c.what;
        // What was saved before the end still reads back through it.
        EXPECT_EQ(load_record(guarded).myname, c.lands ? "山田" : "ごんべい") << c.what;
    }
}
