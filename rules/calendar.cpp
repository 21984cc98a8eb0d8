// One week on, and graduation at the end of the third year.
#include "rules/calendar.h"

#include "record/club_record.h"
#include "rules/main_view.h"
#include "rules/turn_save.h"

bool advance_week(MainState& state, MainView& view, SettingsStore& store)
{
    bool graduated = false;
    state.hiduke = static_cast<std::int16_t>(state.hiduke + 1);
    // Weeks run 1 to 5: the sixth wraps to week 1 of the next month.
    if (state.hiduke == 6) {
        state.hiduke = 1;
        state.tuki = static_cast<std::int16_t>(state.tuki + 1);
        // The school year turns over when the month reaches 4; passing into the fourth year is
        // graduation.
        if (state.tuki == 4) {
            state.gakunenn = static_cast<std::int16_t>(state.gakunenn + 1);
            graduated = state.gakunenn == 4;
        }
    }
    show_calendar(state, view);
    if (graduated) {
        // The history is written before the notice and end_program; once true is returned the
        // caller saves nothing.
        record_graduation(state, store);
        view.notify({ZANMATO_TEXT("game", "卒業です。\nここまでプレイしてくれてありがとう。"), "", Notice::Style::plain});
        view.end_program();
    }
    return graduated;
}

void advance_month_only(MainState& state)
{
    state.tuki = static_cast<std::int16_t>(state.tuki + 1);
}

void wrap_month(MainState& state)
{
    // Only 13 wraps; advance_week can leave 13 after December's last week, and advance_month_only
    // can too.
    if (state.tuki == 13)
        state.tuki = 1;
}
