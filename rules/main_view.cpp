// The shown-field setters: the state and its control in one step.
#include "rules/main_view.h"

#include "record/club_record.h"

// Each setter stores the value and writes its fmt_number text in one step, so the control never
// lags the state.
void set_kinnryoku(MainState& s, MainView& v, double value)
{
    s.kinnryoku = value;
    v.show(Shown::kinnryoku, fmt_number(value));
}

void set_kata(MainState& s, MainView& v, double value)
{
    s.kata = value;
    v.show(Shown::kata, fmt_number(value));
}

void set_un(MainState& s, MainView& v, double value)
{
    s.un = value;
    v.show(Shown::un, fmt_number(value));
}

void set_tukare(MainState& s, MainView& v, double value)
{
    s.tukare = value;
    v.show(Shown::tukare, fmt_number(value));
}

// fmt_number prints integral values without a decimal point, so month 4 shows as "4".
void show_calendar(const MainState& s, MainView& v)
{
    v.show(Shown::tuki, fmt_number(s.tuki));
    v.show(Shown::hiduke, fmt_number(s.hiduke));
    v.show(Shown::gakunenn, fmt_number(s.gakunenn));
}

void show_hits(const MainState& s, MainView& v)
{
    v.show(Shown::tekityuu, fmt_number(s.tekityuu));
    // hit_rate_text gives "0" while honnsuu is 0; 3 hits of 4 arrows show "75".
    v.show(Shown::tekityuuritu, hit_rate_text(s.tekityuu, s.honnsuu));
}

void show_rank(const MainState& s, MainView& v)
{
    v.show(Shown::imadannkyuu, fmt_number(s.imadannkyuu));
    // The title is text already and goes to its control without formatting.
    v.show(Shown::syougou, s.syougou);
}
