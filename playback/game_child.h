// What the game's helper programs (the music's and the movie's) do alike: live only as long
// as the game, and talk to it in whole lines on standard output.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace game_child {

// A game that dies, however it dies, takes this program with it. False when the game has
// gone already, before this program could tie itself to it. A game that closes its end of
// a pipe is not a reason to die of SIGPIPE: the failed write says so.
inline bool tie_to_game()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return false;
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

// Writes the text whole; a game that has gone ends this program too.
inline void write_to_game(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            std::_Exit(0);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace game_child
