#pragma once
// The sound reader: takes the bytes of a WAV or MP3 file (and keeps its own copy of what it
// needs), tells how long the sound plays, and makes the sound's records: DefineSound, the head
// of a streamed sound and the stream's block for each frame.
//
// WAV: RIFF/WAVE files of 8-bit or 16-bit PCM, mono or stereo, chunks walked by their sizes.
// Rates the sound records cannot declare are resampled to the lowest of 5512.5, 11025, 22050
// and 44100 Hz that is not below the file's rate (44100 Hz for higher rates).
// MP3: Layer III frames of MPEG-1, 2 or 2.5 (see Mp3Frames.h), kept as they are.
//
// The reader takes outside files: it never reads past the bytes it was given and never
// allocates what a file merely claims. Data it does not recognise plays 0 seconds and makes
// an empty sound; Problem() says why it was not taken. A sound whose samples in the movie would
// pass kMostMovieSoundBytes (a long WAV resampled to a higher rate) is not taken either, and
// nothing of it is resampled. A WAV whose data chunk claims more than the file holds, or an MP3
// whose last frame is cut, is taken as far as it plays, and IsCut() says so.
//
// A reader makes the bytes of its definition once and hands them to every DefineSound it makes,
// so one reading of a sound can define it in several movies without copying its samples. An
// observer (a seam) may count the work readers do on samples: each whole reading and each
// definition's bytes made.

#include "swfkit/Mp3Frames.h"
#include "swfkit/SoundRecords.h"

#include "toolbox/Seam.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace NSwfKit {

// The work on a sound's samples an observer is told of: a whole reading (every sample copied,
// and for a WAV resampled) and the bytes of a definition made (for an MP3 its frames gathered).
enum class ESoundWork { read, define };
using TSoundWorkObserver = std::function<void(ESoundWork)>;
// Installs the observer (none by default) and answers the one it replaces.
TSoundWorkObserver SetSoundWorkObserver(TSoundWorkObserver observer);
using CScopedSoundWorkObserver = lulib::TScopedSeam<TSoundWorkObserver, &SetSoundWorkObserver>;

// The most bytes a sound's samples may take in a movie: as much as a media file may hold.
constexpr uint64_t kMostMovieSoundBytes = uint64_t(512) << 20;

// Why a sound's data are not taken: neither WAV nor MP3; a WAV coded other than as plain PCM;
// its channels (1 or 2), rate (1,000 Hz or more) or sample size (8 or 16 bits) not one the
// movie plays; a WAV without its format or data chunk, or an MP3 whose tag claims more than
// the file holds (damaged); or samples in the movie past kMostMovieSoundBytes (too long).
enum class ESoundProblem { none, notSound, coding, channels, rate, sampleSize, damaged, tooLong };

// What a look at a sound's headers tells: its problem, the file's own channels, rate and bits
// (as far as read, for the wording of a problem), how long it plays and whether it is cut.
struct SSoundCheck {
    ESoundProblem problem = ESoundProblem::none;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    double seconds = 0;
    bool cut = false;
};

class CSoundReader {
public:
    enum class EKind { unknown, wav, mp3 };

    CSoundReader(const uint8_t* bytes, size_t length);
    // The same over a whole file that no one changes (never null): samples kept as they are
    // and MP3 frames are not copied but shared with the file, which the reader keeps.
    explicit CSoundReader(std::shared_ptr<const std::vector<uint8_t>> file);

    // The playing time alone (Time), read from the WAV's chunk headers or the MP3's frame
    // headers: no sample is copied or resampled.
    static double MeasureTime(const uint8_t* bytes, size_t length);
    // The same look at the headers, with what the reader makes of the file.
    static SSoundCheck Examine(const uint8_t* bytes, size_t length);
    // Whether the data begin as a RIFF/WAVE file: read as a WAV, by its chunk headers alone.
    static bool IsWav(const uint8_t* bytes, size_t length);

    // Why the data are not taken (none when they are), and the whole look at the headers.
    ESoundProblem Problem() const { return m_check.problem; }
    const SSoundCheck& Check() const { return m_check; }
    // The data end before the file says: the sound plays as far as they go.
    bool IsCut() const { return m_check.cut; }

    EKind Kind() const { return m_kind; }
    bool IsRecognised() const { return m_kind != EKind::unknown; }

    // The playing time in seconds: for a WAV its samples at its own rate, for an MP3 the audio
    // frames × samples per frame ÷ rate. 0 for data that is not recognised, but for a sound too
    // long for a movie (which is not taken, and plays that long all the same).
    double Time() const { return m_time; }

    // The sound as the movie holds it: samples per second (after resampling, for a WAV),
    // channels, and samples per channel. 0 when not recognised.
    double SampleRate() const { return m_rate; }
    int Channels() const { return m_channels; }
    uint32_t SamplesPerChannel() const { return m_samples; }

    // Format, rate, size and type codes of DefineSound and of the stream. Uncompressed
    // little-endian for a WAV; MP3 with the rate code of its MPEG version (44 kHz for MPEG-1,
    // 22 kHz for MPEG-2, 11 kHz for MPEG-2.5), whatever its exact rate: players decode the rate
    // from the frames. An unrecognised sound is 16-bit mono PCM at 5.5 kHz without samples.
    const SSoundFormat& Format() const { return m_format; }

    // The whole sound: the samples, or for an MP3 seek samples 0 and every audio frame. The
    // bytes are made at the first call and shared by the records of every later one.
    std::shared_ptr<CDefineSound> DefineSound(int soundId) const;

    // The head of the sound streamed in blocks of samplesPerBlock samples per channel, one block
    // a frame (SoundStreamHead2, playback and stream format alike).
    std::shared_ptr<CSoundStreamHead2> StreamHead(int samplesPerBlock) const;

    // How many blocks of samplesPerBlock carry the whole sound: the last may be short. 0 when
    // samplesPerBlock is not positive.
    uint32_t StreamBlockCount(int samplesPerBlock) const;

    // Block index of the stream: for PCM the samples [index × n, (index + 1) × n); for an MP3
    // the frames whose last sample falls into that range, after their sample count and the
    // seek samples (how many samples of the block's first frame belong to earlier blocks,
    // which a player starting at this block skips). A block past the end, or one that no
    // frame ends in, carries no samples. Throws CSwfError when an MP3 block's frames hold more
    // samples than its 16-bit count can say (blocks of nearly 65536 samples).
    std::shared_ptr<CSoundStreamBlock> StreamBlock(uint32_t index, int samplesPerBlock) const;

private:
    enum class ETake { everything, timeOnly };
    CSoundReader(const uint8_t* bytes, size_t length, ETake take,
                 std::shared_ptr<const std::vector<uint8_t>> file = nullptr);
    void ReadWav(const uint8_t* bytes, size_t length, ETake take);
    void ReadMp3(const uint8_t* bytes, size_t length, ETake take);
    size_t BytesPerSampleFrame() const;

    EKind m_kind = EKind::unknown;
    SSoundCheck m_check;
    SSoundFormat m_format{kSoundPcm, kSoundRate5k, 1, 0};
    double m_time = 0;
    double m_rate = 0;
    int m_channels = 0;
    uint32_t m_samples = 0;
    // WAV: the samples as the movie holds them (also the definition's bytes) from m_offset on;
    // MP3: the file. A shared file the reader was made over serves for both when it can.
    std::shared_ptr<const std::vector<uint8_t>> m_data = std::make_shared<const std::vector<uint8_t>>();
    size_t m_offset = 0;
    std::shared_ptr<const std::vector<uint8_t>> m_file;
    // The definition's bytes once made.
    mutable std::shared_ptr<const std::vector<uint8_t>> m_defined;
    SMp3Stream m_mp3;
};

// The playing time of a sound file in seconds (CSoundReader::MeasureTime), in the form the
// model's sound items take it.
double SoundPlayingTime(const unsigned char* bytes, int length);

}  // namespace NSwfKit
