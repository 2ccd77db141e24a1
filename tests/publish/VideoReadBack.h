#pragma once
// Reads a video file back with libavformat and libavcodec, independently of the encoder under
// test: the container and codec, the picture size, every decoded frame as RGBA (rows from the
// top) and its time stamp in the stream's time base.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quillo_test {

struct SDecodedVideo {
    // Empty when the file was read to its end; what failed otherwise.
    std::string error;
    std::string container;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0;
    int height = 0;
    AVRational timeBase{0, 1};
    std::vector<std::int64_t> pts;
    std::vector<std::vector<std::uint8_t>> frames;

    const std::uint8_t* Pixel(std::size_t frame, int x, int y) const
    {
        return frames[frame].data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    // Seconds between frame 0 and frame i.
    double SecondsAt(std::size_t i) const { return double(pts[i] - pts[0]) * timeBase.num / timeBase.den; }
    // Seconds of one tick of the stream's clock.
    double Tick() const { return double(timeBase.num) / timeBase.den; }
};

// Every frame of the file's first video stream.
inline SDecodedVideo DecodeVideo(const std::filesystem::path& path)
{
    SDecodedVideo video;
    AVFormatContext* format = nullptr;
    const std::string address = "file:" + path.string();
    if (avformat_open_input(&format, address.c_str(), nullptr, nullptr) < 0) {
        video.error = "cannot open " + path.string();
        return video;
    }
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* converter = nullptr;
    const AVCodec* decoder = nullptr;
    const int index = avformat_find_stream_info(format, nullptr) < 0
                          ? -1
                          : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) {
        video.error = "no video stream";
    } else {
        const AVStream* stream = format->streams[index];
        video.container = format->iformat->name;
        video.codec = stream->codecpar->codec_id;
        video.width = stream->codecpar->width;
        video.height = stream->codecpar->height;
        video.timeBase = stream->time_base;
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, stream->codecpar);
        if (avcodec_open2(codec, decoder, nullptr) < 0)
            video.error = "decoder does not open";
    }
    // Takes every decoded frame; a null packet drains the decoder at the end.
    auto receive = [&]() {
        while (avcodec_receive_frame(codec, frame) == 0) {
            converter = sws_getCachedContext(
                converter, frame->width, frame->height, AVPixelFormat(frame->format), video.width, video.height,
                AV_PIX_FMT_RGBA, SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(video.width) * video.height * 4);
            std::uint8_t* planes[1] = {rgba.data()};
            const int strides[1] = {video.width * 4};
            sws_scale(converter, frame->data, frame->linesize, 0, frame->height, planes, strides);
            video.frames.push_back(std::move(rgba));
            video.pts.push_back(frame->best_effort_timestamp);
            av_frame_unref(frame);
        }
    };
    while (video.error.empty() && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0)
            receive();
        av_packet_unref(packet);
    }
    if (video.error.empty() && avcodec_send_packet(codec, nullptr) >= 0)
        receive();
    sws_freeContext(converter);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return video;
}

}  // namespace quillo_test
