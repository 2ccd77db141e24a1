// Embedded FLV video: stream definition, frames, placements with ratios, and the MP3 stream.

#include "swfwriters/SwfVideo.h"

#include "swfwriters/SwfMovie.h"

#include "swfkit/DefineVideo.h"

#include <algorithm>

using namespace NSwfKit;

namespace {

// One frame's share of the sound at the movie's rate, computed in single precision.
int SamplesPerBlock(const CSoundReader& reader, const luSwfMovie& movie)
{
    // A rate of zero or less gives 0, which AddToObjectList takes as no block to write. The
    // fraction is cut off: 44100 samples a second at 24 frames a second is 1837.5, so 1837.
    const float rate = movie.GetFrameRate();
    return rate > 0 ? static_cast<int>(static_cast<float>(reader.SampleRate()) / rate) : 0;
}

}  // namespace

luSwfVideo::luSwfVideo(int width, int height, const unsigned char* data, unsigned long length)
    : luSwfShape(0, 0, width, height)
{
    // With a null pointer the length must be 0, so that the range copied into m_data below is
    // empty.
    if (!data)
        length = 0;
    std::vector<uint8_t> audio;
    // A failed read puts back a default CFlvInfo, so no half-filled values reach the later steps.
    if (!GetFlvFileInfo(data, length, &m_info, &audio))
        m_info = CFlvInfo();
    // Frames past the largest page are not defined: a player would make room for the picture
    // claimed.
    if (CheckFlvFrames(m_info, data, length) == EFlvProblem::pastPage)
        m_info.h263SizeRead = m_info.screenSizeRead = m_info.screen2SizeRead = m_info.vp6SizeRead =
            m_info.vp6AlphaSizeRead = false;
    // AddToObjectList cuts the frames out of this copy by their offsets in the file, so the
    // caller's buffer isn't needed for them afterwards.
    m_data = std::make_shared<std::vector<uint8_t>>(data, data + length);
    m_dataLength = length;
    // A null reader means no MP3 sound, and the sound steps test for it. Clearing the size flags
    // above doesn't touch hasAudio, so a video without a picture can still have a reader.
    if (m_info.hasAudio && !audio.empty())
        m_soundReader = std::make_shared<CSoundReader>(audio.data(), audio.size());
}

void luSwfVideo::ReportSoundLeftOut(luSwfMovie& movie, SSwfNotice::EKind kind, const char* detail)
{
    if (m_soundReported)
        return;
    m_soundReported = true;
    movie.AddNotice({kind, wxString(), detail});
}

void luSwfVideo::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    // Later calls must leave the indices alone, as AddToObjectList calls this on every frame and a
    // reset would restart picture and sound.
    if (m_definitionWritten)
        return;
    if (m_info.AnySizeRead()) {
        // Ids are taken from the outermost movie because nested movies share one set of character
        // ids.
        const int id = movie.GetTopMovie().GetNewID();
        SVideoStream stream;
        stream.frameCount = std::min(m_info.frameCount, kMaxFrames);
        stream.width = m_info.width;
        stream.height = m_info.height;
        stream.deblocking = m_info.codec == CFlvInfo::kCodecVP6 || m_info.codec == CFlvInfo::kCodecVP6Alpha ? 4 : 0;
        stream.smoothing = false;
        stream.codec = m_info.codec;
        records.push_back(std::make_shared<CDefineVideoStream>(id, stream));
        m_characterId = id;
    }
    // Set even when no size was read: the definition isn't tried again, and m_characterId stays as
    // it was.
    m_definitionWritten = true;
    m_frameIndex = 0;
    m_blockIndex = 0;
}

void luSwfVideo::WriteSoundHead(TSwfRecords& records, luSwfMovie& movie)
{
    if (!m_info.hasAudio && m_info.hasOtherAudio)
        ReportSoundLeftOut(movie, SSwfNotice::EKind::videoSoundNotMp3, "the video's audio is not MP3");
    if (!m_soundReader)
        return;
    // Returning before the claim leaves the timeline's stream head free for another sound.
    if (!m_soundReader->IsRecognised()) {
        ReportSoundLeftOut(movie, SSwfNotice::EKind::videoSoundNotMp3, "the video's audio could not be read as MP3");
        return;
    }
    // Only a fresh claim writes a head. A video that already holds the stream adds no second one,
    // and a refused video writes no blocks either, because AddToObjectList checks the owner.
    switch (movie.ClaimStreamHead(luSwfMovie::EStreamHead::video, this)) {
    case luSwfMovie::EStreamClaim::taken: {
        const int samplesPerBlock = SamplesPerBlock(*m_soundReader, movie);
        records.push_back(m_soundReader->StreamHead(samplesPerBlock));
        break;
    }
    case luSwfMovie::EStreamClaim::own:
        break;
    case luSwfMovie::EStreamClaim::refused:
        ReportSoundLeftOut(movie, SSwfNotice::EKind::videoSoundLeftOut, "the timeline already streams another sound");
        break;
    }
}

void luSwfVideo::AddPlaceObject(TSwfRecords& records, luSwfMovie& movie, int frameIndex)
{
    // Without a defined stream there is no character to place, but a modification of an existing
    // placement needs none.
    if (m_characterId < 0 && !m_placeAsModify)
        return;
    SPlacement placement = CreatePlacement(movie);
    placement.ratio = frameIndex;
    if (movie.GetTopSwfVersion() < 8)
        records.push_back(std::make_shared<CPlaceObject2>(std::move(placement)));
    else
        records.push_back(std::make_shared<CPlaceObject3>(std::move(placement), std::nullopt));
}

void luSwfVideo::AddPlaceObject(TSwfRecords& records, luSwfMovie& movie)
{
    AddPlaceObject(records, movie, m_frameIndex);
}

void luSwfVideo::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    // Below the minimum target nothing is written, neither definition nor sound.
    if (movie.GetTopMovie().GetTargetCode() < kMinTargetCode)
        return;
    const int frames = std::min(m_info.frameCount, kMaxFrames);
    // The head has to come before the first sound block, which this same call may write below. A
    // file without video frames claims no stream here.
    if (!m_placedByParent && m_frameIndex == 0 && frames > 0)
        WriteSoundHead(records, movie);
    WriteDefine(records, movie, frame);
    // A video placed by its parent gets only its definition from this call.
    if (m_placedByParent)
        return;

    // The last frame number is 65534: the frame count itself must fit in 16 bits.
    // A stream never defined (no picture size found) has nothing to show.
    if (m_characterId >= 0 && m_frameIndex >= 0 && m_frameIndex < frames) {
        AddPlaceObject(records, movie, m_frameIndex);
        // The index is below the frame count, so m_info.frames must hold an entry for every
        // counted frame.
        const flvVideoInfo& entry = *m_info.frames[static_cast<size_t>(m_frameIndex)];
        // dataPosition counts bits, and the dropped bytes come off the front only, as the end is
        // reckoned from the undropped start. With position 800, length 50 and 1 byte to drop,
        // bytes 101 up to but not including 150 are copied, 49 in all.
        const uint64_t start = entry.dataPosition / 8 + entry.leadingBytesToDrop;
        const uint64_t end = entry.dataPosition / 8 + entry.dataLength;
        // A frame that is empty after the drop, or that runs past the data, gets no VideoFrame,
        // though its placement is already written.
        if (start < end && end <= m_data->size())
            records.push_back(std::make_shared<CVideoFrame>(
                m_characterId, m_frameIndex,
                std::vector<uint8_t>(m_data->begin() + static_cast<std::ptrdiff_t>(start),
                                     m_data->begin() + static_cast<std::ptrdiff_t>(end))));
    }

    // This stands outside the picture test so that sound goes on after the last frame. The owner
    // test keeps a refused video from adding blocks to another sound's stream.
    if (m_soundReader && movie.GetStreamHead() == luSwfMovie::EStreamHead::video &&
        movie.GetStreamHeadOwner() == this) {
        const int samplesPerBlock = SamplesPerBlock(*m_soundReader, movie);
        const uint32_t blocks = m_soundReader->StreamBlockCount(samplesPerBlock);
        if (samplesPerBlock > 0 && static_cast<uint32_t>(m_blockIndex) < blocks) {
            records.push_back(m_soundReader->StreamBlock(static_cast<uint32_t>(m_blockIndex), samplesPerBlock));
            // The block index moves here alone, one a call, apart from the frame index that the
            // caller sets.
            ++m_blockIndex;
        }
    }
}
