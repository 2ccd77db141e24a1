/*
 * Turns the bytes of a WAV or MP3 file into a playing time, a format and the records that carry
 * the sound. The constructor picks the WAV or MP3 path from the first twelve bytes and parses
 * once; the record methods then work from the format, sample count, data and frame list it left
 * behind. Data that is refused returns early, before the kind is set, so the reader keeps its
 * empty defaults and a problem code. Time-only readings take the same path but stop before any
 * sample bytes are stored. One observer, shared by all readers, hears of full readings and of
 * definitions made.
 */
#include "swfkit/SoundReader.h"

#include "swfkit/BitWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace NSwfKit {

namespace {

constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // id, size
constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveExtensible = 0xFFFE;
// Below this rate a file is not taken as sound; it also bounds how much resampling can grow
// the samples (5.5 times at most).
constexpr uint32_t kMinWavRate = 1000;

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Le32(const uint8_t* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not land in the
    // sign bit of an int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Values as they stand in the chunk: they may be out of range until ReadWavFormat answers none.
struct SWavFormat {
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
};

// The "fmt " chunk: plain PCM, or the extensible form whose sub-format is PCM, of channels,
// rate and sample size the movie plays; the problem otherwise. The format holds what was read.
ESoundProblem ReadWavFormat(const uint8_t* p, size_t size, SWavFormat* format)
{
    // The size passed in is what is present, not what the chunk claims, so this test covers every
    // read up to byte 15.
    if (size < 16)
        return ESoundProblem::damaged;
    const uint16_t tag = Le16(p);
    format->channels = Le16(p + 2);
    format->rate = Le32(p + 4);
    format->bits = Le16(p + 14);
    if (tag == kWaveExtensible) {
        // cbSize (2 bytes at 16) of at least 22, then valid bits, channel mask and the
        // sub-format GUID, whose first two bytes are the plain format tag.
        if (size < 40 || Le16(p + 16) < 22)
            return ESoundProblem::damaged;
        if (Le16(p + 24) != kWavePcm)
            return ESoundProblem::coding;
    } else if (tag != kWavePcm) {
        return ESoundProblem::coding;
    }
    // The first failing test names the problem: 3 channels at 24 bits answers channels, not
    // sampleSize.
    if (format->channels != 1 && format->channels != 2)
        return ESoundProblem::channels;
    if (format->rate < kMinWavRate)
        return ESoundProblem::rate;
    if (format->bits != 8 && format->bits != 16)
        return ESoundProblem::sampleSize;
    return ESoundProblem::none;
}

// The rate code the movie holds a WAV at, and its rate: 5512 and 5513 Hz are the format's
// 5.5 kHz; other rates go up to the next rate the records can declare.
int MovieRateCode(uint32_t rate)
{
    // Without this, 5513 would miss 5512.5 by half a hertz and go up to 11025. Otherwise 8000 goes
    // up to 11025, and 48000 finds no code in the loop and comes down to 44100.
    if (rate == 5512 || rate == 5513)
        return kSoundRate5k;
    for (int code = kSoundRate5k; code <= kSoundRate44k; ++code)
        if (SoundRateHz(code) >= rate)
            return code;
    return kSoundRate44k;
}

// Linear interpolation between neighbouring samples, channel by channel; sampleBytes is 1
// (unsigned) or 2 (signed little-endian).
std::vector<uint8_t> Resample(const uint8_t* in, uint64_t frames, int channels, int sampleBytes, double fromRate,
                              double toRate, uint64_t outFrames)
{
    // Needs at least one input frame, since frames - 1 would wrap at zero; ReadWav checks that
    // before calling.
    std::vector<uint8_t> out(static_cast<size_t>(outFrames) * channels * sampleBytes);
    auto sampleAt = [&](uint64_t frame, int channel) -> double {
        const uint8_t* p = in + (frame * channels + channel) * sampleBytes;
        return sampleBytes == 1 ? double(p[0]) : double(static_cast<int16_t>(Le16(p)));
    };
    uint8_t* o = out.data();
    for (uint64_t j = 0; j < outFrames; ++j) {
        // The position in the input is worked out afresh from j, so rounding does not build up
        // over a long sound. From 8000 to 11025 Hz, output frame 3 lies at about 2.18: input frame
        // 2 plus 0.18 of the way to frame 3.
        const double x = double(j) * fromRate / toRate;
        const uint64_t i0 = std::min<uint64_t>(static_cast<uint64_t>(x), frames - 1);
        // The last input frame has no successor and is blended with itself instead of reading past
        // the end.
        const uint64_t i1 = std::min<uint64_t>(i0 + 1, frames - 1);
        const double f = x - double(i0);
        for (int c = 0; c < channels; ++c) {
            const double v = std::lround(sampleAt(i0, c) + (sampleAt(i1, c) - sampleAt(i0, c)) * f);
            if (sampleBytes == 1) {
                *o++ = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
            } else {
                // Going through int16_t keeps the two's complement form of negative samples: -2
                // becomes 0xFFFE and is written as FE FF.
                const auto s = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)));
                *o++ = static_cast<uint8_t>(s);
                *o++ = static_cast<uint8_t>(s >> 8);
            }
        }
    }
    return out;
}

lulib::TSeam<TSoundWorkObserver>& SoundWorkObserver()
{
    static lulib::TSeam<TSoundWorkObserver> observer;
    return observer;
}

void Tell(ESoundWork work)
{
    // An empty function tests false, so nothing is called when no observer is installed.
    if (const TSoundWorkObserver& observer = SoundWorkObserver().Get())
        observer(work);
}

}  // namespace

TSoundWorkObserver SetSoundWorkObserver(TSoundWorkObserver observer)
{
    return SoundWorkObserver().Set(std::move(observer));
}

CSoundReader::CSoundReader(const uint8_t* bytes, size_t length) : CSoundReader(bytes, length, ETake::everything) {}

// The pointer is copied into the last argument, not moved: arguments may be evaluated in any
// order, and a move could empty it before data() and size() are read.
CSoundReader::CSoundReader(std::shared_ptr<const std::vector<uint8_t>> file)
    : CSoundReader(file->data(), file->size(), ETake::everything, file)
{
}

CSoundReader::CSoundReader(const uint8_t* bytes, size_t length, ETake take,
                           std::shared_ptr<const std::vector<uint8_t>> file)
    : m_file(std::move(file))
{
    // Null data has no length, fails the WAV test and goes down the MP3 path as zero bytes.
    if (!bytes)
        length = 0;
    // Told before parsing, so a full reading counts even when the data is then refused.
    if (take == ETake::everything)
        Tell(ESoundWork::read);
    if (IsWav(bytes, length))
        ReadWav(bytes, length, take);
    else
        ReadMp3(bytes, length, take);
}

bool CSoundReader::IsWav(const uint8_t* bytes, size_t length)
{
    // The length test comes first to keep both comparisons in bounds, and it gives ReadWav the
    // twelve bytes it starts after. The RIFF size field is not compared with the real length.
    return bytes && length >= kRiffHeaderBytes && std::memcmp(bytes, "RIFF", 4) == 0 &&
           std::memcmp(bytes + 8, "WAVE", 4) == 0;
}

double CSoundReader::MeasureTime(const uint8_t* bytes, size_t length)
{
    return CSoundReader(bytes, length, ETake::timeOnly).Time();
}

SSoundCheck CSoundReader::Examine(const uint8_t* bytes, size_t length)
{
    return CSoundReader(bytes, length, ETake::timeOnly).m_check;
}

void CSoundReader::ReadWav(const uint8_t* bytes, size_t length, ETake take)
{
    // Chunks by their sizes, each padded to an even length; a chunk that claims more than is
    // there ends the walk, and a data chunk counts only the bytes present.
    SWavFormat format;
    bool haveFormat = false;
    bool cut = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = kRiffHeaderBytes;
    // pos never passes length, so the subtraction cannot wrap: the walk goes on only when body +
    // size is below length, and the pad byte adds at most one. The format and data chunks may come
    // in either order, and the first of each is used.
    while (length - pos >= kChunkHeaderBytes && !(haveFormat && samples)) {
        const uint8_t* id = bytes + pos;
        const size_t size = Le32(bytes + pos + 4);
        const size_t body = pos + kChunkHeaderBytes;
        const size_t present = std::min(size, length - body);
        if (!haveFormat && std::memcmp(id, "fmt ", 4) == 0) {
            m_check.problem = ReadWavFormat(bytes + body, present, &format);
            m_check.channels = format.channels;
            m_check.rate = format.rate;
            m_check.bits = format.bits;
            if (m_check.problem != ESoundProblem::none)
                return;
            haveFormat = true;
        } else if (!samples && std::memcmp(id, "data", 4) == 0) {
            // The pointer is set even for a data chunk of no bytes, so an empty sound is still a
            // found one.
            samples = bytes + body;
            sampleBytes = present;
            // A chunk claiming 1000 bytes with 600 there gives 600 and is cut; one that ends
            // exactly with the file is not.
            cut = present < size;
        }
        if (size >= length - body)
            break;
        pos = body + size + (size & 1);
    }
    if (!haveFormat || !samples) {
        m_check.problem = ESoundProblem::damaged;
        return;
    }

    const int bytesPerSample = format.bits / 8;
    // Whole sample frames only: 10 bytes of 16-bit stereo make 2 frames, and the last 2 bytes are
    // dropped.
    const uint64_t frames = sampleBytes / (size_t(bytesPerSample) * format.channels);
    const int code = MovieRateCode(format.rate);
    const double movieRate = SoundRateHz(code);
    // 5512 and 5513 never equal 5512.5, so the second condition is what keeps them from being
    // resampled. A rate of 5000 shares their code but is resampled.
    const bool resample = movieRate != format.rate && !(code == kSoundRate5k && format.rate >= 5512);
    const uint64_t movieFrames =
        resample ? static_cast<uint64_t>(std::floor(double(frames) * movieRate / format.rate)) : frames;
    // The samples as the movie holds them are weighed before any is made. Too long a sound
    // still says how long it plays.
    m_check.seconds = double(frames) / format.rate;
    // At 16-bit stereo the byte limit is 134,217,728 frames, about 50 minutes at 44100 Hz.
    if (movieFrames > std::numeric_limits<uint32_t>::max() ||
        movieFrames * uint64_t(bytesPerSample) * uint64_t(format.channels) > kMostMovieSoundBytes) {
        m_check.problem = ESoundProblem::tooLong;
        m_time = m_check.seconds;
        return;
    }
    m_check.cut = cut;

    m_kind = EKind::wav;
    m_format = SSoundFormat{kSoundPcm, code, format.bits == 16 ? 1 : 0, format.channels - 1};
    m_time = double(frames) / format.rate;
    m_rate = movieRate;
    m_channels = format.channels;
    m_samples = static_cast<uint32_t>(movieFrames);
    // From here the sample count is set while m_data is still empty, so such a reader cannot make
    // records; MeasureTime and Examine take their answer and drop it.
    if (take == ETake::timeOnly)
        return;
    if (resample && frames) {
        m_data = std::make_shared<const std::vector<uint8_t>>(
            Resample(samples, frames, format.channels, bytesPerSample, format.rate, movieRate, movieFrames));
    } else if (m_file) {
        // Here m_data is the whole file, other chunks included, so its users must start at
        // m_offset and stop by m_samples.
        m_data = m_file;
        m_offset = static_cast<size_t>(samples - bytes);
    } else {
        m_data =
            std::make_shared<const std::vector<uint8_t>>(samples, samples + frames * bytesPerSample * format.channels);
    }
}

void CSoundReader::ReadMp3(const uint8_t* bytes, size_t length, ETake take)
{
    m_mp3 = FindMp3Frames(bytes, length);
    if (m_mp3.frames.empty()) {
        m_check.problem = m_mp3.tagPastEnd ? ESoundProblem::damaged : ESoundProblem::notSound;
        return;
    }
    const SMp3FrameHeader& h = m_mp3.first;
    const uint64_t samples = uint64_t(m_mp3.frames.size()) * h.samplesPerFrame;
    m_check.channels = h.channels;
    m_check.rate = static_cast<uint32_t>(h.sampleRate);
    m_check.seconds = double(samples) / h.sampleRate;
    if (samples > std::numeric_limits<uint32_t>::max()) {
        m_check.problem = ESoundProblem::tooLong;
        m_time = m_check.seconds;
        // h refers into m_mp3, so it must not be used after this reset; the time is taken from
        // m_check before it.
        m_mp3 = SMp3Stream{};
        return;
    }
    m_check.cut = m_mp3.cut;
    m_kind = EKind::mp3;
    const int code = h.version == 10 ? kSoundRate44k : h.version == 20 ? kSoundRate22k : kSoundRate11k;
    m_format = SSoundFormat{kSoundMp3, code, 1, h.channels - 1};
    m_rate = h.sampleRate;
    m_channels = h.channels;
    m_samples = static_cast<uint32_t>(samples);
    m_time = double(samples) / h.sampleRate;
    // The whole file is kept, tags included, because the frame offsets count from its first byte.
    if (take == ETake::everything)
        m_data = m_file ? m_file : std::make_shared<const std::vector<uint8_t>>(bytes, bytes + length);
}

size_t CSoundReader::BytesPerSampleFrame() const
{
    // Both codes are one less than the count they stand for: 16-bit stereo is (1 + 1) × (1 + 1) =
    // 4 bytes.
    return size_t(m_format.size + 1) * size_t(m_format.type + 1);
}

std::shared_ptr<CDefineSound> CSoundReader::DefineSound(int soundId) const
{
    if (!m_defined) {
        if (m_kind != EKind::mp3) {
            m_defined = m_data;
        } else {
            std::vector<uint8_t> data{0, 0};  // seek samples
            // Only the listed frames are joined, which leaves out tags and any bytes between
            // frames.
            for (const SMp3Frame& f : m_mp3.frames)
                data.insert(data.end(), m_data->begin() + f.offset, m_data->begin() + f.offset + f.length);
            m_defined = std::make_shared<const std::vector<uint8_t>>(std::move(data));
        }
        Tell(ESoundWork::define);
    }
    if (m_kind == EKind::mp3)
        return CDefineSound::Sharing(soundId, m_format, m_samples, m_defined);
    // The length comes from the sample count, so chunks after the samples in a shared file stay
    // out of the record.
    return CDefineSound::SharingPart(soundId, m_format, m_samples, m_defined, m_offset,
                                     size_t(m_samples) * BytesPerSampleFrame());
}

std::shared_ptr<CSoundStreamHead2> CSoundReader::StreamHead(int samplesPerBlock) const
{
    return std::make_shared<CSoundStreamHead2>(m_format, m_format, samplesPerBlock, 0);
}

uint32_t CSoundReader::StreamBlockCount(int samplesPerBlock) const
{
    if (samplesPerBlock <= 0)
        return 0;
    // Rounds up: 100,000 samples in blocks of 1837 need 55. The sum is made in 64 bits so that it
    // cannot wrap near the 32-bit limit.
    return static_cast<uint32_t>((uint64_t(m_samples) + samplesPerBlock - 1) / samplesPerBlock);
}

std::shared_ptr<CSoundStreamBlock> CSoundReader::StreamBlock(uint32_t index, int samplesPerBlock) const
{
    const uint64_t n = samplesPerBlock > 0 ? uint64_t(samplesPerBlock) : 0;
    // An index past the end brings begin and end both to m_samples, which gives a block without
    // samples.
    const uint64_t begin = std::min<uint64_t>(uint64_t(index) * n, m_samples);
    const uint64_t end = std::min<uint64_t>(begin + n, m_samples);
    if (m_kind != EKind::mp3) {
        const size_t step = BytesPerSampleFrame();
        return std::make_shared<CSoundStreamBlock>(
            std::vector<uint8_t>(m_data->begin() + m_offset + begin * step, m_data->begin() + m_offset + end * step));
    }

    // Frame f holds samples [f × s, (f + 1) × s); it ends in this block when its last sample
    // lies in [begin, end).
    const uint64_t s = m_mp3.first.samplesPerFrame;
    // With 1152 samples a frame and 1837 a block, block 1 covers [1837, 3674) and takes frames 1
    // and 2. The end of one block is the beginning of the next, so last here equals first there
    // and no frame is sent twice or lost.
    const uint64_t first = begin / s;
    const uint64_t last = std::min<uint64_t>(end / s, m_mp3.frames.size());  // one past
    CBitWriter out;
    if (first < last && begin < end) {
        out.WriteU16(static_cast<uint32_t>((last - first) * s));
        // In that block 1 this is 1837 - 1152 = 685, the samples of frame 1 that belong to block
        // 0. It is always less than one frame.
        out.WriteU16(static_cast<uint32_t>(begin - first * s));
        for (uint64_t f = first; f < last; ++f) {
            const SMp3Frame& frame = m_mp3.frames[f];
            out.WriteBytes(m_data->data() + frame.offset, frame.length);
        }
    } else {
        // A block in which no frame ends still carries both fields, as zeros.
        out.WriteU16(0);
        out.WriteU16(0);
    }
    return std::make_shared<CSoundStreamBlock>(out.TakeBytes());
}

double SoundPlayingTime(const unsigned char* bytes, int length)
{
    // The sign is tested before the cast, which would turn a negative length into a huge one.
    if (!bytes || length <= 0)
        return 0;
    return CSoundReader::MeasureTime(bytes, static_cast<size_t>(length));
}

}  // namespace NSwfKit
