// FFmpeg's MPEG video parser, decoder and scaler behind MovieDecoder, fed by ProgramStream.
#include "playback/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <cerrno>

namespace {

std::string av_text(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool sensible(AVRational rate)
{
    return rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 120;
}

}  // namespace

MovieDecoder::~MovieDecoder()
{
    sws_freeContext(m_scaler);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    av_parser_close(m_parser);
    avcodec_free_context(&m_codec);
}

std::string MovieDecoder::open(const std::string& path, int width, int height)
{
    m_width = width;
    m_height = height;
    if (std::string problem = m_file.open(path); !problem.empty())
        return problem;
    // The MPEG-2 decoder reads MPEG-1 as well; the parser cuts the stream into pictures.
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
    if (!decoder)
        return "no MPEG video decoder";
    m_codec = avcodec_alloc_context3(decoder);
    m_parser = av_parser_init(AV_CODEC_ID_MPEG2VIDEO);
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    if (!m_codec || !m_parser || !m_frame || !m_packet)
        return "out of memory";
    // One thread: a small picture decodes in a few milliseconds, and each thread would
    // bring its own buffers.
    m_codec->thread_count = 1;
    if (int code = avcodec_open2(m_codec, decoder, nullptr); code < 0)
        return "cannot decode: " + av_text(code);
    return {};
}

int MovieDecoder::rate_num() const
{
    return sensible(m_codec->framerate) ? m_codec->framerate.num : 25;
}

int MovieDecoder::rate_den() const
{
    return sensible(m_codec->framerate) ? m_codec->framerate.den : 1;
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
        if (!feed())
            return Next::error;
    }
}

// Hands the decoder its next picture from the file, or tells it the file is over.
bool MovieDecoder::feed()
{
    while (!m_packet_waiting) {
        if (m_pending_size == 0) {
            switch (m_file.next(m_pending, m_pending_size)) {
            case ProgramStream::Next::error:
                m_error = m_file.error();
                return false;
            case ProgramStream::Next::end:
                m_pending = nullptr;
                m_pending_size = 0;
                m_draining = true;
                break;
            case ProgramStream::Next::video:
                break;
            }
        }
        // At the end, the parser gives up the picture it still holds.
        std::uint8_t* picture = nullptr;
        int picture_size = 0;
        const int used = av_parser_parse2(m_parser, m_codec, &picture, &picture_size, m_pending,
                                          static_cast<int>(m_pending_size), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0) {
            m_error = "cannot parse: " + av_text(used);
            return false;
        }
        if (m_pending) {
            m_pending += used;
            m_pending_size -= static_cast<std::size_t>(used);
        }
        if (picture_size > 0) {
            m_packet->data = picture;
            m_packet->size = picture_size;
            m_packet_waiting = true;
        } else if (m_draining) {
            avcodec_send_packet(m_codec, nullptr);
            return true;
        }
    }
    const int sent = avcodec_send_packet(m_codec, m_packet);
    if (sent == AVERROR(EAGAIN))
        return true;  // the decoder has a frame to give first; the picture waits
    m_packet_waiting = false;
    // A damaged picture is skipped as a player would; a file of nothing but damage shows
    // no frame, which the caller notices.
    if (sent < 0 && sent != AVERROR_INVALIDDATA) {
        m_error = "cannot decode: " + av_text(sent);
        return false;
    }
    if (m_draining)
        avcodec_send_packet(m_codec, nullptr);
    return true;
}

bool MovieDecoder::rewind()
{
    if (!m_file.rewind()) {
        m_error = m_file.error();
        return false;
    }
    av_parser_close(m_parser);
    m_parser = av_parser_init(AV_CODEC_ID_MPEG2VIDEO);
    avcodec_flush_buffers(m_codec);
    m_pending = nullptr;
    m_pending_size = 0;
    m_packet_waiting = false;
    m_draining = false;
    return m_parser != nullptr;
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
