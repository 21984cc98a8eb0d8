// The game's pictures by name: scene frames, the sight strip and the splash picture.
#pragma once

#include <QImage>

#include <string_view>

// The picture of a scene set by name and frame ("houkago", "pmatomae", "kega" 0 to 2, ...),
// 398 x 199; a null QImage for an unknown set or frame.
// Every picture here is Format_RGB32 with the stored colours exactly (no colour management),
// decoded once and shared afterwards.
QImage picture(std::string_view set, int frame = 0);

// The sight strip image (35 x 429) and the splash picture (701 x 310).
QImage sight_picture();
QImage splash_picture();
