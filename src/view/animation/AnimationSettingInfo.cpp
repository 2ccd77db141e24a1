// The preset table, its id map, the variant labels and the thumbnail paths.

#include "view/animation/AnimationSettingInfo.h"

#include "resources/LocDependString.h"
#include "toolbox/StrConv.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/filename.h>

namespace {

using namespace NLocDependString;
using S = SAnimationSettingInfo;

// Parameter descriptor: the type in the low half, the default in the high half.
constexpr std::uint32_t Param(unsigned type, int defaultValue = 0)
{
    // The default passes through 16 unsigned bits first, because a negative int widened straight
    // to 32 bits would lose its place in the high half's signed range check of
    // GetDefaultParamValue(). Param(5, 2) gives 0x00020005, and a default of -1 with type 1 gives
    // 0xFFFF0001, which the getter reads back as -1. The type is not masked, so it has to stay
    // below 0x10000 or it would run into the default.
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(defaultValue)) << 16) | type;
}

// One preset as written in the table below. The rows are filled by position, so the order of these
// fields has to match the row literals. The name is held by address, and the text behind it is
// copied when Table() builds the preset.
struct SRow {
    int typeNum;
    int id;
    const wxString* name;
    std::uint32_t descriptor;
    int aniType;
    int minSwfVer;
};

// Builds the presets once, on the first call, and answers the same vector from then on. Nothing
// changes the vector afterwards, which keeps the raw pointers from FromIndex() and FromId() valid.
// The names are copied during that first call, so a string variable changed later does not reach a
// preset already built.
const std::vector<std::shared_ptr<S>>& Table()
{
    static const std::vector<std::shared_ptr<S>> table = [] {
        // The order of the rows sets each preset's index: a row put in the middle shifts the index
        // of those after it, while their ids stay the same. The header's kCount is written by hand
        // and has to equal the number of rows, now 22 appear, 22 disappear, 18 move and 8
        // emphasis, 70 in all.
        const SRow rows[] = {
            {S::type_Appear, 0x1001, &ani_In_FadeIn, Param(0), S::ani_Fade, 0},
            {S::type_Appear, 0x1002, &ani_In_Inflate, Param(3), S::ani_Effect, 0},
            {S::type_Appear, 0x1003, &ani_In_Deflate, Param(3), S::ani_Effect, 0},
            {S::type_Appear, 0x1004, &ani_In_Fall, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1005, &ani_In_Side, Param(1), S::ani_Effect, 0},
            {S::type_Appear, 0x1006, &ani_In_Up, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1007, &ani_In_Spin, Param(4), S::ani_Effect, 0},
            {S::type_Appear, 0x1008, &ani_In_MaskStretch, Param(4), S::ani_Effect, 0},
            {S::type_Appear, 0x1010, &ani_In_MaskStripeTop, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1011, &ani_In_MaskStripeSide, Param(1), S::ani_Effect, 0},
            {S::type_Appear, 0x1012, &ani_In_MaskStripeBottom, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1013, &ani_In_Blur_Side, Param(1), S::ani_Effect, 80},
            {S::type_Appear, 0x1014, &ani_In_Blur_Deflate, Param(5, 2), S::ani_Effect, 80},
            {S::type_Appear, 0x1020, &ani_In_S_Simple, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1021, &ani_In_S_Pop, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1022, &ani_In_S_Chaos, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1023, &ani_In_S_Train, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1024, &ani_In_S_Screw, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1031, &ani_In_B_Fall, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1032, &ani_In_B_Zoom, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1033, &ani_In_B_Train, Param(0), S::ani_Effect, 0},
            {S::type_Appear, 0x1034, &ani_In_B_Chaos, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2001, &ani_Out_FadeOut, Param(0), S::ani_Fade, 0},
            {S::type_Disappear, 0x2002, &ani_Out_Inflate, Param(3), S::ani_Effect, 0},
            {S::type_Disappear, 0x2003, &ani_Out_Deflate, Param(3), S::ani_Effect, 0},
            {S::type_Disappear, 0x2004, &ani_Out_Fall, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2005, &ani_Out_Side, Param(1), S::ani_Effect, 0},
            {S::type_Disappear, 0x2006, &ani_Out_Up, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2007, &ani_Out_Spin, Param(4), S::ani_Effect, 0},
            {S::type_Disappear, 0x2008, &ani_Out_MaskShrink, Param(4), S::ani_Effect, 0},
            {S::type_Disappear, 0x2010, &ani_Out_MaskStripeTop, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2011, &ani_Out_MaskStripeSide, Param(1), S::ani_Effect, 0},
            {S::type_Disappear, 0x2012, &ani_Out_MaskStripeBottom, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2013, &ani_Out_Blur_Side, Param(1), S::ani_Effect, 80},
            {S::type_Disappear, 0x2014, &ani_Out_Blur_Inflate, Param(5, 2), S::ani_Effect, 80},
            {S::type_Disappear, 0x2020, &ani_Out_S_Simple, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2021, &ani_Out_S_Pop, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2022, &ani_Out_S_Chaos, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2023, &ani_Out_S_Train, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2024, &ani_Out_S_Screw, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2031, &ani_Out_B_Fall, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2032, &ani_Out_B_Zoom, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2033, &ani_Out_B_Train, Param(0), S::ani_Effect, 0},
            {S::type_Disappear, 0x2034, &ani_Out_B_Chaos, Param(0), S::ani_Effect, 0},
            {S::type_Move, 0x8001, &ani_MoveUp, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8002, &ani_MoveDown, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8003, &ani_MoveHorz, Param(1), S::ani_Move, 0},
            {S::type_Move, 0x8004, &ani_MoveUpRot, Param(2), S::ani_Move, 0},
            {S::type_Move, 0x8005, &ani_MoveDownRot, Param(2), S::ani_Move, 0},
            {S::type_Move, 0x8006, &ani_MoveHorzRot, Param(1), S::ani_Move, 0},
            {S::type_Move, 0x8011, &ani_MoveSinUp, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8012, &ani_MoveSinSide, Param(1), S::ani_Move, 0},
            {S::type_Move, 0x8013, &ani_MoveSinDown, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8021, &ani_MoveCosUp, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8022, &ani_MoveCosSide, Param(1), S::ani_Move, 0},
            {S::type_Move, 0x8023, &ani_MoveCosDown, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8031, &ani_MoveOrbitFrontUp, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8032, &ani_MoveOrbitFrontSide, Param(1), S::ani_Move, 0},
            {S::type_Move, 0x8033, &ani_MoveOrbitFrontDown, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8035, &ani_MoveOrbitBackUp, Param(0), S::ani_Move, 0},
            {S::type_Move, 0x8036, &ani_MoveOrbitBackSide, Param(1), S::ani_Move, 0},
            {S::type_Move, 0x8037, &ani_MoveOrbitBackDown, Param(0), S::ani_Move, 0},
            {S::type_Emphasis, 0x9001, &ani_Ch_VibSize, Param(5, 2), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9002, &ani_Ch_VibPos, Param(4), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9003, &ani_Ch_VibAngle, Param(0), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9004, &ani_Ch_VibShear, Param(4), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9010, &ani_Ch_Spin, Param(4), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9011, &ani_Ch_Rotation, Param(2), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9012, &ani_Ch_Random, Param(0), S::ani_Effect, 0},
            {S::type_Emphasis, 0x9013, &ani_Ch_BlurSize, Param(5, 2), S::ani_Effect, 80},
        };
        std::vector<std::shared_ptr<S>> made;
        // The size is read before the new element goes in, so it equals the position the preset is
        // about to take: 0 for the first row, 69 for the last.
        for (const SRow& row : rows)
            made.push_back(std::make_shared<S>(row.typeNum, row.id, static_cast<int>(made.size()), *row.name,
                                               row.descriptor, row.aniType, row.minSwfVer));
        return made;
    }();
    return table;
}

// The seam lives inside the function, so it is constructed on first use and is ready even for a
// caller that runs during static initialization. The setter and the getter of the folder both go
// through this one object.
lulib::TSeam<wxString>& FolderOverride()
{
    static lulib::TSeam<wxString> seam;
    return seam;
}

}  // namespace

// Stores the values as given. The initializers follow the order of the members in the class, which
// differs from the order of the parameters. The descriptor stays packed, and GetParamType() and
// GetDefaultParamValue() split it on each call.
SAnimationSettingInfo::SAnimationSettingInfo(int typeNum, int id, int index, const wxString& name,
                                             std::uint32_t descriptor, int aniType, int minSwfVer)
    : m_typeNum(typeNum),
      m_aniType(aniType),
      m_name(name),
      m_descriptor(descriptor),
      m_id(id),
      m_index(index),
      m_minSwfVer(minSwfVer)
{
}

// The table keeps ownership of the preset, so callers must not delete the pointer. The null past
// the end is also what stops the loop in FromId().
const SAnimationSettingInfo* SAnimationSettingInfo::FromIndex(int index)
{
    const auto& table = Table();
    // The negative test has to come before the cast to size_t, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= static_cast<int>(table.size()))
        return nullptr;
    return table[static_cast<size_t>(index)].get();
}

// Looks the id up in a map that is built once, on the first call, and borrows its pointers from
// the table.
const SAnimationSettingInfo* SAnimationSettingInfo::FromId(int id)
{
    static const std::map<int, const SAnimationSettingInfo*> byId = [] {
        std::map<int, const SAnimationSettingInfo*> map;
        // Walks the positions from 0 until FromIndex() answers null. Should two rows share an id,
        // emplace keeps the first, so the lower index would win.
        for (int i = 0; const auto* info = FromIndex(i); ++i)
            map.emplace(info->GetId(), info);
        return map;
    }();
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
}

wxString SAnimationSettingInfo::GetThumbnailPath() const
{
    return ThumbnailPath(m_id);
}

// The variant number is not compared with the labels of the preset's parameter type; it just goes
// into the file name.
wxString SAnimationSettingInfo::GetPreviewPath(int param) const
{
    return ThumbnailPath(m_id, param);
}

// The lists are built on the first call with the texts of that moment, and the caller gets a copy
// it may change.
wxArrayString GetLabels(int paramType)
{
    static const std::vector<wxArrayString> lists = [] {
        auto list = [](std::initializer_list<wxString> labels) {
            wxArrayString array;
            for (const wxString& label : labels)
                array.Add(label);
            return array;
        };
        // The position in this vector is the parameter type. The empty list at 0 is a filler that
        // puts type 1 at position 1, so a new type belongs at the end.
        return std::vector<wxArrayString>{
            {},
            list({dt_anime_move_right, dt_anime_move_left}),
            list({dt_anime_rotate_right, dt_anime_rotate_left}),
            list({dt_anime_rotate_no, dt_anime_rotate_right, dt_anime_rotate_left}),
            list({dt_anime_horizontal, dt_anime_verticall}),
            list({dt_anime_horizontal, dt_anime_verticall, dt_anime_both}),
        };
    }();
    // Keeps the index inside the six lists. The upper bound has to grow with the vector, or a
    // newly added type would get no labels.
    if (paramType < 1 || paramType > 5)
        return {};
    return lists[static_cast<size_t>(paramType)];
}

// The replaced folder is handed back so that the caller can put it back later.
wxString SetThumbnailFolder(wxString folder)
{
    return FolderOverride().Set(std::move(folder));
}

// The override is read on each call, so a folder set now already counts for the next path. An
// empty string means that no override is set.
wxString GetThumbnailFolder()
{
    if (!FolderOverride().Get().empty())
        return FolderOverride().Get();
    // GetPath() drops the program's file name and leaves no separator at the end, so one is added
    // before the subfolder.
    return wxFileName(luwx::GetFullModuleName()).GetPath() + wxFileName::GetPathSeparator() + rs_dir_effect_thumbnail;
}

wxString ThumbnailPath(const wxString& fileName)
{
    return GetThumbnailFolder() + wxFileName::GetPathSeparator() + fileName;
}

// Writes the id in hexadecimal, padded to four digits: preset 0x1001 gives "1001.gif".
wxString ThumbnailPath(int id)
{
    return ThumbnailPath(wxString::Format("%04x.gif", id));
}

// The variant follows in hexadecimal with at least two digits: id 0x8003 with variant 1 gives
// "8003_01.gif".
wxString ThumbnailPath(int id, int param)
{
    return ThumbnailPath(wxString::Format("%04x_%02x.gif", id, param));
}
