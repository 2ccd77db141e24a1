#pragma once
// Sounds in a movie: an event sound (a WAV or MP3 file defined once and started on frames,
// optionally between an in and an out point), and the streamed sound the publisher uses to
// keep the timeline in step with the sound clock (a head, then one block a frame). Nothing of
// it is written for targets below 50 (Flash Lite), whose players take no such records.

#include "swfwriters/SwfObject.h"

#include "swfkit/SoundReader.h"

#include <cstdint>
#include <memory>
#include <vector>

class luSwfSound : public luSwfObject {
public:
    // An empty sound: 0 seconds, writes nothing.
    luSwfSound() = default;
    // A sound over its own copy of the file's bytes.
    luSwfSound(const unsigned char* data, unsigned long length);

    // Part to play, counted at rate units per second (0: from the start, to the end, none).
    void SetInOutPoint(unsigned in, unsigned out, float rate);
    // Playing time in seconds; 0 for an empty sound or data that is not recognised.
    double GetTime() const;
    // The data is not a sound the reader knows: the sound writes nothing, and the first movie
    // it is added to hears of it (a notice).
    bool IsSkipped() const { return m_reader && !m_reader->IsRecognised(); }

    // DefineSound once per movie, for targets of 50 and above.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    // The definition, then a StartSound that does not start the sound again while it plays,
    // with the in and out points as samples at 44.1 kHz.
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

private:
    // Whether the sound may be written into the movie; tells the movie once of a sound it skips.
    bool Writable(luSwfMovie& movie);

    uint32_t m_in = 0;
    uint32_t m_out = 0;
    float m_rate = 0;
    std::shared_ptr<NSwfKit::CSoundReader> m_reader;
    bool m_reported = false;
};

// The head of the silent synchronisation stream: ADPCM, 5.5 kHz, 16-bit mono.
class luSwfSoundStream : public luSwfObject {
public:
    explicit luSwfSoundStream(unsigned long samplesPerBlock) : m_samplesPerBlock(samplesPerBlock) {}

    // The head once, unless a video's stream holds the timeline's head; throws
    // NSwfKit::CSwfError when the samples per block exceed 65535.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

private:
    unsigned long m_samplesPerBlock;
};

// One frame's block of the silent stream, left out where a video's stream holds the timeline's
// head. The same block may be added to many frames.
class luSwfSoundStreamBlock : public luSwfObject {
public:
    // The first length bytes of data (at most all of them), shared with whoever made them.
    luSwfSoundStreamBlock(std::shared_ptr<std::vector<uint8_t>> data, unsigned long length)
        : m_data(std::move(data)), m_length(length)
    {
    }

    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

private:
    std::shared_ptr<std::vector<uint8_t>> m_data;
    unsigned long m_length;
};
