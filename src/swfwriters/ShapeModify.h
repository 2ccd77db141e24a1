#pragma once
// One placement of an SWF object in one frame, made by the publisher around the object and
// filled by the composer: the matrix, alpha, blur, mask and deform roles, the scripts and the
// instance name. The publisher turns it into the object's depth and placement.

#include "swfwriters/Blur.h"

#include "model/units/LuScriptUnit.h"
#include "toolbox/Geometry.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CLuObj;
class luSwfShape;
namespace NImageBuilder {
class CPrimitive;
}

class CShapeModify {
public:
    explicit CShapeModify(std::shared_ptr<luSwfShape> shape);
    // With the scripts vector given (empty), as a publisher that allocates it with the
    // placement does.
    CShapeModify(std::shared_ptr<luSwfShape> shape, std::shared_ptr<LuScriptUnitVector> noScripts);

    // The instance name; it names the SWF object too.
    void SetName(const wxString& name);
    const wxString& GetName() const { return m_name; }
    // Places the object, which takes the name given before (if one was) as SetName would
    // have given it.
    void AttachShape(std::shared_ptr<luSwfShape> object);

    // The axis-aligned rectangle (twips: left, top, width, height) around the four corners of
    // the shape's bounds carried through the matrix.
    luwx::geom::CRectF GetBoundingRect() const;

    // The matrix's translation (twips).
    luwx::geom::CPointF GetCenterPoint() const;
    // The matrix becomes matrix x m: m applies first.
    void Composite(const float m[9]);
    void Translate(int dx, int dy);
    void CopyMatrix(const CShapeModify& other);

    // The primitive the placement was made of, and that primitive's model item (kept weakly,
    // as the primitive keeps it).
    void SetPrimitive(std::shared_ptr<NImageBuilder::CPrimitive> primitive, const std::shared_ptr<CLuObj>& item);
    const std::shared_ptr<NImageBuilder::CPrimitive>& GetPrimitive() const { return m_primitive; }
    // Lets the primitive go once the placement no longer needs it; the item stays known.
    void DropPrimitive() { m_primitive.reset(); }
    // Both were made of the same model item; placements made of no item (clips the publisher
    // groups) count as the same.
    bool IsSameLuItem(const CShapeModify& other) const;
    // The item IsSameLuItem compares: empty for a placement of no item or of one gone since.
    const CLuObj* LuItem() const { return m_item.lock().get(); }

    // What the placed object is (false without a shape).
    bool IsClipShape() const;
    bool IsDrawingPadShape() const;
    bool IsVideoShape() const;
    bool IsDynamicTextShape() const;
    bool IsOneFrameClipShape() const;

    // The placement carries scripts.
    bool IsScriptShape() const { return scriptUnits && !scriptUnits->empty(); }
    // Both have no scripts vector, or both have as many script units with the same trigger,
    // condition, action and their values, in order.
    bool CompareScript(const CShapeModify& other) const;

    // Same matrix (a NaN entry never equals anything), alpha, masked flag, blur and scripts.
    // The shape, depth and name are not compared.
    bool operator==(const CShapeModify& other) const;
    bool operator!=(const CShapeModify& other) const { return !(*this == other); }

    std::shared_ptr<luSwfShape> shape;
    // Row by row: (scale x, rotate-skew 1, translate x), (rotate-skew 0, scale y, translate y),
    // (0, 0, 1); translation in twips.
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int alpha = 255;
    bool mergeMask = false;
    // The item is deformed (its clip is wrapped differently when it carries actions).
    bool deform = false;
    // Depth in the movie's display list, and whether its removal was written.
    int depth = 0;
    bool removed = false;
    // The placement is a mask / was made while a mask range was open.
    bool isMask = false;
    bool masked = false;
    CBlur blur;
    // A mask's last covered placement (none when it covers nothing), and at that placement the
    // masks whose range ends there.
    std::weak_ptr<CShapeModify> rangeEnd;
    std::vector<std::weak_ptr<CShapeModify>> masksEndingHere;
    std::shared_ptr<LuScriptUnitVector> scriptUnits = std::make_shared<LuScriptUnitVector>();

private:
    wxString m_name;
    bool m_nameGiven = false;
    std::shared_ptr<NImageBuilder::CPrimitive> m_primitive;
    std::weak_ptr<CLuObj> m_item;
};
