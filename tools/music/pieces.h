// The game's twelve pieces: the title theme and the eleven background tracks.
#pragma once

#include <vector>

#include "score.h"

namespace music {

Song opening();            // title theme
Song morning_practice();   // 0
Song after_school();       // 1
Song examination();        // 2
Song evening();            // 3
Song rain();               // 4
Song festival();           // 5
Song south_wind();         // 6
Song full_draw();          // 7
Song spring();             // 8
Song winter_training();    // 9
Song moonlit_night();      // 10

std::vector<Song> all_pieces();

}  // namespace music
