#pragma once
// Sounds in a movie: an event sound (a WAV or MP3 file defined once and started on frames,
// optionally between an in and an out point), and the streamed sound the publisher uses to
// keep the timeline in step with the sound clock (a head, then one block a frame). Nothing of
// it is written for targets below 50 (Flash Lite), whose players take no such records.
//
// Items that play the same sound data share it (luSwfSound::Shared): the data is read once for
// the whole file, the outermost movie defines it once, and every item starts that definition.
// A nested movie (a clip's timeline) starts the outermost movie's definition when it lies in a
// frame no later than the one the clip's sprite is defined in, and otherwise defines the sound
// once for itself: a sprite can name only what the file defines before it.

#include "swfwriters/SwfObject.h"

#include "swfkit/SoundReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the sound objects of one sound data share in one file: the reading of the data, the
// definition written into the outermost movie's own timeline (its character id, -1 before, and
// its frame), and whether the movie was told that the data is left out. Definitions written
// into nested timelines are kept by those movies (luSwfMovie::soundIds).
struct SSwfSoundDefinition {
    std::shared_ptr<const NSwfKit::CSoundReader> reader;
    int fileId = -1;
    int fileFrame = 0;
    bool reported = false;
};

class luSwfSound : public luSwfObject {
public:
    // An empty sound: 0 seconds, writes nothing.
    luSwfSound() = default;
    // A sound over its own copy of the file's bytes, with a definition of its own.
    luSwfSound(const unsigned char* data, unsigned long length);
    // A sound over a definition (and its reading, never empty) that other sound objects may
    // share: however many of them are written into a timeline, one DefineSound is at most, and
    // each starts it under its id.
    explicit luSwfSound(std::shared_ptr<SSwfSoundDefinition> definition);

    // A new sound object for one item that plays the data, sharing the reading and definitions
    // of every object made for the same key in the movie's file. key tells the data from any
    // other (its digest); the data is read only when the key is new to the file.
    static std::shared_ptr<luSwfSound> Shared(luSwfMovie& movie, const std::string& key, const unsigned char* data,
                                              unsigned long length);
    // The same over the whole file shared (never null), whose samples the movie writes from
    // where they lie: no copy of a sound kept as it is.
    static std::shared_ptr<luSwfSound> Shared(luSwfMovie& movie, const std::string& key,
                                              std::shared_ptr<const std::vector<uint8_t>> file);

    // Part to play, counted at rate units per second (0: from the start, to the end, none).
    void SetInOutPoint(unsigned in, unsigned out, float rate);
    // Playing time in seconds; 0 for an empty sound or data that is not recognised.
    double GetTime() const;
    // The data is not a sound the reader knows: the sound writes nothing, and the first movie
    // it is added to hears of it (a notice).
    bool IsSkipped() const { return m_reader && !m_reader->IsRecognised(); }

    // DefineSound once per movie, for targets of 50 and above; none when the objects sharing the
    // definition have one that the movie may start already. Both throw NSwfKit::CSwfSoundTooLong
    // for a sound whose samples would pass what a movie's sound may hold.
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
    std::shared_ptr<const NSwfKit::CSoundReader> m_reader;
    std::shared_ptr<SSwfSoundDefinition> m_definition = std::make_shared<SSwfSoundDefinition>();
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
