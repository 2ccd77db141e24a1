#include "publish/video/BmpToVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The largest numerator and denominator of a frame rate: what MPEG-4 style encoders accept
// as a time base.
constexpr int kMaxRateTerm = 65535;

// How many frames may wait for the encoding thread before AddFrame waits for it: enough to
// keep both sides busy, few enough to bound the memory (a 640 × 480 frame is 1.2 MB).
constexpr std::size_t kFramesInFlight = 2;

// How much x264's own pictures may take. It holds a picture of about three bytes a pixel (the
// frame, its planes filtered for motion search and its quarter-size copy for the look-ahead)
// for every frame it looks ahead, every B-frame it reorders and every reference it keeps, and
// with a thread a frame about three more for each thread. Its defaults (a look-ahead of 40
// frames, 3 B-frames, 3 references, a thread a frame at 1.5 threads a core) fit up to about
// 1280 × 720 on 8 cores; at 2880 × 2880 they took 2.3 GB.
constexpr double kX264PictureBudget = 320.0 * 1024 * 1024;
constexpr double kX264BytesPerPixel = 3;

// x264's settings, richest first: the first whose pictures fit the budget is used, the last
// when none does. Past its defaults the threads share each frame (sliced threads), which
// costs no pictures of their own. -1 keeps x264's default.
struct SX264Settings {
    bool slicedThreads;
    int lookahead;
    int bFrames;
    int references;
};
// clang-format off
constexpr SX264Settings kX264Settings[] = {
    {false, -1, -1, -1},
    {true,  20,  3,  3},
    {true,  10,  2,  2},
    {true,   5,  1,  1},
    {true,   0,  0,  1},
};
// clang-format on

// About how many pictures x264 holds with the settings (see kX264PictureBudget).
double X264PicturesHeld(const SX264Settings& settings)
{
    const int lookahead = settings.lookahead < 0 ? 40 : settings.lookahead;
    const int bFrames = settings.bFrames < 0 ? 3 : settings.bFrames;
    const int references = settings.references < 0 ? 3 : settings.references;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double frameThreads = settings.slicedThreads ? 1 : cores * 1.5;
    return 2 + lookahead + 1.5 * bFrames + references + 3 * frameThreads;
}

// Sets x264 up so that its pictures of the size fit kX264PictureBudget; answers false when the
// library refused a setting.
bool BoundX264Pictures(AVCodecContext* codec, const luwx::geom::CSizeI& size)
{
    const double pictureBytes = kX264BytesPerPixel * size.x * size.y;
    const SX264Settings* chosen = std::end(kX264Settings) - 1;
    for (const SX264Settings& settings : kX264Settings)
        if (X264PicturesHeld(settings) * pictureBytes <= kX264PictureBudget) {
            chosen = &settings;
            break;
        }
    if (chosen->bFrames >= 0)
        codec->max_b_frames = chosen->bFrames;
    if (chosen->references >= 0)
        codec->refs = chosen->references;
    if (chosen->lookahead >= 0 && av_opt_set_int(codec->priv_data, "rc-lookahead", chosen->lookahead, 0) < 0)
        return false;
    return !chosen->slicedThreads || av_opt_set(codec->priv_data, "x264-params", "sliced-threads=1", 0) >= 0;
}

wxString LibraryText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return wxString::FromUTF8(text);
}

}  // namespace

struct CBmpToVideo::SOutput {
    std::string path;
    luwx::geom::CSizeI frameSize;
    luwx::geom::CSizeI videoSize;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* converter = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // The picture grown to the even video size, when the frame size is odd.
    CRgbaImage padded;
    std::int64_t nextPts = 0;
    // The file exists and is ours to remove.
    bool fileMade = false;

    // The hand-over to the encoding thread: frames in order, and their buffers once encoded,
    // for the next frames to reuse. Everything below is guarded by `lock`.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<CRgbaImage> waiting;
    std::vector<CRgbaImage> spare;
    // A frame is being encoded.
    bool encoding = false;
    // No more frames come: the thread ends once the waiting ones are encoded.
    bool closing = false;
    // A library call failed after the file was opened, with the library's error code.
    bool broken = false;
    int brokenError = 0;
    std::thread worker;

    // Converts and encodes the handed-over frames one after the other, until closing.
    void Work()
    {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return closing || !waiting.empty(); });
            if (waiting.empty())
                return;
            CRgbaImage image = std::move(waiting.front());
            waiting.pop_front();
            encoding = true;
            const bool skip = broken;
            guard.unlock();
            const int result = skip ? 0 : Encode(image);
            guard.lock();
            encoding = false;
            if (result < 0 && !broken) {
                broken = true;
                brokenError = result;
            }
            spare.push_back(std::move(image));
            changed.notify_all();
        }
    }

    // Waits until fewer than kFramesInFlight frames wait, then gives the buffer of an encoded
    // frame (empty when there is none yet).
    CRgbaImage TakeSpare()
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return waiting.size() < kFramesInFlight; });
        CRgbaImage buffer;
        if (!spare.empty()) {
            buffer = std::move(spare.back());
            spare.pop_back();
        }
        return buffer;
    }

    // Queues the frame for the encoding thread, which converts and encodes it while the caller
    // draws the next.
    void HandOver(CRgbaImage&& image)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            waiting.push_back(std::move(image));
        }
        changed.notify_all();
    }

    // Waits until every handed-over frame is encoded and stops the thread.
    void Finish()
    {
        if (!worker.joinable())
            return;
        {
            std::lock_guard<std::mutex> guard(lock);
            closing = true;
        }
        changed.notify_all();
        worker.join();
    }

    // Converts the picture to the encoder's format and encodes it; a library error code, or 0.
    int Encode(const CRgbaImage& image)
    {
        const CRgbaImage* source = &image;
        if (!padded.IsEmpty()) {
            // Grows the picture to the even size by repeating its last column and row.
            const int w = image.GetWidth(), h = image.GetHeight();
            for (int y = 0; y < videoSize.y; ++y) {
                std::uint8_t* row = padded.GetPixel(0, y);
                std::memcpy(row, image.GetPixel(0, std::min(y, h - 1)), static_cast<std::size_t>(w) * 4);
                for (int x = w; x < videoSize.x; ++x)
                    std::memcpy(row + x * 4, row + (w - 1) * 4, 4);
            }
            source = &padded;
        }
        int result = av_frame_make_writable(frame);
        if (result < 0)
            return result;
        const std::uint8_t* planes[1] = {source->GetData()};
        const int strides[1] = {source->GetStride()};
        sws_scale(converter, planes, strides, 0, videoSize.y, frame->data, frame->linesize);
        frame->pts = nextPts++;
        result = avcodec_send_frame(codec, frame);
        return result < 0 ? result : WritePackets();
    }

    // Hands every packet the encoder has ready to the container; a library error code, or 0.
    int WritePackets()
    {
        for (;;) {
            int result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return 0;
            if (result < 0)
                return result;
            // Each frame lasts one tick of the codec's time base; without a duration the
            // QuickTime muxer drops the last frame.
            if (packet->duration <= 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(format, packet);
            if (result < 0)
                return result;
        }
    }

    ~SOutput()
    {
        {
            // Frames still waiting are not wanted any more.
            std::lock_guard<std::mutex> guard(lock);
            waiting.clear();
        }
        Finish();
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(converter);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

CBmpToVideo::CBmpToVideo()
{
    // The library's progress notes and warnings stay off the terminal; failures are reported
    // by the callers through GetFault.
    static const bool quiet = (av_log_set_level(AV_LOG_ERROR), true);
    (void)quiet;
}

CBmpToVideo::~CBmpToVideo()
{
    Release(false);
}

bool CBmpToVideo::IsOpen() const
{
    return m_output != nullptr;
}

luwx::geom::CSizeI CBmpToVideo::GetVideoSize() const
{
    return m_output ? m_output->videoSize : luwx::geom::CSizeI(0, 0);
}

bool CBmpToVideo::Fail(EFault fault, int libraryError)
{
    m_fault = fault;
    m_faultDetail = libraryError ? LibraryText(libraryError) : wxString();
    if (m_output && fault == vf_Write) {
        std::lock_guard<std::mutex> guard(m_output->lock);
        if (!m_output->broken)
            m_output->brokenError = libraryError;
        m_output->broken = true;
    }
    return false;
}

bool CBmpToVideo::Release(bool keepFile)
{
    if (!m_output)
        return false;
    bool closed = true;
    if (!keepFile) {
        std::lock_guard<std::mutex> guard(m_output->lock);
        m_output->waiting.clear();
    }
    m_output->Finish();
    if (m_output->format && m_output->format->pb) {
        const int result = avio_closep(&m_output->format->pb);
        if (result < 0)
            closed = Fail(vf_Write, result);
    }
    const std::string path = m_output->path;
    const bool remove = m_output->fileMade && !(keepFile && closed);
    m_output.reset();
    if (remove)
        std::remove(path.c_str());
    return closed;
}

bool CBmpToVideo::SetOutputFile(const wxString& path, double frameRate, const luwx::geom::CSizeI& size, int bitRate)
{
    if (m_output)
        CloseVideo();
    m_fault = vf_None;
    m_faultDetail.clear();

    auto out = std::make_unique<SOutput>();
    out->path = path.utf8_string();
    out->frameSize = size;
    out->videoSize = luwx::geom::CSizeI(size.x + size.x % 2, size.y + size.y % 2);

    // An exact rate, bounded as the encoders need it; a rate that rounds to nothing is refused
    // as much as zero, a negative or a NaN rate.
    if (!(std::isfinite(frameRate) && frameRate > 0) || size.x <= 0 || size.y <= 0 || bitRate <= 0)
        return Fail(vf_Parameters);
    const AVRational rate = av_d2q(frameRate, kMaxRateTerm);
    if (rate.num <= 0 || rate.den <= 0)
        return Fail(vf_Parameters);

    int result = avformat_alloc_output_context2(&out->format, nullptr, nullptr, out->path.c_str());
    if (result < 0 || !out->format)
        return Fail(vf_Format, result);
    const AVOutputFormat* container = out->format->oformat;
    const AVCodecID codecId = av_guess_codec(container, nullptr, out->path.c_str(), nullptr, AVMEDIA_TYPE_VIDEO);
    if (codecId == AV_CODEC_ID_NONE)
        return Fail(vf_Format);
    const AVCodec* encoder = codecId == AV_CODEC_ID_H264 ? avcodec_find_encoder_by_name("libx264") : nullptr;
    if (!encoder)
        encoder = avcodec_find_encoder(codecId);
    if (!encoder)
        return Fail(vf_Encoder);

    out->stream = avformat_new_stream(out->format, nullptr);
    out->codec = avcodec_alloc_context3(encoder);
    if (!out->stream || !out->codec)
        return Fail(vf_Encoder, AVERROR(ENOMEM));
    out->stream->id = 0;
    AVCodecContext* codec = out->codec;
    codec->codec_type = AVMEDIA_TYPE_VIDEO;
    codec->codec_id = codecId;
    codec->width = out->videoSize.x;
    codec->height = out->videoSize.y;
    codec->framerate = rate;
    codec->time_base = av_inv_q(rate);
    codec->pix_fmt = encoder->pix_fmts ? encoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    codec->bit_rate = bitRate;
    if (std::strcmp(encoder->name, "libx264") == 0 && !BoundX264Pictures(codec, out->videoSize))
        return Fail(vf_Encoder);
    if (container->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = avcodec_open2(codec, encoder, nullptr);
    if (result < 0)
        return Fail(vf_Encoder, result);
    result = avcodec_parameters_from_context(out->stream->codecpar, codec);
    if (result < 0)
        return Fail(vf_Encoder, result);
    out->stream->time_base = codec->time_base;
    out->stream->avg_frame_rate = rate;
    out->stream->r_frame_rate = rate;

    out->converter = sws_getContext(codec->width, codec->height, AV_PIX_FMT_RGBA, codec->width, codec->height,
                                    codec->pix_fmt, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    out->frame = av_frame_alloc();
    out->packet = av_packet_alloc();
    if (!out->converter || !out->frame || !out->packet)
        return Fail(vf_Encoder, AVERROR(ENOMEM));
    out->frame->format = codec->pix_fmt;
    out->frame->width = codec->width;
    out->frame->height = codec->height;
    result = av_frame_get_buffer(out->frame, 0);
    if (result < 0)
        return Fail(vf_Encoder, result);
    if (out->videoSize.x != size.x || out->videoSize.y != size.y)
        out->padded.Reset(out->videoSize);

    // The "file:" protocol, so that no part of the name is read as another protocol's address.
    const std::string address = "file:" + out->path;
    result = avio_open(&out->format->pb, address.c_str(), AVIO_FLAG_WRITE);
    if (result < 0)
        return Fail(vf_File, result);
    out->fileMade = true;
    m_output = std::move(out);
    result = avformat_write_header(m_output->format, nullptr);
    if (result < 0) {
        Fail(vf_Write, result);
        Release(false);
        return false;
    }
    m_output->worker = std::thread([output = m_output.get()] { output->Work(); });
    return true;
}

bool CBmpToVideo::AddFrame(const CRgbaImage& image)
{
    if (!CanTake(image))
        return false;
    // The frame is copied into a buffer of an encoded one.
    CRgbaImage copy = m_output->TakeSpare();
    copy = image;
    m_output->HandOver(std::move(copy));
    return true;
}

bool CBmpToVideo::HandOverFrame(CRgbaImage* image)
{
    if (!CanTake(*image))
        return false;
    CRgbaImage spare = m_output->TakeSpare();
    m_output->HandOver(std::move(*image));
    *image = std::move(spare);
    return true;
}

bool CBmpToVideo::CanTake(const CRgbaImage& image)
{
    if (!m_output)
        return Fail(vf_Usage);
    if (TakeThreadFault())
        return false;
    if (image.GetWidth() != m_output->frameSize.x || image.GetHeight() != m_output->frameSize.y)
        return Fail(vf_Usage);
    return true;
}

bool CBmpToVideo::TakeThreadFault()
{
    int error = 0;
    {
        std::lock_guard<std::mutex> guard(m_output->lock);
        if (!m_output->broken)
            return false;
        error = m_output->brokenError;
    }
    if (m_fault != vf_Write || m_faultDetail.empty())
        Fail(vf_Write, error);
    return true;
}

bool CBmpToVideo::CloseVideo()
{
    if (!m_output)
        return Fail(vf_Usage);
    SOutput& out = *m_output;
    out.Finish();
    if (!TakeThreadFault()) {
        // A null frame asks the encoder for the frames it still holds.
        int result = avcodec_send_frame(out.codec, nullptr);
        if (result >= 0)
            result = out.WritePackets();
        if (result >= 0)
            result = av_write_trailer(out.format);
        if (result < 0)
            Fail(vf_Write, result);
    }
    const bool complete = !TakeThreadFault();
    return Release(complete) && complete;
}
