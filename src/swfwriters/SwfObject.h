#pragma once
// The base of every SWF object the publisher places into a movie: where it is placed (depth,
// clip depth, matrix, blur, instance name, clip events), whether its definition is already in
// the movie, and how a placement and a removal are written. The subclasses write their own
// definitions (shapes, pictures, sounds, text, buttons, sprites).

#include "swfwriters/Blur.h"

#include "model/units/LuScriptUnit.h"

#include "swfkit/DefineButton.h"
#include "swfkit/PlaceObject.h"
#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class luSwfMovie;
class ILuPageTitleLookup;

// The records of one frame, in file order. Writers only ever append.
using TSwfRecords = NSwfKit::TRecordList;

class luSwfObject {
public:
    virtual ~luSwfObject() = default;

    // Ready for another movie: depth 1, nothing written, placed by itself, placed anew.
    virtual luSwfObject& InitWrite();
    virtual luSwfObject& SetDepth(uint16_t depth);
    // Not 0: the placement masks the depths above it up to this one.
    virtual luSwfObject& SetClipDepth(uint16_t clipDepth);

    // Appends the definition records, once per movie; frame is the absolute frame index in
    // the movie being written. Failures of the kit (a picture that cannot be encoded) throw
    // NSwfKit::CSwfError.
    virtual void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) = 0;
    // Appends the definition (if not yet written) and, unless a containing object places this
    // one, its placement.
    virtual void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) = 0;
    // Appends a RemoveObject for the character and depth; nothing for an object that was never
    // defined.
    virtual void RemoveFromFrame(TSwfRecords& records, luSwfMovie& movie);

    virtual bool HasColorTransform() const { return false; }
    virtual void CreateColorTransform(NSwfKit::SColorTransform& transform) const;

    virtual bool HasName() const { return !m_name.empty(); }
    // The instance name as the file of this SWF version stores it (UTF-8 from SWF 6, the
    // Western Windows code page before). False, with the reason, when the name has no form in
    // that encoding.
    virtual bool CreateName(int swfVersion, std::string& bytes, std::string& reason) const;

    // Appends the placement: PlaceObject2 below SWF 8, PlaceObject3 with one blur filter from
    // SWF 8 (0, 0 and one pass unless a blur is set). Nothing when the object has no character
    // (its definition was not written) and is not placed as a modification. A name the
    // version cannot hold is left out and reported to the movie.
    virtual void AddPlaceObject(TSwfRecords& records, luSwfMovie& movie);

    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetName() const { return m_name; }
    void ClearClipEvent();

    uint16_t GetDepth() const { return m_depth; }
    uint16_t GetClipDepth() const { return m_clipDepth; }
    int GetCharacterId() const { return m_characterId; }
    bool IsDefinitionWritten() const { return m_definitionWritten; }

    void SetPlacedByParent(bool placed) { m_placedByParent = placed; }
    bool IsPlacedByParent() const { return m_placedByParent; }
    void SetPlaceAsModify(bool modify) { m_placeAsModify = modify; }
    bool IsPlacedAsModify() const { return m_placeAsModify; }

    const NSwfKit::SMatrix& GetMatrix() const { return m_matrix; }
    bool HasBlur() const { return m_hasBlur; }
    const CBlur& GetBlur() const { return m_blur; }

    // The item's mouse actions for the outermost movie's target code: clip events from 50,
    // button events below (for the button that wraps the object). Nothing without scripts.
    void CreateClipEvent(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                         const LuScriptUnitVector& units);

    std::vector<NSwfKit::SClipAction>& ClipEvents() { return m_clipEvents; }
    std::vector<NSwfKit::SButtonCondAction>& ButtonEvents() { return m_buttonEvents; }

protected:
    luSwfObject() = default;
    // The placement AddPlaceObject writes, without its record: mode, character, depth, clip
    // events, name (left out and reported when the version cannot hold it), matrix, colour
    // transform and clip depth.
    NSwfKit::SPlacement CreatePlacement(luSwfMovie& movie) const;
    luSwfObject(const luSwfObject&) = default;
    luSwfObject& operator=(const luSwfObject&) = default;

    uint16_t m_depth = 1;
    uint16_t m_clipDepth = 0;
    bool m_definitionWritten = false;
    bool m_placedByParent = false;
    bool m_placeAsModify = false;
    bool m_hasBlur = false;
    CBlur m_blur;
    wxString m_name;
    NSwfKit::SMatrix m_matrix;
    int m_characterId = -1;
    std::vector<NSwfKit::SClipAction> m_clipEvents;
    std::vector<NSwfKit::SButtonCondAction> m_buttonEvents;
};
