#include "model/store/LuObjFactory.h"

#include "model/store/LuObj.h"

#include <algorithm>
#include <iterator>
#include <map>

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

// Filled by the registrars of the classes before main runs; built on first use so that the
// order in which files initialise does not matter.
std::map<int, LuObjMaker>& Makers()
{
    static std::map<int, LuObjMaker> makers;
    return makers;
}

}  // namespace

bool IsStoredLuObjTypeId(int typeId)
{
    return std::binary_search(std::begin(kStoredTypeIds), std::end(kStoredTypeIds), typeId);
}

bool RegisterLuObjType(int typeId, LuObjMaker maker)
{
    if (!maker || !IsStoredLuObjTypeId(typeId))
        return false;
    return Makers().emplace(typeId, maker).second;
}

std::shared_ptr<CLuObj> CreateNewLuObj(int typeId)
{
    const auto& makers = Makers();
    const auto it = makers.find(typeId);
    return it == makers.end() ? nullptr : it->second();
}
