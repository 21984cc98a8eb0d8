// One press of "練習開始": intensity, accident roll, examination day, the practice itself,
// fatigue, luck, unlocks, clamps, the week step and the save.
#pragma once

#include "record/club_record.h"
#include "record/vocabulary.h"
#include "rules/main_view.h"
#include "rules/random_source.h"
#include "savedata/settings_store.h"

// kyoudo for an intensity text; 0 for a text that is none of the three.
int intensity_of(const std::string& text);

void training_turn(MainState& state, MainView& view, RandomSource& random, SettingsStore& store);

// The senior's unlocks, in their order, each with its notice and menu entry.
void test_unlocks(MainState& state, MainView& view);

// The luck roll: one in five, luck + 10.
void luck_roll(MainState& state, MainView& view, RandomSource& random);
