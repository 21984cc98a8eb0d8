// The club calendar: weeks, months, school years and graduation.
#pragma once

struct MainState;
class MainView;
class SettingsStore;

// One week on. Returns true when the player graduated and the program ended;
// the caller must then stop at once, saving nothing. The graduation goes into the
// history before its notice, while the game can still write.
bool advance_week(MainState& state, MainView& view, SettingsStore& store);
// The accident's month: tuki + 1 and nothing else.
void advance_month_only(MainState& state);
// Month 13 (left by December's last week or an accident) becomes 1.
void wrap_month(MainState& state);
