// Reading an MPEG-1 or MPEG-2 program stream: pack headers skipped, video packets unwrapped.
#include "playback/program_stream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Room for the longest packet a program stream can hold (6 + 65535 bytes), and more.
constexpr std::size_t kBufferBytes = 128 * 1024;

constexpr std::uint8_t kPack = 0xBA;
constexpr std::uint8_t kProgramEnd = 0xB9;
constexpr std::uint8_t kSequenceHeader = 0xB3;

bool is_video(std::uint8_t id)
{
    return (id & 0xF0) == 0xE0;
}

}  // namespace

ProgramStream::~ProgramStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string ProgramStream::open(const std::string& path)
{
    // Without blocking: a FIFO or a device named as the movie must not hang the open, and
    // only a plain file is a movie.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0)
        return std::string("cannot open: ") + std::strerror(errno);
    struct stat about {};
    if (::fstat(m_fd, &about) != 0 || !S_ISREG(about.st_mode))
        return "not a regular file";
    if (about.st_size == 0)
        return "empty file";
    m_buffer.resize(kBufferBytes);
    if (!need(4))
        return "not a movie: too short";
    const std::uint8_t* b = m_buffer.data();
    m_bare_video = b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == kSequenceHeader;
    if (!m_bare_video && !(b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == kPack))
        return "not a movie: no MPEG program stream";
    return {};
}

// At least this many bytes from m_pos on in the buffer, reading on as needed; false when
// the file ends (or fails, with m_error said) first.
bool ProgramStream::need(std::size_t bytes)
{
    if (m_end - m_pos >= bytes)
        return true;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    while (m_end < bytes && !m_file_over) {
        const ssize_t got = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = std::string("cannot read: ") + std::strerror(errno);
            m_file_over = true;
        } else if (got == 0) {
            m_file_over = true;
        } else {
            m_end += static_cast<std::size_t>(got);
        }
    }
    return m_end - m_pos >= bytes;
}

// Moves to the next 00 00 01 in the file; false at its end.
bool ProgramStream::find_start_code()
{
    for (;;) {
        if (!need(4))
            return false;
        const std::uint8_t* b = m_buffer.data();
        for (; m_pos + 3 < m_end; ++m_pos) {
            if (b[m_pos] == 0 && b[m_pos + 1] == 0 && b[m_pos + 2] == 1)
                return true;
        }
        // The last three bytes may begin a start code the next read completes.
    }
}

ProgramStream::Next ProgramStream::next(const std::uint8_t*& data, std::size_t& size)
{
    if (m_bare_video) {
        if (!need(1))
            return finish();
        data = m_buffer.data() + m_pos;
        size = m_end - m_pos;
        m_pos = m_end;
        return Next::video;
    }
    while (find_start_code()) {
        const std::uint8_t id = m_buffer[m_pos + 3];
        if (id == kPack) {
            // MPEG-2: 14 bytes and up to 7 of stuffing; MPEG-1: 12 bytes. The whole header
            // must be in the file before it is stepped over, or a pack cut off at the end
            // would put the read position past the bytes read.
            if (!need(5))
                return finish();
            const bool mpeg2 = (m_buffer[m_pos + 4] >> 6) == 1;
            if (mpeg2 && !need(14))
                return finish();
            const std::size_t header = mpeg2 ? 14 + (m_buffer[m_pos + 13] & 7) : 12;
            if (!need(header))
                return finish();
            m_pos += header;
            continue;
        }
        if (id < kProgramEnd) {
            m_pos += 1;  // not a packet: lost in damage, look for the next
            continue;
        }
        if (id == kProgramEnd) {
            m_pos += 4;
            continue;
        }
        if (!need(6))
            return finish();
        const std::size_t length = 6 + (std::size_t{m_buffer[m_pos + 4]} << 8 | m_buffer[m_pos + 5]);
        if (!need(length))
            return finish();  // cut off in its last packet
        const std::uint8_t* b = m_buffer.data() + m_pos;
        m_pos += length;
        if (!is_video(id) || (m_video_id >= 0 && id != m_video_id))
            continue;

        std::size_t at = 6;
        if (at < length && (b[at] >> 6) == 2) {
            // MPEG-2 packet header: flags, then its own length.
            at = at + 2 < length ? at + 3 + b[at + 2] : length;
        } else {
            // MPEG-1: stuffing, a buffer size, then the time stamps, each marked by its bits.
            while (at < length && b[at] == 0xFF)
                ++at;
            if (at < length && (b[at] >> 6) == 1)
                at += 2;
            if (at < length)
                at += (b[at] >> 4) == 2 ? 5 : (b[at] >> 4) == 3 ? 10 : b[at] == 0x0F ? 1 : length;
        }
        if (at >= length)
            continue;
        m_video_id = id;
        data = b + at;
        size = length - at;
        return Next::video;
    }
    return finish();
}

bool ProgramStream::rewind()
{
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
        m_error = std::string("cannot go back to the start: ") + std::strerror(errno);
        return false;
    }
    m_pos = m_end = 0;
    m_file_over = false;
    return true;
}
