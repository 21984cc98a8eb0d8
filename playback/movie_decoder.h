// One movie file decoded with FFmpeg's libraries, frame by frame, into 32-bit pixels of a given size.
#pragma once

#include <cstdint>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class MovieDecoder {
public:
    MovieDecoder() = default;
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;
    ~MovieDecoder();

    /// Opens the file's first video stream; frames come out scaled to width x height.
    /// Returns why it cannot, or an empty text.
    std::string open(const std::string& path, int width, int height);

    /// The file's frame rate as a fraction: frames per `den` seconds is `num`.
    int rate_num() const { return m_rate_num; }
    int rate_den() const { return m_rate_den; }

    enum class Next { frame, end, error };
    /// Decodes the next frame into pixels (rows of width * 4 bytes, B G R 0xff), or says
    /// that the file is over or has gone wrong (why, in error()).
    Next next(std::uint8_t* pixels);
    /// Back to the file's first frame, for the next repeat.
    bool rewind();

    const std::string& error() const { return m_error; }

private:
    bool scale(std::uint8_t* pixels);

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_stream = -1;
    int m_width = 0;
    int m_height = 0;
    int m_rate_num = 25;
    int m_rate_den = 1;
    bool m_draining = false;
    std::string m_error;
};
