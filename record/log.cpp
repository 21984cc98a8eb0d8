// The logging hook and its stderr stand-in.
#include "record/log.h"

#include <cstdio>
#include <utility>

namespace {

// Built on first use, so the hook exists whichever of the two functions runs first.
LogHook& hook()
{
    static LogHook h;
    return h;
}

} // namespace

void set_log_hook(LogHook h)
{
    hook() = std::move(h);
}

void log_problem(std::string_view area, std::string_view message)
{
    // An empty std::function tests false, so problems go to stderr until a hook is set.
    if (const LogHook& h = hook()) {
        h(area, message);
        return;
    }
    std::fprintf(stderr, "zanmato.%.*s: %.*s\n", static_cast<int>(area.size()), area.data(),
                 static_cast<int>(message.size()), message.data());
}
