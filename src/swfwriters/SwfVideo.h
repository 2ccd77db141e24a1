#pragma once
// An FLV video embedded in a movie: a DefineVideoStream once, then on every frame its
// placement, with the frame number as the ratio, and the VideoFrame of that number; the FLV's
// MP3 audio plays as the timeline's streamed sound, a head and one block a frame, going on
// after the last picture until the sound ends. Only players of target code 80 and above get
// anything of it.
//
// The publisher moves the frame index: 0 on a new placement, one on for every frame after it.
// Frame numbers are 16 bits, so at most 65535 frames are defined and frames 0 to 65534
// written. The timeline has one stream head: a video writes its head and blocks only while no
// other stream holds it (SwfMovie.h), and reports its sound as left out otherwise; audio that
// is not MP3 is left out and reported as well.

#include "swfwriters/FlvInfo.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"

#include "swfkit/SoundReader.h"

#include <cstdint>
#include <memory>
#include <vector>

class luSwfVideo : public luSwfShape {
public:
    // Lowest player target code that plays embedded video.
    static constexpr int kMinTargetCode = 80;
    // Frame numbers are 16 bits.
    static constexpr int kMaxFrames = 65535;

    // width and height in twips; the data is copied. Data that is not FLV, or whose frames
    // are larger than the largest page (CheckFlvFrames), makes a video that writes no picture (its MP3 sound still
    // plays).
    luSwfVideo(int width, int height, const unsigned char* data, unsigned long length);

    // DefineVideoStream once, when the FLV's picture size was read; resets both indices.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    // The sound head at frame index 0, the definition, the placement and VideoFrame of the
    // frame index, and the next sound block.
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    // The placement with the ratio frameIndex (the frame number that ratio shows):
    // PlaceObject2 below SWF 8, PlaceObject3 without filters from SWF 8.
    void AddPlaceObject(TSwfRecords& records, luSwfMovie& movie, int frameIndex);
    void AddPlaceObject(TSwfRecords& records, luSwfMovie& movie) override;
    // The SoundStreamHead2 of the MP3 audio, when the timeline's head is free.
    void WriteSoundHead(TSwfRecords& records, luSwfMovie& movie);

    int GetFrameIndex() const { return m_frameIndex; }
    void SetFrameIndex(int index) { m_frameIndex = index; }
    EKind GetKind() const override { return EKind::video; }
    int GetFrameNumber() const override { return m_frameIndex; }
    void SetFrameNumber(int number) override { m_frameIndex = number; }
    const CFlvInfo& GetFlvInfo() const { return m_info; }
    bool HasSound() const { return m_soundReader != nullptr; }

private:
    // Whether this video's sound may stream in the movie; reports once why not.
    void ReportSoundLeftOut(luSwfMovie& movie, SSwfNotice::EKind kind, const char* detail);

    unsigned long m_dataLength = 0;
    std::shared_ptr<std::vector<uint8_t>> m_data;
    std::shared_ptr<NSwfKit::CSoundReader> m_soundReader;
    int m_frameIndex = 0;
    int m_blockIndex = 0;
    CFlvInfo m_info;
    bool m_soundReported = false;
    bool m_ownsStream = false;
};
