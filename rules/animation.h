// The activity animation: frames of the practice just done, then the idle picture.
#pragma once

#include "record/club_record.h"
#include "rules/main_view.h"

// One tick of the animation timer.
void animation_tick(MainState& state, MainView& view);
