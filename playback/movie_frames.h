// What the game and zanmato-movie share: the frame ring in shared memory and the lines on the pipe.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// The game makes a shared memory file of movie_frames_bytes(width, height) and hands it to
// zanmato-movie as its descriptor 3, with --size WxH. The movie program paints each frame
// into the next of kFrameSlots slots, 32-bit pixels in QImage::Format_RGB32's order
// (0xffRRGGBB in memory order B, G, R, 0xff on a little-endian machine), rows of width * 4
// bytes, then writes "frame N\n" to its standard output.
//
// Each slot starts with the number of the frame it holds; zero while it is being written.
// The reader copies a slot and then reads that number again: a frame that changed under it
// (the reader fell three frames behind) is dropped, never shown torn.
namespace movie_frames {

constexpr int kFrameSlots = 3;
constexpr int kFrameFd = 3;
// The biggest picture either side accepts: far beyond any screen, far below what would overflow.
constexpr int kMaxSide = 8192;
// The header: one frame number per slot, on a page of its own.
constexpr std::size_t kHeaderBytes = 4096;

struct Header {
    std::atomic<std::uint64_t> frame[kFrameSlots];
};
static_assert(sizeof(Header) <= kHeaderBytes);
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "shared between processes");

constexpr std::size_t frame_bytes(int width, int height)
{
    return static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
}

constexpr std::size_t total_bytes(int width, int height)
{
    return kHeaderBytes + kFrameSlots * frame_bytes(width, height);
}

constexpr std::size_t slot_offset(int width, int height, std::uint64_t frame)
{
    return kHeaderBytes + static_cast<std::size_t>(frame % kFrameSlots) * frame_bytes(width, height);
}

// Lines from the movie program, each ending in '\n' and never longer than this.
constexpr std::size_t kMaxLine = 200;
// "start": the program runs (its libraries are loaded); said once, first.
// "frame N": frame N (1, 2, ... across every repeat, never going back) is in slot N % 3.
// "end": every repeat has played. "error TEXT": the movie cannot be played, and why.
// Anything else is a fault of the movie program.

}  // namespace movie_frames
