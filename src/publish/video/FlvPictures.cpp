/*
 * Turns frames of an FLV held in memory into wxImages, with libavcodec for the decoding and
 * libswscale for the colours. CFlvPictures::Picture finds or makes the CDecoder for the video's
 * bytes, which then decodes on to the frame asked for, or reopens at a key frame first, and
 * converts only the last record's picture. Because records build on earlier ones, the codec
 * context, m_next, m_shown and m_picture describe one position in the stream and have to change
 * together.
 */
#include "publish/video/FlvPictures.h"

#include "model/items/LuVideoItem.h"
#include "swfwriters/FlvInfo.h"
#include "swfwriters/SwfVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

AVCodecID CodecOf(int flvCodec)
{
    switch (flvCodec) {
    case CFlvInfo::kCodecH263:
        return AV_CODEC_ID_FLV1;
    case CFlvInfo::kCodecScreen:
        return AV_CODEC_ID_FLASHSV;
    case CFlvInfo::kCodecVP6:
        return AV_CODEC_ID_VP6F;
    case CFlvInfo::kCodecVP6Alpha:
        return AV_CODEC_ID_VP6A;
    case CFlvInfo::kCodecScreen2:
        return AV_CODEC_ID_FLASHSV2;
    default:
        return AV_CODEC_ID_NONE;
    }
}

}  // namespace

class CFlvPictures::CDecoder {
public:
    CDecoder(const unsigned char* data, int length) : m_data(data, data + std::max(length, 0))
    {
        if (!GetFlvFileInfo(m_data.data(), static_cast<unsigned long>(m_data.size()), &m_info, nullptr))
            m_info = CFlvInfo();
        // The movie defines the stream only with a picture size, and numbers at most this many.
        m_frames = m_info.AnySizeRead() ? std::min<int>(m_info.frameCount, luSwfVideo::kMaxFrames) : 0;
        // Picture holds its frame numbers below m_frames, so this must not exceed the records
        // really read: a frameCount of 120 with 100 records gives 100.
        m_frames = std::min<int>(m_frames, static_cast<int>(m_info.frames.size()));
        // Frames past the largest page, or of a size their data cannot hold, are not decoded.
        if (CheckFlvFrames(m_info, m_data.data(), static_cast<unsigned long>(m_data.size())) != EFlvProblem::none)
            m_frames = 0;
    }

    ~CDecoder()
    {
        sws_freeContext(m_converter);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
    }

    CDecoder(const CDecoder&) = delete;
    CDecoder& operator=(const CDecoder&) = delete;

    wxImage Picture(int frame)
    {
        if (m_frames <= 0 || frame < 0 || CodecOf(m_info.codec) == AV_CODEC_ID_NONE)
            return wxImage();
        frame = std::min(frame, m_frames - 1);
        if (frame == m_shown)
            return m_picture;
        const int key = KeyFrameAtOrBefore(frame);
        // Decoding goes on from m_next unless the frame lies behind it or a key frame lets records
        // be skipped. With key frames 0 and 50 and m_next 10, frame 30 decodes 10 to 30, frame 60
        // reopens at 50, and frame 5 reopens at 0.
        if (!m_codec || frame < m_next || key > m_next) {
            if (!Open())
                return wxImage();
            m_next = key;
        }
        // Records on the way are decoded because later ones may refer to them, but only the last
        // is converted to an image.
        for (; m_next <= frame; ++m_next)
            Decode(m_next, m_next == frame);
        m_shown = frame;
        return m_picture;
    }

private:
    // The first byte of a video tag's data: the frame type (1 a key frame) and the codec.
    bool IsKeyFrame(int index) const
    {
        // dataPosition counts bits, and the tag's first byte lies just before the data. A byte
        // 0x14 shifts to 1, a key frame; 0x24 shifts to 2 and is not one. Testing at >= 1 first
        // keeps at - 1 from wrapping round.
        const uint64_t at = m_info.frames[static_cast<size_t>(index)]->dataPosition / 8;
        return at >= 1 && at - 1 < m_data.size() && (m_data[at - 1] >> 4) == 1;
    }

    int KeyFrameAtOrBefore(int frame) const
    {
        for (int i = frame; i > 0; --i)
            if (IsKeyFrame(i))
                return i;
        return 0;
    }

    bool Open()
    {
        // Freeing the context drops the reference pictures of the old position. m_picture and
        // m_shown are reset with it, or Picture could answer with an image from before the
        // restart.
        avcodec_free_context(&m_codec);
        m_picture = wxImage();
        m_shown = -1;
        const AVCodec* decoder = avcodec_find_decoder(CodecOf(m_info.codec));
        if (!decoder || !(m_codec = avcodec_alloc_context3(decoder)))
            return false;
        // One thread: every record gives its picture at once.
        m_codec->thread_count = 1;
        // A later frame whose header claims a larger picture is not made room for.
        m_codec->max_pixels = int64_t(kMostVideoSide) * kMostVideoSide;
        m_codec->width = m_info.width;
        m_codec->height = m_info.height;
        // VP6 in FLV: the byte the movie's records leave out tells the decoder how much to crop.
        const flvVideoInfo& first = *m_info.frames.front();
        const uint64_t start = first.dataPosition / 8;
        if (first.leadingBytesToDrop == 1 && start < m_data.size()) {
            // libavcodec frees extradata together with the context, so it has to come from
            // FFmpeg's own allocator, with zeroed padding after the used byte.
            m_codec->extradata = static_cast<uint8_t*>(av_mallocz(1 + AV_INPUT_BUFFER_PADDING_SIZE));
            if (m_codec->extradata) {
                m_codec->extradata[0] = m_data[start];
                m_codec->extradata_size = 1;
            }
        }
        if (!m_packet)
            m_packet = av_packet_alloc();
        if (!m_frame)
            m_frame = av_frame_alloc();
        return m_packet && m_frame && avcodec_open2(m_codec, decoder, nullptr) == 0;
    }

    // The record of the frame, as the movie's VideoFrame carries it; with keep, its picture
    // becomes the one shown.
    void Decode(int index, bool keep)
    {
        const flvVideoInfo& entry = *m_info.frames[static_cast<size_t>(index)];
        // With dataPosition 800, dataLength 500 and one byte to drop, start is 101 and end 600, so
        // 499 bytes are sent.
        const uint64_t start = entry.dataPosition / 8 + entry.leadingBytesToDrop;
        const uint64_t end = entry.dataPosition / 8 + entry.dataLength;
        if (start >= end || end > m_data.size() || av_new_packet(m_packet, int(end - start)) < 0)
            return;
        std::memcpy(m_packet->data, m_data.data() + start, end - start);
        const int sent = avcodec_send_packet(m_codec, m_packet);
        av_packet_unref(m_packet);
        if (sent < 0)
            return;
        while (avcodec_receive_frame(m_codec, m_frame) == 0) {
            if (keep)
                Convert();
            av_frame_unref(m_frame);
        }
    }

    void Convert()
    {
        const int w = m_frame->width, h = m_frame->height;
        if (w <= 0 || h <= 0 || w > kMostVideoSide || h > kMostVideoSide)
            return;
        // The converter is kept while size and format stay the same; when they change the old one
        // is freed and a new one returned, hence the assignment back.
        m_converter = sws_getCachedContext(m_converter, w, h, AVPixelFormat(m_frame->format), w, h, AV_PIX_FMT_RGBA,
                                           SWS_POINT, nullptr, nullptr, nullptr);
        if (!m_converter)
            return;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {w * 4};
        sws_scale(m_converter, m_frame->data, m_frame->linesize, 0, h, planes, strides);
        wxImage picture(w, h, false);
        const bool alpha = m_info.codec == CFlvInfo::kCodecVP6Alpha;
        if (alpha)
            picture.InitAlpha();
        unsigned char* rgb = picture.GetData();
        unsigned char* a = alpha ? picture.GetAlpha() : nullptr;
        // wxImage keeps colour and alpha in separate arrays: for pixel 2, bytes 8 to 10 go to rgb
        // 6 to 8, and byte 11 to a[2].
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
            std::memcpy(rgb + 3 * i, rgba.data() + 4 * i, 3);
            if (a)
                a[i] = rgba[4 * i + 3];
        }
        m_picture = picture;
    }

    std::vector<unsigned char> m_data;
    CFlvInfo m_info;
    int m_frames = 0;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    SwsContext* m_converter = nullptr;
    int m_next = 0;    // the next record to decode
    int m_shown = -1;  // the frame m_picture shows
    wxImage m_picture;
};

// Defined here, where CDecoder is a complete type, because the unique_ptrs in m_decoders need that
// to delete it.
CFlvPictures::CFlvPictures() = default;
CFlvPictures::~CFlvPictures() = default;

wxImage CFlvPictures::Picture(const std::shared_ptr<CLuVideoItem>& video, int frame)
{
    if (!video || !video->GetData() || video->GetDataSize() <= 0)
        return wxImage();
    auto& decoder = m_decoders[video->GetData()];
    // Made once for each data address and kept even when it has no pictures, so such a video is
    // not parsed again for each frame.
    if (!decoder)
        decoder = std::make_unique<CDecoder>(video->GetData(), video->GetDataSize());
    return decoder->Picture(frame);
}
