#pragma once
// What the program tells the user of a sound or video file it is asked to add: why it is
// refused (its file named, the reason worded from the string table: format, channels, rate,
// sample size, size, damage, length), or, for a file taken as far as it plays, a note saying it
// is cut short. The verdicts read headers only: no sample is copied, no frame decoded.

#include <cstddef>
#include <cstdint>
#include <wx/string.h>

namespace NMediaVerdict {

// A verdict: a refusal (the file is not added), or a note for a file that is added; both empty
// when the file is taken as it is.
struct SVerdict {
    wxString refusal;
    wxString note;
};

// How long a sound plays, as hours, minutes and seconds ("2:00:00", "0:00:03").
wxString Duration(double seconds);

// A sound file of length bytes at path (shown as given).
SVerdict OnSound(const wxString& path, const unsigned char* bytes, size_t length);
// The refusal of a WAV sound read from its headers alone, before its samples are: its format,
// channels, rate, sample size, damage or length; empty for a WAV taken and for any other file
// (an MP3's frames are all walked, so it is weighed once read).
wxString WavRefusal(const wxString& path, const unsigned char* bytes, size_t length);
// A video file of length bytes at path; bytes that are no FLV at all are left to the video
// item's own reader (no verdict).
SVerdict OnVideo(const wxString& path, const unsigned char* bytes, size_t length);

// A sound or video file that could not be read whole: larger than the most a media file may
// be (fileBytes past NMediaFile::kMostBytes), or unreadable.
wxString SoundNotRead(const wxString& path, uint64_t fileBytes);
wxString VideoNotRead(const wxString& path, uint64_t fileBytes);

}  // namespace NMediaVerdict
