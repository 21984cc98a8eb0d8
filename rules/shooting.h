// Target practice and the rank examination: the wobbling aim, the sight strip, the
// judgement by colour, the gains, the two-shot examination and the grade.
#pragma once

#include "record/club_record.h"
#include "rules/main_view.h"
#include "rules/random_source.h"
#include "savedata/settings_store.h"

enum class ShotKind { practice, examination };

// The sight timer: keeps the strip beside the aim point while a shot is armed.
void sight_tick(MainState& state, MainView& view);
// Mouse movement over the scene, in scene pixels: a new wobbling aim point.
void scene_mouse_move(MainState& state, RandomSource& random, int x, int y);
// Mouse movement over the sight strip, in strip pixels: the aim without wobble.
void sight_mouse_move(MainState& state, MainView& view, int x, int y);
// A press of any button on the scene or the strip.
void shoot(MainState& state, MainView& view, RandomSource& random, SettingsStore& store);
// The judgement of one arrow at the aim point; true for a hit, lucky ones included.
bool resolve_shot(MainState& state, MainView& view, RandomSource& random, ShotKind kind);
