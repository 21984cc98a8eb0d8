// Opening a record window through their library, which is loaded the first time one opens.
#pragma once

#include "screens/records/records_request.h"

#include <QString>

// The library beside the program, or in the build tree for a program run from there.
QString records_library_path();

// A new record window for `request` (not yet shown), or nullptr with the reason in `error`
// when the library cannot be loaded.
QWidget* open_records_window(const RecordsRequest& request, QString* error = nullptr);
