// One MPEG movie file decoded with FFmpeg's libraries, frame by frame, into 32-bit pixels of a given size.
#pragma once

#include "playback/program_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct AVCodecContext;
struct AVCodecParserContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class MovieDecoder {
public:
    MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;
    ~MovieDecoder();

    /// Opens the file's first video stream (MPEG-1 or MPEG-2); frames come out scaled to
    /// width x height. Returns why it cannot, or an empty text.
    std::string open(const std::string& path, int width, int height);

    /// The movie's frame rate as a fraction, `num` frames per `den` seconds; known once the
    /// first frame is out (25 before, or if the file says nothing sensible).
    int rate_num() const;
    int rate_den() const;

    enum class Next { frame, end, error };
    /// Decodes the next frame into pixels (rows of width * 4 bytes, B G R 0xff), or says
    /// that the file is over or has gone wrong (why, in error()).
    Next next(std::uint8_t* pixels);
    /// Back to the file's first frame, for the next repeat.
    bool rewind();

    const std::string& error() const { return m_error; }

private:
    bool feed();
    bool scale(std::uint8_t* pixels);

    ProgramStream m_file;
    AVCodecParserContext* m_parser = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    const std::uint8_t* m_pending = nullptr;  // video from the file not yet parsed
    std::size_t m_pending_size = 0;
    bool m_packet_waiting = false;  // a parsed picture the decoder has not taken yet
    bool m_draining = false;
    int m_width = 0;
    int m_height = 0;
    std::string m_error;
};
