#include "resources/embedded/OtherFileResource.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

struct SSkinBytes {
    const char* fileName;
    const unsigned char* bytes;
    size_t length;
};

// The generated arrays: kAboutSwf, kLuPlayer, kSkin0 to kSkin25 and the table kSkins.
#include "EmbeddedMovies.inc"

static_assert(sizeof kSkins / sizeof kSkins[0] == NPrevPlayerImages::kSkinCount, "one row per skin");

}  // namespace

namespace NOtherFileResource {

SFileBytes GetAboutSwf()
{
    return {kAboutSwf, static_cast<int>(sizeof kAboutSwf)};
}

wxSize GetAboutSwfSize()
{
    return wxSize(480, 270);
}

SFileBytes GetLuPlayer()
{
    return {kLuPlayer, static_cast<int>(sizeof kLuPlayer)};
}

bool WriteImagesForPreviews(const wxString& folder)
{
    bool (*const writers[])(const wxString&) = {
        NPrevPlayerImages::Write0,  NPrevPlayerImages::Write1,  NPrevPlayerImages::Write2,  NPrevPlayerImages::Write3,
        NPrevPlayerImages::Write4,  NPrevPlayerImages::Write5,  NPrevPlayerImages::Write6,  NPrevPlayerImages::Write7,
        NPrevPlayerImages::Write8,  NPrevPlayerImages::Write9,  NPrevPlayerImages::Write10, NPrevPlayerImages::Write11,
        NPrevPlayerImages::Write12, NPrevPlayerImages::Write13, NPrevPlayerImages::Write14, NPrevPlayerImages::Write15,
        NPrevPlayerImages::Write16, NPrevPlayerImages::Write17, NPrevPlayerImages::Write18, NPrevPlayerImages::Write19,
        NPrevPlayerImages::Write20, NPrevPlayerImages::Write21, NPrevPlayerImages::Write22, NPrevPlayerImages::Write23,
        NPrevPlayerImages::Write24, NPrevPlayerImages::Write25,
    };
    // A skin that cannot be written does not keep the others from being tried.
    bool all = true;
    for (auto* write : writers)
        all = write(folder) && all;
    return all;
}

}  // namespace NOtherFileResource

namespace NPrevPlayerImages {

SSkin GetSkin(int index)
{
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kSkinCount))
        return {nullptr, nullptr, 0};
    const SSkinBytes& s = kSkins[index];
    return {s.fileName, s.bytes, s.length};
}

bool Write(int index, const wxString& folder)
{
    const SSkin skin = GetSkin(index);
    if (!skin.fileName)
        return false;
    wxLogNull quiet;  // the caller reports the failure
    const wxString path = folder + wxFileName::GetPathSeparator() + wxString::FromUTF8(skin.fileName);
    // A temporary file beside the skin, renamed over it once complete; dropped on failure.
    wxTempFile file;
    return file.Open(path) && file.Write(skin.bytes, skin.length) && file.Commit();
}

#define QUILLO_SKIN_WRITER(n)             \
    bool Write##n(const wxString& folder) \
    {                                     \
        return Write(n, folder);          \
    }
QUILLO_SKIN_WRITER(0)
QUILLO_SKIN_WRITER(1)
QUILLO_SKIN_WRITER(2)
QUILLO_SKIN_WRITER(3)
QUILLO_SKIN_WRITER(4)
QUILLO_SKIN_WRITER(5)
QUILLO_SKIN_WRITER(6)
QUILLO_SKIN_WRITER(7)
QUILLO_SKIN_WRITER(8)
QUILLO_SKIN_WRITER(9)
QUILLO_SKIN_WRITER(10)
QUILLO_SKIN_WRITER(11)
QUILLO_SKIN_WRITER(12)
QUILLO_SKIN_WRITER(13)
QUILLO_SKIN_WRITER(14)
QUILLO_SKIN_WRITER(15)
QUILLO_SKIN_WRITER(16)
QUILLO_SKIN_WRITER(17)
QUILLO_SKIN_WRITER(18)
QUILLO_SKIN_WRITER(19)
QUILLO_SKIN_WRITER(20)
QUILLO_SKIN_WRITER(21)
QUILLO_SKIN_WRITER(22)
QUILLO_SKIN_WRITER(23)
QUILLO_SKIN_WRITER(24)
QUILLO_SKIN_WRITER(25)
#undef QUILLO_SKIN_WRITER

}  // namespace NPrevPlayerImages
