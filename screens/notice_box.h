// Sizing of the game's message boxes.
#pragma once

class QMessageBox;

// Makes a message box wide enough that a title bar shows its whole title beside the
// bar's buttons, and keeps its text short enough that the box and its button stay on the
// screen. Call it once the box has its title, text and font.
void fit_notice(QMessageBox& box);
