// The core's one way to report a problem nobody is shown: a hook the program points at its
// log. Until it is set, problems go to stderr.
#pragma once

#include <functional>
#include <string_view>

// area: which part of the game the problem is in ("store", "history"), as the program's
// log names it after "zanmato.".
using LogHook = std::function<void(std::string_view area, std::string_view message)>;

void set_log_hook(LogHook hook);
void log_problem(std::string_view area, std::string_view message);
