// Where the save lives: $XDG_DATA_HOME/Zanmato/save.sqlite, or under ~/.local/share.
#pragma once

#include <QString>

// XDG_DATA_HOME counts only when it is an absolute path; a relative one would move the
// save with the folder the game happens to be started from.
QString save_file_path();
