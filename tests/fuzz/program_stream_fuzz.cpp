// Fuzzes the movie file's reader: any bytes, read to the end twice (as a repeat does), never
// read out of bounds and always come to an end.
#include "fuzz_check.h"

#include "playback/program_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader opens a path, so the input goes into a file that lives only in memory.
    const int fd = ::memfd_create("movie", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t got = ::write(fd, data + written, size - written);
        if (got <= 0)
            break;
        written += static_cast<std::size_t>(got);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    ProgramStream stream;
    if (stream.open(path).empty()) {
        for (int round = 0; round < 2; ++round) {
            // Every piece handed out takes at least one byte of the file, so the pieces
            // can never outnumber the bytes: more means the reader stands still.
            std::size_t pieces = 0;
            std::size_t bytes = 0;
            const std::uint8_t* piece = nullptr;
            std::size_t piece_size = 0;
            while (stream.next(piece, piece_size) == ProgramStream::Next::video) {
                FUZZ_CHECK(piece_size > 0, "an empty piece of video");
                FUZZ_CHECK(++pieces <= size, "more pieces than bytes");
                // Touch every byte handed out, so the sanitizer sees a read past the buffer.
                for (std::size_t i = 0; i < piece_size; ++i)
                    bytes += piece[i];
            }
            (void)bytes;
            if (!stream.rewind())
                break;
        }
    }
    ::close(fd);
    return 0;
}
