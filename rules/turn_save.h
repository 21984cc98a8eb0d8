// The save at the end of a turn and at graduation, as the rules call it.
#pragma once

#include "record/club_record.h"
#include "record/message.h"
#include "savedata/settings_store.h"

#include <string>

class MainView;

// The save at the end of a turn, with the turn's history row: on failure the player is
// told why and play goes on.
void save_turn(const MainState& state, MainView& view, SettingsStore& store, const TurnEvent& turn);

// The graduation's history row, the values as they stand. The player record itself is
// not saved; a failure is only logged, as the program is ending.
void record_graduation(const MainState& state, SettingsStore& store);

// The notice for a save that did not land: the sentence with its reason, and as text.
Message save_failed_message(const StoreError& error);
std::string save_failed_text(const StoreError& error);
