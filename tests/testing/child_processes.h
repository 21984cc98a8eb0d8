// The processes this test has started and not yet reaped, read off /proc: for checks that a
// player's program goes when it should.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

inline int child_processes()
{
    int count = 0;
    const std::string me = std::to_string(::getpid());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() < '0' || name.front() > '9')
            continue;
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // pid (comm) state ppid ...: the comm may hold spaces, so count from its closing bracket.
        const auto bracket = text.rfind(')');
        if (bracket == std::string::npos || bracket + 2 >= text.size())
            continue;
        const auto state_end = text.find(' ', bracket + 2);
        if (state_end == std::string::npos)
            continue;
        const auto ppid_end = text.find(' ', state_end + 1);
        if (text.substr(state_end + 1, ppid_end - state_end - 1) == me)
            ++count;
    }
    return count;
}
