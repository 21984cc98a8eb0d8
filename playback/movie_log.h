// The movie's logging category: its failures (one line each) and, when asked for, each frame painted.
#pragma once

#include <QLoggingCategory>

// Warnings by default; QT_LOGGING_RULES="zanmato.movie.debug=true" adds a line per frame.
Q_DECLARE_LOGGING_CATEGORY(lcMovie)
