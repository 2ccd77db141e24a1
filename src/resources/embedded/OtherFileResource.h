#pragma once
// The movies compiled into the program and the preview player's skins. GetAboutSwf and
// GetLuPlayer hand out a movie's constant bytes (a compressed SWF, valid for the whole run),
// which callers write to a file as they are. WriteImagesForPreviews writes the 26 JPEG skins of
// the player's control bar into a folder.
//
// Writing a skin goes through a temporary file in the same folder that is renamed over the
// skin's name when complete: an existing skin is replaced whole or not at all, and no half-
// written file is left under a skin's name.

#include <cstddef>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace NOtherFileResource {

struct SFileBytes {
    const unsigned char* bytes;
    int length;
};

// The About box's animation: SWF 9, 480 x 270, 24 frames a second, 60 frames.
SFileBytes GetAboutSwf();
// The size at which the About box shows its movie: 480 x 270.
wxSize GetAboutSwfSize();
// The preview player: SWF 8, 800 x 600, 30 frames a second, one frame. It reads
// "previewinfo.txt" beside it and its skins from the "images" folder beside it.
SFileBytes GetLuPlayer();

// Writes the 26 skins into folder (a path without trailing separator) in their order, each
// tried whatever became of the others. True when every skin was written; false when one could
// not be (a missing folder, a path that is no folder, a full disk, a folder under a skin's
// name). Nothing is logged.
bool WriteImagesForPreviews(const wxString& folder);

}  // namespace NOtherFileResource

namespace NPrevPlayerImages {

constexpr int kSkinCount = 26;

struct SSkin {
    const char* fileName;  // "back.jpg", "head_d.jpg", ...
    const unsigned char* bytes;
    size_t length;
};

// Skin number index (0..25) in the order they are written; an empty record (null name, no
// bytes) outside that range.
SSkin GetSkin(int index);

// Writes skin number index into folder; false when it could not be written (or index is out of
// range).
bool Write(int index, const wxString& folder);

// One writer per skin, in the order WriteImagesForPreviews calls them.
bool Write0(const wxString& folder);
bool Write1(const wxString& folder);
bool Write2(const wxString& folder);
bool Write3(const wxString& folder);
bool Write4(const wxString& folder);
bool Write5(const wxString& folder);
bool Write6(const wxString& folder);
bool Write7(const wxString& folder);
bool Write8(const wxString& folder);
bool Write9(const wxString& folder);
bool Write10(const wxString& folder);
bool Write11(const wxString& folder);
bool Write12(const wxString& folder);
bool Write13(const wxString& folder);
bool Write14(const wxString& folder);
bool Write15(const wxString& folder);
bool Write16(const wxString& folder);
bool Write17(const wxString& folder);
bool Write18(const wxString& folder);
bool Write19(const wxString& folder);
bool Write20(const wxString& folder);
bool Write21(const wxString& folder);
bool Write22(const wxString& folder);
bool Write23(const wxString& folder);
bool Write24(const wxString& folder);
bool Write25(const wxString& folder);

}  // namespace NPrevPlayerImages
