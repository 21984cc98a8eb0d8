// One MPEG movie file decoded with libmpeg2, frame by frame, into 32-bit pixels of a given size.
#pragma once

#include "playback/program_stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpeg2dec_s;
struct mpeg2_info_s;

class MovieDecoder {
public:
    MovieDecoder();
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
    /// that the file is over or has gone wrong (why, in error()). Null pixels: the frame is
    /// decoded and passed over.
    Next next(std::uint8_t* pixels);
    /// Back to the file's first frame, for the next repeat.
    bool rewind();

    const std::string& error() const { return m_error; }

private:
    bool feed();
    bool convert(std::uint8_t* pixels);

    ProgramStream m_file;
    mpeg2dec_s* m_decoder = nullptr;
    const mpeg2_info_s* m_info = nullptr;
    bool m_file_over = false;  // the end code that flushes the last picture has been fed
    unsigned m_frame_period = 0;  // of the sequence, in 27 MHz ticks; 0 before one is read
    int m_width = 0;
    int m_height = 0;
    // The picture's three planes scaled to width x height, before they become pixels.
    std::vector<std::uint8_t> m_planes[3];
    std::vector<std::uint16_t> m_rows;  // one plane scaled across, not yet down
    struct Scales;
    std::unique_ptr<Scales> m_scales;
    std::string m_error;
};
