// libmpeg2 behind MovieDecoder, fed by ProgramStream, and the picture scaled and made into
// pixels here.
#include "playback/movie_decoder.h"

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include <algorithm>
#include <numeric>
#include <string>

namespace {

// The sequence end code: fed after the file's last byte, it makes the decoder give up the
// picture it still holds.
std::uint8_t kSequenceEnd[] = {0x00, 0x00, 0x01, 0xB7};

constexpr unsigned kTicksPerSecond = 27000000;  // MPEG's system clock

// The largest picture worth decoding: the title shows the movie far smaller, and the
// decoder keeps three frames of the coded size (a 4096 x 4096 one held some 75 MiB).
constexpr unsigned kMostWidth = 1920;
constexpr unsigned kMostHeight = 1088;

bool sensible_period(unsigned period)
{
    // Between 120 frames a second and one.
    return period >= kTicksPerSecond / 120 && period <= kTicksPerSecond;
}

// Bilinear weights from one length to another, pixel centres on pixel centres: for each
// target position the first source position and the weight of the next, out of 256.
struct Taps {
    std::vector<int> first;
    std::vector<int> next;
    std::vector<std::uint16_t> weight;
};

Taps taps(int from, int to)
{
    Taps t;
    t.first.resize(to);
    t.next.resize(to);
    t.weight.resize(to);
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        const int first = static_cast<int>(at);
        t.first[i] = first;
        t.next[i] = std::min(first + 1, from - 1);
        t.weight[i] = static_cast<std::uint16_t>((at - first) * 256 + 0.5);
    }
    return t;
}

// The weights for one size of plane, worked out once: a movie keeps its size.
struct PlaneScale {
    int width = -1, height = -1, target_width = -1, target_height = -1;
    Taps across, down;

    void fit(int w, int h, int tw, int th)
    {
        if (w == width && h == height && tw == target_width && th == target_height)
            return;
        across = taps(w, tw);
        down = taps(h, th);
        width = w;
        height = h;
        target_width = tw;
        target_height = th;
    }
};

// One plane, `width` x `height` bytes at `stride`, scaled to the target size: across each
// source row first, then down, in fixed point.
void scale_plane(const std::uint8_t* source, int width, int height, int stride, std::uint8_t* target,
                 int target_width, int target_height, PlaneScale& scale, std::vector<std::uint16_t>& rows)
{
    scale.fit(width, height, target_width, target_height);
    const Taps& across = scale.across;
    const Taps& down = scale.down;
    rows.resize(static_cast<std::size_t>(height) * target_width);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source + static_cast<std::size_t>(y) * stride;
        std::uint16_t* out = rows.data() + static_cast<std::size_t>(y) * target_width;
        for (int x = 0; x < target_width; ++x) {
            const int w = across.weight[x];
            out[x] = static_cast<std::uint16_t>(in[across.first[x]] * (256 - w) + in[across.next[x]] * w);
        }
    }
    for (int y = 0; y < target_height; ++y) {
        const std::uint16_t* a = rows.data() + static_cast<std::size_t>(down.first[y]) * target_width;
        const std::uint16_t* b = rows.data() + static_cast<std::size_t>(down.next[y]) * target_width;
        const unsigned w = down.weight[y];
        std::uint8_t* out = target + static_cast<std::size_t>(y) * target_width;
        for (int x = 0; x < target_width; ++x)
            out[x] = static_cast<std::uint8_t>((a[x] * (256 - w) + b[x] * w + 32768) >> 16);
    }
}

std::uint8_t clamp_byte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Studio-range BT.601 (MPEG's own) in fixed point, 16 fractional bits: each term of the
// conversion looked up by its byte.
struct Conversion {
    int y[256], u_blue[256], u_green[256], v_green[256], v_red[256];

    Conversion()
    {
        for (int i = 0; i < 256; ++i) {
            y[i] = (i - 16) * 76309 + 32768;  // 1.164, and the rounding
            u_blue[i] = (i - 128) * 132201;   // 2.017
            u_green[i] = (i - 128) * -25675;  // 0.392
            v_green[i] = (i - 128) * -53279;  // 0.813
            v_red[i] = (i - 128) * 104597;    // 1.596
        }
    }
};

const Conversion kConversion;

}  // namespace

struct MovieDecoder::Scales {
    PlaneScale luma, chroma;
};

MovieDecoder::MovieDecoder() = default;

MovieDecoder::~MovieDecoder()
{
    if (m_decoder)
        mpeg2_close(m_decoder);
}

std::string MovieDecoder::open(const std::string& path, int width, int height)
{
    m_width = width;
    m_height = height;
    if (width <= 0 || height <= 0)
        return "no size to show the movie at";
    if (std::string problem = m_file.open(path); !problem.empty())
        return problem;
    // MPEG-1 and MPEG-2 video alike.
    m_decoder = mpeg2_init();
    if (!m_decoder)
        return "out of memory";
    m_info = mpeg2_info(m_decoder);
    m_scales = std::make_unique<Scales>();
    for (auto& plane : m_planes)
        plane.resize(static_cast<std::size_t>(width) * height);
    return {};
}

int MovieDecoder::rate_num() const
{
    if (!sensible_period(m_frame_period))
        return 25;
    return static_cast<int>(kTicksPerSecond / std::gcd(kTicksPerSecond, m_frame_period));
}

int MovieDecoder::rate_den() const
{
    if (!sensible_period(m_frame_period))
        return 1;
    return static_cast<int>(m_frame_period / std::gcd(kTicksPerSecond, m_frame_period));
}

MovieDecoder::Next MovieDecoder::next(std::uint8_t* pixels)
{
    for (;;) {
        switch (mpeg2_parse(m_decoder)) {
        case STATE_BUFFER:
            if (m_file_over)
                return Next::end;
            if (!feed())
                return Next::error;
            break;
        case STATE_SEQUENCE:
            // Refused before the decoder makes its frames, which it does for the first picture.
            if (m_info->sequence->width > kMostWidth || m_info->sequence->height > kMostHeight) {
                m_error = "its pictures are " + std::to_string(m_info->sequence->picture_width) + " x "
                        + std::to_string(m_info->sequence->picture_height) + ", larger than the title shows ("
                        + std::to_string(kMostWidth) + " x " + std::to_string(kMostHeight) + " at most)";
                return Next::error;
            }
            m_frame_period = m_info->sequence->frame_period;
            break;
        case STATE_SLICE:
        case STATE_END:
        case STATE_INVALID_END:
            // A picture is complete; the one due on screen (in display order) may lag it.
            if (m_info->display_fbuf && m_info->sequence) {
                if (pixels && !convert(pixels)) {
                    m_error = "the picture has no size";
                    return Next::error;
                }
                return Next::frame;
            }
            break;
        default:
            // Headers, and damage, which the decoder skips up to the next picture as a
            // player would; a file of nothing but damage shows no frame, which the caller
            // notices.
            break;
        }
    }
}

// Hands the decoder the next piece of video from the file, or at its end the code that
// flushes the last picture.
bool MovieDecoder::feed()
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    switch (m_file.next(data, size)) {
    case ProgramStream::Next::error:
        m_error = m_file.error();
        return false;
    case ProgramStream::Next::end:
        m_file_over = true;
        mpeg2_buffer(m_decoder, kSequenceEnd, kSequenceEnd + sizeof kSequenceEnd);
        return true;
    case ProgramStream::Next::video:
        // The decoder only reads the bytes, and is done with them before it asks for more.
        mpeg2_buffer(m_decoder, const_cast<std::uint8_t*>(data), const_cast<std::uint8_t*>(data) + size);
        return true;
    }
    return false;
}

bool MovieDecoder::rewind()
{
    if (!m_file.rewind()) {
        m_error = m_file.error();
        return false;
    }
    mpeg2_reset(m_decoder, 1);
    m_file_over = false;
    return true;
}

// The shown picture to width x height pixels: each plane scaled smoothly to the target size,
// then to B G R 0xff.
bool MovieDecoder::convert(std::uint8_t* pixels)
{
    const mpeg2_sequence_t& s = *m_info->sequence;
    const int width = static_cast<int>(std::min(s.picture_width, s.width));
    const int height = static_cast<int>(std::min(s.picture_height, s.height));
    if (width <= 0 || height <= 0 || s.chroma_width == 0 || s.chroma_height == 0)
        return false;
    // The chroma planes cover the picture in the same proportion as they cover the frame.
    const int chroma_width = std::max(1, static_cast<int>(s.chroma_width * width / s.width));
    const int chroma_height = std::max(1, static_cast<int>(s.chroma_height * height / s.height));
    const std::uint8_t* const* planes = m_info->display_fbuf->buf;
    scale_plane(planes[0], width, height, static_cast<int>(s.width), m_planes[0].data(), m_width, m_height,
                m_scales->luma, m_rows);
    for (int c = 1; c < 3; ++c)
        scale_plane(planes[c], chroma_width, chroma_height, static_cast<int>(s.chroma_width), m_planes[c].data(),
                    m_width, m_height, m_scales->chroma, m_rows);

    const Conversion& k = kConversion;
    const std::uint8_t* luma = m_planes[0].data();
    const std::uint8_t* blue_diff = m_planes[1].data();
    const std::uint8_t* red_diff = m_planes[2].data();
    const std::size_t count = static_cast<std::size_t>(m_width) * m_height;
    for (std::size_t i = 0; i < count; ++i) {
        const int y = k.y[luma[i]];
        std::uint8_t* p = pixels + i * 4;
        p[0] = clamp_byte((y + k.u_blue[blue_diff[i]]) >> 16);
        p[1] = clamp_byte((y + k.u_green[blue_diff[i]] + k.v_green[red_diff[i]]) >> 16);
        p[2] = clamp_byte((y + k.v_red[red_diff[i]]) >> 16);
        p[3] = 0xff;
    }
    return true;
}
