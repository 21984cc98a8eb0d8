// Where the "Ombrelune" menu entry leads.
#pragma once

#include <QString>
#include <QUrl>

// The maker's page: the address the build was configured with, or, when none was given,
// the game's own about page installed beside the program.
QUrl site_url();

// The rule behind site_url, for a given configured address and program directory: the
// installed page in English where there is one, when `english`.
QUrl site_url(const QString& configured, const QString& program_dir, bool english = false);
