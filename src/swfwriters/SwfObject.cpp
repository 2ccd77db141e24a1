// The base of the SWF objects: reset, depths, removal and the placement record.

#include "swfwriters/SwfObject.h"

#include "swfwriters/ASCompiler.h"
#include "swfwriters/SwfMovie.h"

#include "ascompiler/AsStringEncoding.h"
#include "swfkit/ControlRecords.h"

#include <algorithm>

using namespace NSwfKit;

// Keeps an object's placement state and turns it into the records that place and remove it.
// AddPlaceObject gets the placement from CreatePlacement and wraps it in the record type for the
// movie's version. RemoveFromFrame names the character and depth held at that moment, so the depth
// must not change between placing and removing. Clip events are copied into the placement, so
// CreateClipEvent has to run before AddPlaceObject. InitWrite resets only the depth and the three
// flags.
luSwfObject& luSwfObject::InitWrite()
{
    m_depth = 1;
    m_definitionWritten = false;
    m_placedByParent = false;
    m_placeAsModify = false;
    return *this;
}

luSwfObject& luSwfObject::SetDepth(uint16_t depth)
{
    m_depth = depth;
    return *this;
}

luSwfObject& luSwfObject::SetClipDepth(uint16_t clipDepth)
{
    m_clipDepth = clipDepth;
    return *this;
}

void luSwfObject::RemoveFromFrame(TSwfRecords& records, luSwfMovie&)
{
    if (m_characterId < 0)
        return;
    records.push_back(std::make_shared<CRemoveObject>(m_characterId, m_depth));
}

void luSwfObject::CreateColorTransform(SColorTransform&) const {}

bool luSwfObject::CreateName(int swfVersion, std::string& bytes, std::string& reason) const
{
    return NActionScript::EncodeSwfString(std::string(m_name.utf8_str()), swfVersion, bytes, reason);
}

void luSwfObject::ClearClipEvent()
{
    m_clipEvents.clear();
    m_buttonEvents.clear();
}

SPlacement luSwfObject::CreatePlacement(luSwfMovie& movie) const
{
    SColorTransform transform;
    if (HasColorTransform())
        CreateColorTransform(transform);

    SPlacement placement;
    placement.mode = m_placeAsModify ? EPlaceMode::Modify : EPlaceMode::New;
    // A modification changes whatever already sits at this depth, so it names no character. That
    // is why AddPlaceObject lets an object without a definition through in this mode.
    placement.characterId = m_placeAsModify ? 0 : m_characterId;
    placement.depth = m_depth;
    placement.clipActions = m_clipEvents;
    if (HasName()) {
        std::string bytes, reason;
        if (CreateName(movie.GetTopSwfVersion(), bytes, reason))
            placement.name = bytes;
        else
            movie.AddNotice({SSwfNotice::EKind::nameNotStored, m_name, reason});
    }
    placement.matrix = m_matrix;
    placement.colorTransform = transform;
    if (m_clipDepth != 0)
        placement.clipDepth = m_clipDepth;
    return placement;
}

void luSwfObject::AddPlaceObject(TSwfRecords& records, luSwfMovie& movie)
{
    if (m_characterId < 0 && !m_placeAsModify)
        return;
    SPlacement placement = CreatePlacement(movie);
    if (movie.GetTopSwfVersion() < 8) {
        records.push_back(std::make_shared<CPlaceObject2>(std::move(placement)));
        return;
    }
    SBlurFilter blur;  // 0, 0, one pass
    if (m_hasBlur) {
        blur.blurX = m_blur.blurX;
        blur.blurY = m_blur.blurY;
        blur.passes = m_blur.passes;
    }
    records.push_back(std::make_shared<CPlaceObject3>(std::move(placement), blur));
}

void luSwfObject::CreateClipEvent(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                                  const LuScriptUnitVector& units)
{
    // Returning here keeps events from an earlier call; only ClearClipEvent empties both lists.
    if (units.empty())
        return;
    ASCompiler generator(movie.GetTopMovie().GetTargetCode());
    // Clip events travel with this object's own placement. Button events are not part of it, so
    // the wrapping button has to fetch them through ButtonEvents().
    if (generator.IsDotSyntax())
        generator.CreateClipAction(movie, pageIndex, pages, units, m_clipEvents, m_name);
    else
        generator.CreateBtnAction(movie, pageIndex, pages, units, m_buttonEvents, m_name);
}
