// Where a media path given to a channel points: relative paths start at the program's folder.
#pragma once

#include <QString>

#include <string>

// An absolute path as it is; a relative one (such as "media/3.mid") beside the program.
QString program_relative(const std::string& path);
