// zanmato-music: the music's own small program, without Qt. The game starts it for the first
// track it plays and hands it each track's bytes; FluidSynth, its soundfont and the sound
// libraries (ALSA, PulseAudio and what they load) live here, never in the game, and go when
// the game stops the music for good.
//
//   zanmato-music --soundfont FILE [--output DRIVER[:DEVICE]]...
//
// Commands come on standard input and events go out on standard output, as music_lines.h
// has them. Every number and length read is checked before anything is made of it.
#include "playback/game_child.h"
#include "playback/midi_synth.h"
#include "playback/music_lines.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace ml = music_lines;

// One whole line to the game, from whichever thread has something to say; a game that
// has gone ends this program too.
void say(const std::string& line)
{
    static std::mutex one_at_a_time;
    std::string text = line.substr(0, ml::kMaxLine - 1);
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    text += '\n';
    std::lock_guard lock(one_at_a_time);
    game_child::write_to_game(text);
}

// Standard input, read in blocks; its end (the game closed it, or went) ends the program.
class Input {
public:
    // The next line without its newline; one longer than any command is a fault.
    std::string line()
    {
        for (;;) {
            const std::size_t end = m_data.find('\n', m_pos);
            if (end != std::string::npos) {
                std::string text = m_data.substr(m_pos, end - m_pos);
                m_pos = end + 1;
                return text;
            }
            if (m_data.size() - m_pos >= ml::kMaxLine)
                refuse("a command line too long");
            fill();
        }
    }

    std::vector<char> bytes(std::size_t count)
    {
        std::vector<char> out;
        out.reserve(count);
        while (out.size() < count) {
            if (m_pos == m_data.size())
                fill();
            const std::size_t take = std::min(count - out.size(), m_data.size() - m_pos);
            out.insert(out.end(), m_data.begin() + std::ptrdiff_t(m_pos), m_data.begin() + std::ptrdiff_t(m_pos + take));
            m_pos += take;
        }
        return out;
    }

    [[noreturn]] static void refuse(const char* why)
    {
        std::fprintf(stderr, "zanmato-music: %s on standard input\n", why);
        std::_Exit(2);
    }

private:
    void fill()
    {
        m_data.erase(0, m_pos);
        m_pos = 0;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                std::_Exit(0);
            m_data.append(buffer, std::size_t(n));
            return;
        }
    }

    std::string m_data;
    std::size_t m_pos = 0;
};

// A whole decimal number, without sign or spaces, that fits.
bool read_number(std::string_view text, unsigned long long& value)
{
    if (text.empty() || text.size() > 19)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

MidiSynth::Setup parse(int argc, char** argv)
{
    MidiSynth::Setup setup;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--soundfont" && i + 1 < argc)
            setup.soundfont = argv[++i];
        else if (arg == "--output" && i + 1 < argc)
            setup.outputs.emplace_back(argv[++i]);
        else
            setup.soundfont.clear();
    }
    if (setup.soundfont.empty()) {
        std::fprintf(stderr, "usage: zanmato-music --soundfont FILE [--output DRIVER[:DEVICE]]...\n");
        std::exit(2);
    }
    return setup;
}

std::string numbered(const char* what, std::uint64_t generation)
{
    return std::string(what) + ' ' + std::to_string(generation);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!game_child::tie_to_game())
        return 0;

    MidiSynth::Events events;
    events.started = [](std::uint64_t g) { say(numbered("playing", g)); };
    events.ended = [](std::uint64_t g) { say(numbered("end", g)); };
    events.unplayable = [](std::uint64_t g, const std::string& why) { say(numbered("unplayable", g) + ' ' + why); };
    events.no_synthesizer = [](const std::string& why) {
        say("error cannot start the synthesizer " + why);
        std::_Exit(1);
    };
    events.no_soundfont = [](const std::string& why) { say("no-soundfont " + why); };
    events.no_output = [](const std::string& why) { say("no-output " + why); };
    MidiSynth synth(parse(argc, argv), std::move(events));

    Input input;
    for (;;) {
        const std::string line = input.line();
        const std::string_view text = line;
        unsigned long long generation = 0;
        unsigned long long length = 0;
        if (text.starts_with("play ")) {
            const std::string_view rest = text.substr(5);
            const auto space = rest.find(' ');
            if (space == std::string_view::npos || !read_number(rest.substr(0, space), generation)
                || !read_number(rest.substr(space + 1), length) || length > ml::kLargestTrack)
                Input::refuse("a play command that does not read");
            synth.play(generation, input.bytes(std::size_t(length)));
        } else if (text.starts_with("stop ") && read_number(text.substr(5), generation)) {
            synth.stop(generation);
        } else {
            Input::refuse("a command that does not read");
        }
    }
}
