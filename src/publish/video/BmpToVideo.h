#pragma once
// CBmpToVideo writes pictures as the frames of a video file with the ffmpeg libraries. The
// file's extension chooses the container and the container its usual video codec: ".wmv" is
// ASF with MS-MPEG-4 v3, ".mov" is QuickTime with H.264 (libx264). Every frame is sent once,
// in order, with its index as its time stamp, and is converted to the encoder's pixel format
// on the way, on a thread of the encoder's own, so that the caller can draw the next frame in
// the meantime. The frame rate is kept as an exact fraction (12.5 frames per second is 25/2).
//
// Failures answer false and leave no file behind: a file that SetOutputFile opened is removed
// again unless CloseVideo finishes it. GetFault says what went wrong.

#include "publish/video/RgbaImage.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <wx/string.h>

class CBmpToVideo {
public:
    enum EFault {
        vf_None,
        // The extension names no container that holds video.
        vf_Format,
        // A frame rate that is not a positive finite number, a size or bit rate that is not
        // positive.
        vf_Parameters,
        // No encoder for the container's codec, or the encoder refused the parameters.
        vf_Encoder,
        // The file could not be created.
        vf_File,
        // Encoding or writing failed after the file was opened.
        vf_Write,
        // Called out of order: a frame without an open output, a frame of another size.
        vf_Usage,
    };

    CBmpToVideo();
    virtual ~CBmpToVideo();
    CBmpToVideo(const CBmpToVideo&) = delete;
    CBmpToVideo& operator=(const CBmpToVideo&) = delete;

    // Opens the video file at path (UTF-8 as a whole, no length limit; an existing file is
    // replaced) for frames of the given size at frameRate frames per second, encoded at
    // about bitRate bits per second. The frames are encoded at the size rounded up to even
    // numbers, the last column and row repeated. True when the file is open and its header
    // written. Closes a video still open first (as CloseVideo would).
    virtual bool SetOutputFile(const wxString& path, double frameRate, const luwx::geom::CSizeI& size, int bitRate);
    // Appends the picture (of the size given to SetOutputFile; its alpha is ignored) as the
    // next frame. The picture is copied: a thread of the encoder's own converts and encodes it
    // while the caller goes on (at most two frames wait for it). False when no video is open,
    // the size differs or encoding or writing an earlier frame failed; such a failure of the
    // library shows at the next call, AddFrame or CloseVideo, and after it the video can only
    // be closed, and CloseVideo answers false.
    virtual bool AddFrame(const CRgbaImage& image);
    // AddFrame without the copy: the picture's pixels go to the encoder as they are, and image
    // is left holding the buffer of an earlier, encoded frame (of the frame size, or empty
    // before there is one) with unspecified pixels, for the caller to draw the next frame in.
    // On false image is left as it was.
    virtual bool HandOverFrame(CRgbaImage* image);
    // Takes the frames the encoder still holds, writes the trailer and closes the file. True
    // when the file is complete; otherwise the file is removed.
    virtual bool CloseVideo();

    bool IsOpen() const;
    // The size the frames are encoded at (0 × 0 while no video is open).
    luwx::geom::CSizeI GetVideoSize() const;
    // What the last failure was, and the library's text for it where it gave one.
    EFault GetFault() const { return m_fault; }
    const wxString& GetFaultDetail() const { return m_faultDetail; }

private:
    struct SOutput;

    bool Fail(EFault fault, int libraryError = 0);
    // True when a video is open, no failure is pending and image has the frame size.
    bool CanTake(const CRgbaImage& image);
    // True, with the fault recorded, when encoding or writing a frame has failed.
    bool TakeThreadFault();
    // Frees the library's objects; removes the file unless keepFile.
    bool Release(bool keepFile);

    std::unique_ptr<SOutput> m_output;
    EFault m_fault = vf_None;
    wxString m_faultDetail;
};
