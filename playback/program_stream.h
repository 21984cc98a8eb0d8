// The video of an MPEG program stream (the game's movie file), read straight from the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Hands out the payload of the first MPEG video stream's packets, in file order, ready for
// the MPEG video decoder; a file that starts with a video sequence header is taken as
// bare video. Every length is checked against the file: a damaged file ends early or yields
// bytes the decoder rejects, never a read out of bounds.
//
// Our own instead of libavformat: this is all the movie needs, and libavformat's own
// dependencies (TLS, SSH, Kerberos, ZeroMQ, SRT, Blu-ray ...) would weigh some 11 MiB in the
// movie program.
class ProgramStream {
public:
    ProgramStream() = default;
    ProgramStream(const ProgramStream&) = delete;
    ProgramStream& operator=(const ProgramStream&) = delete;
    ~ProgramStream();

    /// Opens a regular, non-empty file; returns why it cannot, or an empty text.
    std::string open(const std::string& path);

    enum class Next { video, end, error };
    /// The next piece of video: data and size stay valid until the next call.
    Next next(const std::uint8_t*& data, std::size_t& size);
    /// Back to the start of the file.
    bool rewind();

    const std::string& error() const { return m_error; }

private:
    bool need(std::size_t bytes);
    bool find_start_code();
    Next finish() const { return m_error.empty() ? Next::end : Next::error; }

    int m_fd = -1;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_pos = 0;  // first byte not yet used
    std::size_t m_end = 0;  // one past the last byte read
    bool m_file_over = false;
    bool m_bare_video = false;
    int m_video_id = -1;  // the stream id of the video followed
    std::string m_error;
};
