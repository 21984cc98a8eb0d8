// zanmato-movie: the intro movie's own small program, without Qt. The title starts it for each
// play; it decodes the movie with libmpeg2 and hands the frames to the title, which paints
// them. The decoder never loads into the game, and a decoder that falls over on a damaged
// file takes only this process with it.
//
//   zanmato-movie --size WxH [--repeats N] [--from K] FILE      with the frame memory as descriptor 3
//
// --from K goes on from where an earlier program of the same play stood (the title changed
// size): the first K frames of the run are decoded unseen, and frame K + 1 is the first shown,
// as frame 1 of this program.
//
// Frames go into the shared ring of movie_frames.h, each announced by a line on standard
// output at its time on the monotonic clock: frame k of the whole run (every repeat counted)
// is due k - 1 frame periods after the first, so that nothing drifts however long it plays,
// and a repeat follows its last frame one period later, as any other frame. It ends when its
// standard input closes, and with the game if the game dies.
#include "playback/game_child.h"
#include "playback/media_channel.h"
#include "playback/movie_decoder.h"
#include "playback/movie_frames.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

namespace mf = movie_frames;

// One whole line to the game; a game that has gone ends this program too.
void say(const std::string& line)
{
    game_child::write_to_game(line.substr(0, mf::kMaxLine - 1) + '\n');
}

[[noreturn]] void fail(const std::string& why)
{
    say("error " + why);
    std::_Exit(1);
}

std::int64_t now_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Sleeps until the given time on the monotonic clock, or ends the program when the game
// closes its side of standard input (or dies).
void wait_until(int timer, std::int64_t at_ns)
{
    itimerspec when{};
    when.it_value.tv_sec = at_ns / 1000000000;
    when.it_value.tv_nsec = at_ns % 1000000000;
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
        when.it_value.tv_nsec = 1;  // zero would disarm the timer
    timerfd_settime(timer, TFD_TIMER_ABSTIME, &when, nullptr);
    for (;;) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {timer, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            std::_Exit(1);
        }
        if (fds[0].revents) {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                std::_Exit(0);
        }
        if (fds[1].revents) {
            std::uint64_t ticks = 0;
            if (::read(timer, &ticks, sizeof ticks) < 0 && errno != EAGAIN)
                std::_Exit(1);
            return;
        }
    }
}

struct Options {
    int width = 0;
    int height = 0;
    long repeats = kIntroRepeats;
    std::uint64_t from = 0;
    std::string file;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2)
                options.width = 0;
        } else if (arg == "--repeats" && i + 1 < argc) {
            options.repeats = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--from" && i + 1 < argc) {
            options.from = std::strtoull(argv[++i], nullptr, 10);
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            options.file.clear();
            break;
        }
    }
    if (options.width < 1 || options.height < 1 || options.width > mf::kMaxSide
        || options.height > mf::kMaxSide || options.repeats < 1 || options.file.empty()) {
        std::fprintf(stderr, "usage: zanmato-movie --size WxH [--repeats N] [--from K] FILE, frames on descriptor 3\n");
        std::exit(2);
    }
    return options;
}

// The game's frame memory, checked to be as big as the picture asked for.
std::uint8_t* map_frames(const Options& options)
{
    struct stat about {};
    const std::size_t bytes = mf::total_bytes(options.width, options.height);
    if (::fstat(mf::kFrameFd, &about) != 0 || static_cast<std::size_t>(about.st_size) < bytes)
        fail("no frame memory of the right size on descriptor 3");
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, mf::kFrameFd, 0);
    if (at == MAP_FAILED)
        fail(std::string("cannot map the frame memory: ") + std::strerror(errno));
    ::close(mf::kFrameFd);
    return static_cast<std::uint8_t*>(at);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!game_child::tie_to_game())
        return 0;
    say("start");

    const Options options = parse(argc, argv);
    std::uint8_t* memory = map_frames(options);
    auto* header = reinterpret_cast<mf::Header*>(memory);

    MovieDecoder decoder;
    if (const std::string problem = decoder.open(options.file, options.width, options.height); !problem.empty())
        fail(problem);
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (timer < 0)
        fail("no timer");
    // The file's rate, as its first frame tells it.
    std::int64_t rate_num = 25;
    std::int64_t rate_den = 1;
    // Nanoseconds from the first frame to frame k + 1, exactly: k * den / num seconds.
    const auto due_after = [&](std::uint64_t k) {
        // In 128 bits: a rate in 27 MHz ticks times nanoseconds outgrows 64 bits within minutes.
        __extension__ using Wide = __int128;
        return static_cast<std::int64_t>(static_cast<Wide>(k) * 1000000000 * rate_den / rate_num);
    };

    std::uint64_t frame = 0;      // frames shown over the whole run
    std::uint64_t in_pass = 0;    // frames of the current pass through the file
    long pass = 1;
    std::int64_t start_ns = 0;

    // Where an earlier program left off: whole passes are counted, not decoded again.
    for (std::uint64_t unseen = options.from; unseen > 0;) {
        switch (decoder.next(nullptr)) {
        case MovieDecoder::Next::error:
            fail(decoder.error());
        case MovieDecoder::Next::end: {
            if (in_pass == 0)
                fail("no picture in the file");
            const std::uint64_t passes = unseen / in_pass;
            if (passes >= static_cast<std::uint64_t>(options.repeats - pass)) {
                say("end");  // the run was over already
                return 0;
            }
            pass += 1 + static_cast<long>(passes);
            unseen %= in_pass;
            in_pass = 0;
            if (!decoder.rewind())
                fail(decoder.error());
            continue;
        }
        case MovieDecoder::Next::frame:
            ++in_pass;
            --unseen;
            break;
        }
    }
    for (;;) {
        const std::uint64_t number = frame + 1;
        std::atomic<std::uint64_t>& stamp = header->frame[number % mf::kFrameSlots];
        stamp.store(0, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        switch (decoder.next(memory + mf::slot_offset(options.width, options.height, number))) {
        case MovieDecoder::Next::error:
            fail(decoder.error());
        case MovieDecoder::Next::end:
            if (in_pass == 0)
                fail("no picture in the file");
            if (pass >= options.repeats) {
                // The last frame has its full time on screen before the end is told.
                wait_until(timer, start_ns + due_after(frame));
                say("end");
                return 0;
            }
            ++pass;
            in_pass = 0;
            if (!decoder.rewind())
                fail(decoder.error());
            continue;
        case MovieDecoder::Next::frame:
            break;
        }
        stamp.store(number, std::memory_order_release);
        ++in_pass;
        if (frame == 0) {
            start_ns = now_ns();
            rate_num = decoder.rate_num();
            rate_den = decoder.rate_den();
        } else {
            std::int64_t due = start_ns + due_after(frame);
            // Held up for a second or more (a stopped or starved machine): carry on from
            // now instead of rushing through the frames missed.
            if (now_ns() - due > 1000000000) {
                start_ns = now_ns() - due_after(frame);
                due = now_ns();
            }
            wait_until(timer, due);
        }
        frame = number;
        say("frame " + std::to_string(number));
    }
}
