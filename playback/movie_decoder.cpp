// FFmpeg's demuxer, decoder and scaler behind MovieDecoder.
#include "playback/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string av_text(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A FIFO or a device would block the open or never end; only a plain file is a movie.
// Opened without blocking, so that looking cannot hang either.
std::string regular_file_problem(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::string("cannot open: ") + std::strerror(errno);
    struct stat about {};
    const bool regular = ::fstat(fd, &about) == 0 && S_ISREG(about.st_mode);
    ::close(fd);
    if (!regular)
        return "not a regular file";
    if (about.st_size == 0)
        return "empty file";
    return {};
}

}  // namespace

MovieDecoder::~MovieDecoder()
{
    sws_freeContext(m_scaler);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_codec);
    avformat_close_input(&m_format);
}

std::string MovieDecoder::open(const std::string& path, int width, int height)
{
    m_width = width;
    m_height = height;
    if (std::string problem = regular_file_problem(path); !problem.empty())
        return problem;
    if (int code = avformat_open_input(&m_format, path.c_str(), nullptr, nullptr); code < 0)
        return "not a movie: " + av_text(code);
    if (int code = avformat_find_stream_info(m_format, nullptr); code < 0)
        return "not a movie: " + av_text(code);
    const AVCodec* decoder = nullptr;
    m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_stream < 0 || !decoder)
        return "no video the program can decode";
    AVStream* stream = m_format->streams[m_stream];

    m_codec = avcodec_alloc_context3(decoder);
    if (!m_codec || avcodec_parameters_to_context(m_codec, stream->codecpar) < 0)
        return "out of memory";
    // One thread: a small picture decodes in a few milliseconds, and each thread would
    // bring its own buffers.
    m_codec->thread_count = 1;
    if (int code = avcodec_open2(m_codec, decoder, nullptr); code < 0)
        return "cannot decode: " + av_text(code);

    const AVRational rate = av_guess_frame_rate(m_format, stream, nullptr);
    // A rate from a damaged header could be anything; outside what a movie uses, take 25.
    if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 120) {
        m_rate_num = rate.num;
        m_rate_den = rate.den;
    }

    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_frame || !m_packet)
        return "out of memory";
    return {};
}

MovieDecoder::Next MovieDecoder::next(std::uint8_t* pixels)
{
    for (;;) {
        const int got = avcodec_receive_frame(m_codec, m_frame);
        if (got == 0) {
            const bool ok = scale(pixels);
            av_frame_unref(m_frame);
            if (!ok) {
                m_error = "cannot convert the picture";
                return Next::error;
            }
            return Next::frame;
        }
        if (got == AVERROR_EOF)
            return Next::end;
        if (got != AVERROR(EAGAIN)) {
            m_error = "cannot decode: " + av_text(got);
            return Next::error;
        }
        if (m_draining)
            return Next::end;

        const int read = av_read_frame(m_format, m_packet);
        if (read < 0) {
            if (read != AVERROR_EOF && read != AVERROR(EIO)) {
                m_error = "cannot read: " + av_text(read);
                return Next::error;
            }
            // The file is over: what the decoder still holds comes out now.
            m_draining = true;
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream) {
            // A damaged packet is skipped as a player would; a file of nothing but damage
            // shows no frame, which the game notices.
            const int sent = avcodec_send_packet(m_codec, m_packet);
            if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
                av_packet_unref(m_packet);
                m_error = "cannot decode: " + av_text(sent);
                return Next::error;
            }
        }
        av_packet_unref(m_packet);
    }
}

bool MovieDecoder::rewind()
{
    const std::int64_t start = m_format->start_time != AV_NOPTS_VALUE ? m_format->start_time : 0;
    if (avformat_seek_file(m_format, -1, INT64_MIN, start, start, 0) < 0
        && av_seek_frame(m_format, -1, 0, AVSEEK_FLAG_BYTE) < 0) {
        m_error = "cannot go back to the start";
        return false;
    }
    avcodec_flush_buffers(m_codec);
    m_draining = false;
    return true;
}

// Smoothly, in one pass, to the size the game shows; a stream that changes its size or
// format midway gets a new scaler.
bool MovieDecoder::scale(std::uint8_t* pixels)
{
    if (m_frame->width <= 0 || m_frame->height <= 0)
        return false;
    m_scaler = sws_getCachedContext(m_scaler, m_frame->width, m_frame->height,
                                    static_cast<AVPixelFormat>(m_frame->format), m_width, m_height,
                                    AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!m_scaler)
        return false;
    std::uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
    const int strides[4] = {m_width * 4, 0, 0, 0};
    return sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, planes, strides)
        == m_height;
}
