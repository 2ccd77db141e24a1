#pragma once
// The pictures of video items' own frames for the video export. Each video's FLV is read as the
// movie's writer reads it (CFlvInfo), so frame k is the picture of the k-th video record the
// published movie carries; the records are decoded with libavcodec (Sorenson H.263, screen
// video 1 and 2, VP6 and VP6 with alpha), one decoder kept per video for the run. Going forward
// decodes on from the last frame or from the nearest key frame; going back starts again from
// the key frame at or before the frame asked for.
//
// A video whose stream the movie cannot define (no picture size read), with no frames, of a
// codec that cannot be decoded, or whose frames CheckFlvFrames refuses (larger than the largest
// page, or claiming more than their data hold) has no pictures; the decoder never makes room
// for a picture past the largest page, whatever a later frame's header claims; a frame that does not decode shows the
// last picture decoded before it, as a player does.

#include "composer/BuildContext.h"

#include <map>
#include <memory>

class CFlvPictures : public NImageBuilder::IVideoPictures {
public:
    CFlvPictures();
    ~CFlvPictures() override;
    CFlvPictures(const CFlvPictures&) = delete;
    CFlvPictures& operator=(const CFlvPictures&) = delete;

    // Frames past the last show the last; invalid when the video has no pictures.
    wxImage Picture(const std::shared_ptr<CLuVideoItem>& video, int frame) override;

private:
    class CDecoder;
    // One decoder a video's bytes (copies of an item share them).
    std::map<const unsigned char*, std::unique_ptr<CDecoder>> m_decoders;
};
