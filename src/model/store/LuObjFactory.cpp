#include "model/store/LuObjFactory.h"

#include "model/store/LuObj.h"

#include <algorithm>
#include <iterator>

namespace {

// The type ids that archives hold, sorted. They are written into every file and never change.
constexpr int kStoredTypeIds[] = {
    520,    // CLuTiedItem
    2618,   // CLuColorUnit
    2768,   // CLuOvalItem
    6038,   // CLuMoveUnit
    6158,   // CLuLetter
    7330,   // CLuPartOfDoc
    8374,   // CLuVideoItem
    9495,   // CLuAlphaUnit
    12345,  // CLuStraightItem
    13493,  // CLuSoundItem
    13679,  // CLuNullObject
    14368,  // CLuVariable
    14682,  // CLuDrawingPad
    16459,  // CLuDrawingPadItem
    18016,  // CLuScriptUnit
    18567,  // CLuFolderItem
    22625,  // CLuPencilItem
    25462,  // CLuBezierItem
    26941,  // CLuBinaryData
    27635,  // CLuDeformUnit
    32873,  // CLuColorGradL
    34516,  // CLuFolder
    35682,  // CLuSfxUnit
    37174,  // CLuStarPolygonItem
    40251,  // CLuRegPolygonItem
    40767,  // CLuImageItem
    42289,  // CLuTileImageItem
    44118,  // CLuColorSolid
    47248,  // CLuMovieClipItem
    50370,  // CLuDocRoot
    55625,  // CLuPenItem
    57238,  // CLuMovieClip
    57420,  // CLuDynamicTextItem
    57828,  // CLuTextItem
    60911,  // CLuPage
    63232,  // CLuColorGradC
    63322,  // CLuRectItem
};
// (The virtual sound item, 13498, exists only while a movie is published and is never stored.)

// The makers of each stored type id, at its place in kStoredTypeIds; filled by the registrars
// of the classes before main runs, built on first use so that the order in which files
// initialise does not matter.
struct SMakers {
    LuObjMaker plain;
    LuObjMaker forReading;  // or null: the plain one
};

SMakers* Makers()
{
    static SMakers makers[std::size(kStoredTypeIds)] = {};
    return makers;
}

// The place of the type id in kStoredTypeIds, or -1.
int PlaceOf(int typeId)
{
    const auto it = std::lower_bound(std::begin(kStoredTypeIds), std::end(kStoredTypeIds), typeId);
    return it != std::end(kStoredTypeIds) && *it == typeId ? static_cast<int>(it - std::begin(kStoredTypeIds)) : -1;
}

}  // namespace

bool IsStoredLuObjTypeId(int typeId)
{
    return PlaceOf(typeId) >= 0;
}

bool RegisterLuObjType(int typeId, LuObjMaker maker, LuObjMaker forReading)
{
    const int place = PlaceOf(typeId);
    if (!maker || place < 0 || Makers()[place].plain)
        return false;
    Makers()[place] = {maker, forReading};
    return true;
}

std::shared_ptr<CLuObj> CreateNewLuObj(int typeId)
{
    const int place = PlaceOf(typeId);
    const LuObjMaker maker = place >= 0 ? Makers()[place].plain : nullptr;
    return maker ? maker() : nullptr;
}

std::shared_ptr<CLuObj> CreateLuObjForReading(int typeId)
{
    const int place = PlaceOf(typeId);
    if (place < 0)
        return nullptr;
    const SMakers& makers = Makers()[place];
    const LuObjMaker maker = makers.forReading ? makers.forReading : makers.plain;
    return maker ? maker() : nullptr;
}
