#pragma once
// The compiled-in animation presets ("Fade in", "Wavy to the side", "Pop-out", ...): what each
// one creates, its display name, the kind of variant it takes (direction, rotation sense,
// axis) with its default, and where its GIF thumbnail and variant previews are found.
//
// The table is built on first use and lives until the program ends; the pointers it hands out
// stay valid that long. Call from the GUI thread.

#include "toolbox/Seam.h"

#include <cstdint>
#include <wx/arrstr.h>
#include <wx/string.h>

class SAnimationSettingInfo {
public:
    // The preset kinds; also the ids of the kind buttons of the wizard's first dialog.
    enum { type_Emphasis = 6099, type_Appear = 6100, type_Move = 6101, type_Disappear = 6102 };
    // What a preset creates.
    enum { ani_Fade = 1, ani_Move = 2, ani_Effect = 3 };
    // How many presets the table holds.
    static constexpr int kCount = 70;

    // descriptor: low 16 bits the parameter type, high 16 bits the signed default value.
    SAnimationSettingInfo(int typeNum, int id, int index, const wxString& name, std::uint32_t descriptor, int aniType,
                          int minSwfVer);

    // The preset at that table position; null below 0 or from kCount on.
    static const SAnimationSettingInfo* FromIndex(int index);
    // The preset with that id; null for an id not in the table.
    static const SAnimationSettingInfo* FromId(int id);

    int GetTypeNum() const { return m_typeNum; }
    int GetAniType() const { return m_aniType; }
    wxString GetName() const { return m_name; }
    unsigned GetParamType() const { return m_descriptor & 0xFFFFu; }
    int GetDefaultParamValue() const { return static_cast<std::int16_t>(m_descriptor >> 16); }
    int GetId() const { return m_id; }
    int GetIndex() const { return m_index; }
    int GetMinSwfVer() const { return m_minSwfVer; }
    wxString GetThumbnailPath() const;
    wxString GetPreviewPath(int param) const;

private:
    int m_typeNum;
    int m_aniType;
    wxString m_name;
    std::uint32_t m_descriptor;
    int m_id;
    int m_index;
    int m_minSwfVer;
};

// The variant labels of a parameter type (1..5); empty for 0 and anything else.
wxArrayString GetLabels(int paramType);

// Paths in the thumbnail folder ("effectThumbnails" beside the executable), whether or not the
// file exists: a file by name, a preset's thumbnail ("%04x.gif"), a preset's preview of a
// variant ("%04x_%02x.gif").
wxString ThumbnailPath(const wxString& fileName);
wxString ThumbnailPath(int id);
wxString ThumbnailPath(int id, int param);

// The preview shown before a preset is chosen.
inline const char* const kIdlePreviewFile = "0.gif";

// The folder the paths above are built in: the thumbnail folder beside the executable unless
// a folder was set here (tests and the picture generator); an empty folder restores that.
// Answers the folder it replaced.
wxString SetThumbnailFolder(wxString folder);
using CScopedThumbnailFolder = lulib::TScopedSeam<wxString, &SetThumbnailFolder>;
wxString GetThumbnailFolder();
