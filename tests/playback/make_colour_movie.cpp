// Writes the movie tests' fixture: MPEG-1 video in an MPEG program stream, as the game's own movie,
// one solid colour after another (colour_movie.h), encoded with FFmpeg's libraries.
#include "colour_movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <cstdio>

namespace {

// Prints the reason and returns 1, so main can return it directly as the exit status.
int fail(const char* what)
{
    std::fprintf(stderr, "make_colour_movie: %s\n", what);
    return 1;
}

// BT.601 studio range, the conversion MPEG-1 players assume.
void fill(AVFrame* frame, colour_movie::Colour c)
{
    // Coefficients of each row sum to 219 for Y and to 0 for U and V; for (230, 230, 230) Y =
    // int(16 + 197.53 + 0.5) = 214 and U = V = int(128.5) = 128, the +0.5 rounding the positive
    // values.
    const double r = c.red, g = c.green, b = c.blue;
    const int y = static_cast<int>(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255 + 0.5);
    const int u = static_cast<int>(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255 + 0.5);
    const int v = static_cast<int>(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255 + 0.5);
    // Luma covers every pixel; rows are addressed by linesize because a row may be padded past its
    // width.
    for (int row = 0; row < frame->height; ++row)
        for (int x = 0; x < frame->width; ++x)
            frame->data[0][row * frame->linesize[0] + x] = static_cast<uint8_t>(y);
    // In 4:2:0 each chroma sample covers a 2×2 block, so the U and V planes are half as wide and
    // half as high.
    for (int row = 0; row < frame->height / 2; ++row)
        for (int x = 0; x < frame->width / 2; ++x) {
            frame->data[1][row * frame->linesize[1] + x] = static_cast<uint8_t>(u);
            frame->data[2][row * frame->linesize[2] + x] = static_cast<uint8_t>(v);
        }
}

// Takes every packet the encoder has ready, moves its times from the codec's 1/25 s base to the
// stream's, and writes it; stops when the encoder wants more input or is finished, and fails only
// on a write error.
bool drain(AVCodecContext* codec, AVFormatContext* out, AVStream* stream, AVPacket* packet)
{
    while (avcodec_receive_packet(codec, packet) == 0) {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(out, packet) < 0)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace colour_movie;
    av_log_set_level(AV_LOG_ERROR);
    if (argc != 2)
        return fail("usage: make_colour_movie OUT.mpg");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
    AVFormatContext* out = nullptr;
    if (!encoder || avformat_alloc_output_context2(&out, nullptr, "mpeg", argv[1]) < 0)
        return fail("no MPEG-1 encoder or muxer");
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = kWidth;
    codec->height = kHeight;
    codec->time_base = AVRational{1, kFps};
    codec->framerate = AVRational{kFps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame every four frames with no B-frames keeps packets in display order; a fixed low
    // quantiser keeps the solid colours close to their values.
    codec->gop_size = 4;
    codec->max_b_frames = 0;
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * 2;
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec, encoder, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, codec) < 0)
        return fail("cannot open the encoder");
    // The muxer may change this base while writing the header, which is why drain rescales every
    // packet.
    stream->time_base = codec->time_base;
    if (avio_open(&out->pb, argv[1], AVIO_FLAG_WRITE) < 0)
        return fail("cannot write the file");
    // No half-second delay before the first frame.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preload", "0", 0);
    if (avformat_write_header(out, &options) < 0)
        return fail("cannot write the header");
    av_dict_free(&options);

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    AVPacket* packet = av_packet_alloc();
    if (av_frame_get_buffer(frame, 0) < 0)
        return fail("out of memory");
    // Frame n gets pts n-1, so the first frame starts at zero; the encoder may still hold the
    // buffer, hence making it writable first.
    for (int n = 1; n <= kFrames; ++n) {
        if (av_frame_make_writable(frame) < 0)
            return fail("out of memory");
        fill(frame, colour_of(n));
        frame->pts = n - 1;
        if (avcodec_send_frame(codec, frame) < 0 || !drain(codec, out, stream, packet))
            return fail("cannot encode");
    }
    // An empty frame tells the encoder to flush; its last packets are drained before the trailer
    // closes the file.
    avcodec_send_frame(codec, nullptr);
    if (!drain(codec, out, stream, packet) || av_write_trailer(out) < 0)
        return fail("cannot finish the file");
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&out->pb);
    avformat_free_context(out);
    return 0;
}
