// Refusals and notes for sound and video files, worded from the string table.

#include "publish/movie/MediaVerdict.h"

#include "resources/LocDependString.h"
#include "swfkit/SoundReader.h"
#include "swfwriters/FlvInfo.h"
#include "toolbox/MediaFile.h"
#include "toolbox/WxFormat.h"

#include <cmath>

namespace S = NLocDependString;

namespace NMediaVerdict {

namespace {

// The lowest rate a WAV is taken at (the reader's own bound).
constexpr int kLeastWavRate = 1000;

// The shift turns the bound into whole megabytes of 1,048,576 bytes for the message texts only;
// size checks compare the bytes themselves.
constexpr uint64_t kMostMegabytes = NMediaFile::kMostBytes >> 20;

}  // namespace

wxString Duration(double seconds)
{
    // Zero, negative, infinite and NaN lengths all become 0 before the cast, because casting NaN
    // or infinity to an integer is undefined. Other lengths go to the nearest second, so 3599.5
    // becomes 3600 and shows as "1:00:00".
    const auto whole = static_cast<long long>(std::isfinite(seconds) && seconds > 0 ? std::floor(seconds + 0.5) : 0);
    // Hours are neither padded nor wrapped: 3725 seconds gives 1, then 62 % 60 = 2, then 5, shown
    // as "1:02:05".
    return wxString::Format("%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
}

SVerdict OnSound(const wxString& path, const unsigned char* bytes, size_t length)
{
    using NSwfKit::ESoundProblem;
    const NSwfKit::SSoundCheck check = NSwfKit::CSoundReader::Examine(bytes, length);
    SVerdict verdict;
    // There is no default: a problem added to the reader without a case here would leave both
    // texts empty, which means the file is taken as it is.
    switch (check.problem) {
    case ESoundProblem::none:
        // The cut is tested first, so a cut file gets the note whatever its length, and the
        // refusal for emptiness is left to files that are not cut. The negated comparison also
        // catches a NaN length.
        if (check.cut)
            verdict.note = lulib::wx_format(S::msg_sound_cut, path, Duration(check.seconds));
        else if (!(check.seconds > 0))
            verdict.refusal = lulib::wx_format(S::msg_e_sound_empty, path);
        break;
    case ESoundProblem::notSound:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_not_sound, path);
        break;
    case ESoundProblem::coding:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_coding, path);
        break;
    case ESoundProblem::channels:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_channels, path, check.channels);
        break;
    case ESoundProblem::rate:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_rate, path, check.rate, kLeastWavRate);
        break;
    case ESoundProblem::sampleSize:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_sample_size, path, check.bits);
        break;
    case ESoundProblem::damaged:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_damaged, path);
        break;
    case ESoundProblem::tooLong:
        verdict.refusal = lulib::wx_format(S::msg_e_sound_too_long, path, Duration(check.seconds), kMostMegabytes);
        break;
    }
    return verdict;
}

wxString WavRefusal(const wxString& path, const unsigned char* bytes, size_t length)
{
    // An empty answer here means "not weighed", not "accepted": other kinds of file still need
    // OnSound.
    if (!NSwfKit::CSoundReader::IsWav(bytes, length))
        return wxString();
    // The note is dropped, so a WAV that is merely cut gives an empty text here, and its note has
    // to come from a call of OnSound.
    return OnSound(path, bytes, length).refusal;
}

SVerdict OnVideo(const wxString& path, const unsigned char* bytes, size_t length)
{
    SVerdict verdict;
    CFlvInfo info;
    const auto size = static_cast<unsigned long>(length);
    if (!bytes || !GetFlvFileInfo(bytes, size, &info, nullptr))
        return verdict;  // no FLV: the video item's reader refuses it
    // The frame check relies on the info filled in by the header read above, so the two calls keep
    // this order and get the same bytes and size.
    switch (CheckFlvFrames(info, bytes, size)) {
    case EFlvProblem::none:
        if (info.cut)
            verdict.note = lulib::wx_format(S::msg_video_cut, path, info.frameCount);
        break;
    case EFlvProblem::notVideo:
        verdict.refusal = lulib::wx_format(S::msg_e_video_not_flv, path);
        break;
    case EFlvProblem::pastPage:
        verdict.refusal = lulib::wx_format(S::msg_e_video_past_page, path, info.width, info.height, kMostVideoSide);
        break;
    case EFlvProblem::claimsMore:
        verdict.refusal = lulib::wx_format(S::msg_e_video_claims_more, path, info.width, info.height);
        break;
    }
    return verdict;
}

wxString SoundNotRead(const wxString& path, uint64_t fileBytes)
{
    // The size decides the wording before unreadability is assumed. The bound itself is still
    // allowed, so a file of exactly kMostBytes that failed to read is called unreadable, not too
    // large.
    if (fileBytes > NMediaFile::kMostBytes)
        return lulib::wx_format(S::msg_e_sound_file_too_large, path, kMostMegabytes);
    return lulib::wx_format(S::msg_e_sound_unreadable, path);
}

wxString VideoNotRead(const wxString& path, uint64_t fileBytes)
{
    if (fileBytes > NMediaFile::kMostBytes)
        return lulib::wx_format(S::msg_e_video_file_too_large, path, kMostMegabytes);
    return lulib::wx_format(S::msg_e_video_unreadable, path);
}

}  // namespace NMediaVerdict
