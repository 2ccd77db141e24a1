#pragma once
// The sound records: DefineSound (a sound held whole in the movie), StartSound (plays a defined
// sound, optionally between an in and an out point), SoundStreamHead and SoundStreamHead2 (the
// format of a timeline's streamed sound) and SoundStreamBlock (one frame's share of the stream).
// Fields are written as given; a value that does not fit its field throws CSwfError.

#include "swfkit/SwfRecord.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace NSwfKit {

// Sound data formats, as the format codes them.
enum ESoundFormat : int {
    kSoundNativePcm = 0,  // uncompressed, in the byte order of the machine that wrote it
    kSoundAdpcm = 1,
    kSoundMp3 = 2,
    kSoundPcm = 3,  // uncompressed little-endian
};

// Rates a sound record can declare: 5512.5, 11025, 22050 and 44100 samples per second.
enum ESoundRate : int {
    kSoundRate5k = 0,
    kSoundRate11k = 1,
    kSoundRate22k = 2,
    kSoundRate44k = 3,
};

// The samples per second of a rate code (0..3).
double SoundRateHz(int rateCode);

// The shape of sound data in the codes of the format: the format (ESoundFormat), the rate
// (ESoundRate), the sample size (0 = 8-bit, 1 = 16-bit; compressed data is always 16-bit) and
// the type (0 = mono, 1 = stereo). Unsigned 8-bit samples are centred on 128.
struct SSoundFormat {
    int format = kSoundPcm;
    int rate = kSoundRate5k;
    int size = 0;
    int type = 0;

    bool operator==(const SSoundFormat& o) const
    {
        return format == o.format && rate == o.rate && size == o.size && type == o.type;
    }
    bool operator!=(const SSoundFormat& o) const { return !(*this == o); }
};

// A sound defined whole: the data in the given format, sampleCount samples per channel.
class CDefineSound : public CRecord {
public:
    CDefineSound(int soundId, const SSoundFormat& format, uint32_t sampleCount, std::vector<uint8_t> data)
        : CDefineSound(SShared{}, soundId, format, sampleCount,
                       std::make_shared<const std::vector<uint8_t>>(std::move(data)))
    {
    }
    // The same over data shared with whoever made it (never null), which no one changes.
    static std::shared_ptr<CDefineSound> Sharing(int soundId, const SSoundFormat& format, uint32_t sampleCount,
                                                 std::shared_ptr<const std::vector<uint8_t>> data)
    {
        return std::shared_ptr<CDefineSound>(
            new CDefineSound(SShared{}, soundId, format, sampleCount, std::move(data)));
    }
    // The same over size bytes from offset of the shared data (a whole file the samples lie
    // in), held to what the data hold.
    static std::shared_ptr<CDefineSound> SharingPart(int soundId, const SSoundFormat& format, uint32_t sampleCount,
                                                     std::shared_ptr<const std::vector<uint8_t>> data, size_t offset,
                                                     size_t size)
    {
        auto record = Sharing(soundId, format, sampleCount, std::move(data));
        record->m_offset = std::min(offset, record->m_data->size());
        record->m_size = std::min(size, record->m_data->size() - record->m_offset);
        return record;
    }

    uint16_t TagCode() const override { return kTagDefineSound; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    // The samples, which a movie's encoder copies from here rather than through the body.
    SByteSpan TrailingBytes() const override { return {m_data->data() + m_offset, m_size}; }
    void WriteBodyHead(CBitWriter& out, const SEncodeContext& context) const override;

    int SoundId() const { return m_soundId; }
    const SSoundFormat& Format() const { return m_format; }
    uint32_t SampleCount() const { return m_sampleCount; }
    // The data shared (for a part, all of it: the samples are Samples()).
    const std::vector<uint8_t>& Data() const { return *m_data; }
    SByteSpan Samples() const { return TrailingBytes(); }

private:
    struct SShared {};
    CDefineSound(SShared, int soundId, const SSoundFormat& format, uint32_t sampleCount,
                 std::shared_ptr<const std::vector<uint8_t>> data)
        : m_soundId(soundId), m_format(format), m_sampleCount(sampleCount), m_data(std::move(data))
    {
    }

    int m_soundId;
    SSoundFormat m_format;
    uint32_t m_sampleCount;
    std::shared_ptr<const std::vector<uint8_t>> m_data;
    size_t m_offset = 0;
    size_t m_size = m_data ? m_data->size() : 0;
};

// How StartSound plays its sound. syncStop stops it instead; syncNoMultiple keeps it from being
// started again while it plays. In and out points count samples at 44.1 kHz whatever the
// sound's own rate; 0 leaves the point out (from the start, to the end).
struct SSoundInfo {
    bool syncStop = false;
    bool syncNoMultiple = false;
    uint32_t inPoint = 0;
    uint32_t outPoint = 0;
};

class CStartSound : public CRecord {
public:
    CStartSound(int soundId, const SSoundInfo& info) : m_soundId(soundId), m_info(info) {}

    uint16_t TagCode() const override { return kTagStartSound; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int SoundId() const { return m_soundId; }
    const SSoundInfo& Info() const { return m_info; }

private:
    int m_soundId;
    SSoundInfo m_info;
};

// The head of a streamed sound: how the player should play it (the playback format: rate, size
// and type; its format field is not written) and how the blocks hold it (the stream format),
// with the samples per channel each frame's block carries (16 bits). MP3 streams also carry the
// latency seek: samples the player skips at the start of the stream.
class CSoundStreamHead : public CRecord {
public:
    CSoundStreamHead(const SSoundFormat& playback, const SSoundFormat& stream, int samplesPerBlock, int latencySeek = 0)
        : m_playback(playback), m_stream(stream), m_samplesPerBlock(samplesPerBlock), m_latencySeek(latencySeek)
    {
    }

    uint16_t TagCode() const override { return kTagSoundStreamHead; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    const SSoundFormat& Playback() const { return m_playback; }
    const SSoundFormat& Stream() const { return m_stream; }
    int SamplesPerBlock() const { return m_samplesPerBlock; }
    int LatencySeek() const { return m_latencySeek; }

private:
    SSoundFormat m_playback;
    SSoundFormat m_stream;
    int m_samplesPerBlock;
    int m_latencySeek;
};

// The same fields under the later tag, which players read with every stream format.
class CSoundStreamHead2 : public CSoundStreamHead {
public:
    using CSoundStreamHead::CSoundStreamHead;
    uint16_t TagCode() const override { return kTagSoundStreamHead2; }
};

// One frame's block of a streamed sound: the bytes as given, always under the long header.
class CSoundStreamBlock : public CRecord {
public:
    explicit CSoundStreamBlock(std::vector<uint8_t> data) : m_data(std::move(data)) {}

    uint16_t TagCode() const override { return kTagSoundStreamBlock; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    const std::vector<uint8_t>& Data() const { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

}  // namespace NSwfKit
