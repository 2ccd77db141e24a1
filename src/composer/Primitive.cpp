/*
 * Keeps the state that a build writes into a primitive and the later stages read: the link to its
 * model object, its mask settings and its paint. Paint reaches a shape either ready made or
 * through the SetFillStyle overloads that take an item; those pick mask black or a colour, have a
 * new fill built and scaled by opacity, and store it through the one-argument overload. Item state
 * arrives through ModifyBy, which reads it from the context in ItemStateOf and then applies it, so
 * the two halves can also be called apart. The fill is held by shared pointer and scaled in place,
 * so who shares it matters.
 */
#include "composer/Primitive.h"

#include "composer/BuildContext.h"
#include "composer/CachedCast.h"
#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuGeometryItem.h"
#include "model/owners/LuItemOwner.h"
#include "model/store/PropId.h"

using namespace NPropId;

namespace NImageBuilder {

// CPrimitive.

CPrimitive::CPrimitive(const std::shared_ptr<CLuObj>& item) : m_item(item) {}

CPrimitive* CPrimitive::SetAsUI(bool asUI)
{
    m_asUI = asUI;
    return this;
}

bool CPrimitive::IsAsUI() const
{
    return m_asUI;
}

CPrimitive* CPrimitive::SetInteractive(bool interactive)
{
    m_interactive = interactive;
    return this;
}

bool CPrimitive::IsInteractive() const
{
    return m_interactive;
}

void CPrimitive::SetItem(const std::shared_ptr<CLuObj>& item)
{
    m_item = item;
    // The cached cast belongs to the previous object. Without this reset GetLuItem would go on
    // answering the old item after the primitive is re-pointed.
    m_luItem.reset();
    m_luItemKnown = false;
}

void CPrimitive::SetHeadOfMask(const std::shared_ptr<CLuItem>&) {}

std::shared_ptr<CLuItem> CPrimitive::GetHeadOfMask() const
{
    return nullptr;
}

bool CPrimitive::GetMergeMask() const
{
    return false;
}

bool CPrimitive::GetShowMasked() const
{
    return true;
}

void CPrimitive::SetMergeMask(bool) {}

void CPrimitive::ShowMasked(bool) {}

std::shared_ptr<CLuObj> CPrimitive::GetItem() const
{
    return m_item.lock();
}

std::shared_ptr<CLuItem> CPrimitive::GetLuItem() const
{
    // A separate flag is needed because an empty m_luItem is also a valid answer, for an object
    // that is no item or has expired. Testing the pointer alone would repeat the failed cast on
    // each call.
    if (!m_luItemKnown) {
        m_luItem = CachedPointerCast<CLuItem>(GetItem());
        m_luItemKnown = true;
    }
    return m_luItem.lock();
}

// Markers.

std::shared_ptr<CPrimitive> CNullPrimitive::New()
{
    return std::make_shared<CNullPrimitive>();
}

std::shared_ptr<CPrimitive> CNullPrimitive::Clone() const
{
    return std::make_shared<CNullPrimitive>(*this);
}

std::shared_ptr<CPrimitive> CEndOfMask::New(const std::shared_ptr<CPrimitive>& mask)
{
    // The cast of a null pointer is null too, so a null mask gives no marker, just as a primitive
    // of another kind does. Callers have to test the result.
    auto shape = std::dynamic_pointer_cast<CBasicShape>(mask);
    if (!shape)
        return nullptr;
    auto marker = std::make_shared<CEndOfMask>();
    marker->m_shape = std::move(shape);
    return marker;
}

std::shared_ptr<CPrimitive> CEndOfMask::Clone() const
{
    // The copy still points at the same shape as the source. Whoever clones the shape as well must
    // call SetShape, or the marker closes the original.
    return std::make_shared<CEndOfMask>(*this);
}

// CBasicShape.

CBasicShape::CBasicShape(const std::shared_ptr<CLuObj>& item) : CPrimitive(item) {}

CBasicShape::CBasicShape(const CBasicShape& source)
    : CPrimitive(source),
      m_placement(source.m_placement),
      m_fillStyle(source.m_fillStyle ? source.m_fillStyle->Clone() : nullptr)
{
}

void CBasicShape::SetMatrix(const C2DMatrix& placement)
{
    m_placement = placement;
}

void CBasicShape::SetSfxMatrix(const C2DMatrix& placement)
{
    // Goes through the virtual SetMatrix, so a class that overrides only that one receives effect
    // placements there as well.
    SetMatrix(placement);
}

void CBasicShape::SetBlur(const CBlur& blur)
{
    m_blur = blur;
}

void CBasicShape::SetFillStyle(const std::shared_ptr<CFillStyle>& fill)
{
    // Two shapes given the same fill also fade together, since ModifyBy scales the fill in place.
    // Pass a clone where they must differ.
    m_fillStyle = fill;
}

void CBasicShape::ModifyBy(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, unsigned flags)
{
    ModifyBy(ItemStateOf(item, info, flags), flags);
}

// With none of the three bits set, info is not touched and the defaults come back; with any of
// them set, info must not be null.
CBasicShape::SItemState CBasicShape::ItemStateOf(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                                                 unsigned flags)
{
    SItemState state;
    if (flags & mb_Matrix)
        state.matrix = info->GetMatrix(item);
    if (flags & (mb_Alpha | mb_Blur)) {
        // What GetAlpha1 and GetBlur answer, from one transition.
        const auto transition = info->GetTransition(item, info->GetFirstFrame());
        if (flags & mb_Alpha)
            state.alpha = transition->GetAlpha1();
        if (flags & mb_Blur)
            state.blur = transition->GetBlur();
    }
    return state;
}

// Placement and alpha accumulate over calls while the blur is replaced. A fill alpha of 0.8 with
// an item alpha of 0.5 becomes 0.4, and 0.2 after a second call. If the state was made without
// mb_Blur but the bit is set here, the shape's blur is overwritten with the default one.
void CBasicShape::ModifyBy(const SItemState& state, unsigned flags)
{
    if (flags & mb_Matrix)
        m_placement.lmul(state.matrix);
    if (flags & mb_Alpha) {
        // The opacity is stored only in the fill, so a shape without one needs a fill first or the
        // fading would be lost.
        if (!m_fillStyle)
            m_fillStyle = CFillStyleSolid::New(CColour());
        *m_fillStyle *= state.alpha;
    }
    if (flags & mb_Blur)
        m_blur = state.blur;
}

CBasicShape* CBasicShape::SetIndependOnScreenScale(bool independ)
{
    m_independOnScreenScale = independ;
    return this;
}

void CBasicShape::SetMatrixBy(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info)
{
    // Replaces the placement outright, unlike mb_Matrix in ModifyBy, which combines the item's
    // matrix with the one already there.
    m_placement = info->GetMatrix(geometry);
}

CColour CBasicShape::GetSolidColour() const
{
    if (const auto solid = std::dynamic_pointer_cast<CFillStyleSolid>(m_fillStyle))
        return solid->GetColour();
    return CColour();
}

// Fill style selection.

namespace {

// The fill style of the model colour, its thickness set when one is given.
std::shared_ptr<CFillStyle> FillStyleOf(const std::shared_ptr<CLuColorBase>& colour, const double* thickness)
{
    std::shared_ptr<CFillStyle> fill;
    // An empty colour fails all three casts and so ends in the last branch, together with kinds
    // not listed here.
    if (const auto solid = std::dynamic_pointer_cast<CLuColorSolid>(colour)) {
        fill = CFillStyleSolid::New(CColour::FromARGB(solid->Get(ip_ColorValue)));
    } else if (const auto linear = std::dynamic_pointer_cast<CLuColorGradL>(colour)) {
        auto grad = std::make_shared<CFillStyleGradL>();
        grad->Assign(linear);
        fill = grad;
    } else if (const auto circular = std::dynamic_pointer_cast<CLuColorGradC>(colour)) {
        auto grad = std::make_shared<CFillStyleGradC>();
        grad->Assign(circular);
        fill = grad;
    } else {
        fill = CFillStyleSolid::New(CColour());
    }
    // A pointer, so that "no thickness given" leaves the fill's own value and stays distinct from
    // a thickness of 0.
    if (thickness)
        fill->SetThickness(*thickness);
    return fill;
}

std::shared_ptr<CFillStyle> MaskFill(const double* thickness)
{
    auto fill = CFillStyleSolid::New(CColour::FromRGB(0));
    if (thickness)
        fill->SetThickness(*thickness);
    return fill;
}

// The item as a colour owner; empty for items without colours.
std::shared_ptr<CLuColorOwner> ColourOwnerOf(const std::shared_ptr<CLuGeometryItem>& item)
{
    return CachedPointerCast<CLuColorOwner>(item);
}

}  // namespace

std::shared_ptr<CFillStyle> CBasicShape::CreateFillStyleFor(const std::shared_ptr<CLuGeometryItem>& item,
                                                            const CInfo* info,
                                                            const std::shared_ptr<CLuColorBase>& colour)
{
    // FillStyleOf makes a new object each time, so scaling it in place cannot fade another shape's
    // fill or the model colour.
    auto fill = FillStyleOf(colour, nullptr);
    *fill *= info->GetAlpha1(item);
    return fill;
}

std::shared_ptr<CFillStyle> CBasicShape::CreateFillStyleFor(const std::shared_ptr<CLuGeometryItem>& item,
                                                            const CInfo* info,
                                                            const std::shared_ptr<CLuColorBase>& colour,
                                                            double thickness)
{
    auto fill = FillStyleOf(colour, &thickness);
    *fill *= info->GetAlpha1(item);
    return fill;
}

void CBasicShape::SetFillStyle(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                               const std::shared_ptr<CLuColorBase>& colour)
{
    // The mask test comes before any colour is looked at, and MaskFill is not scaled by opacity: a
    // mask item at half opacity still gets full black.
    if (item && item->IsMask())
        SetFillStyle(MaskFill(nullptr));
    else
        SetFillStyle(CreateFillStyleFor(item, info, colour));
}

void CBasicShape::SetFillStyle(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, int colourIndex)
{
    // Both cases that need black, a mask and an item without colours, are folded into a null
    // owner. The mask is tested first because it may have a colour list too.
    const auto owner = item && item->IsMask() ? nullptr : ColourOwnerOf(item);
    if (!owner)
        SetFillStyle(MaskFill(nullptr));
    else
        SetFillStyle(CreateFillStyleFor(item, info, owner->GetColorAt(colourIndex)));
}

void CBasicShape::SetFillStyle(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, int colourIndex,
                               double thickness)
{
    const auto owner = item && item->IsMask() ? nullptr : ColourOwnerOf(item);
    // Black keeps the requested thickness, so a mask drawn as a line covers the same width as the
    // painted line would.
    if (!owner)
        SetFillStyle(MaskFill(&thickness));
    else
        SetFillStyle(CreateFillStyleFor(item, info, owner->GetColorAt(colourIndex), thickness));
}

// CPolygonLikeShape.

CPolygonLikeShape::CPolygonLikeShape(const std::shared_ptr<CLuObj>& item, const CInfo* info) : CBasicShape(item)
{
    if (!item || !info)
        return;
    const auto owner = info->GetItemOwner();
    // Usable already in the constructor, as the base has stored the item by now. The answer is
    // cached for later calls.
    const auto lu = GetLuItem();
    if (!owner || !lu || !lu->IsMask())
        return;
    // Tests whether an index was found, not its value, so a mask at index 0 is handled like the
    // others.
    if (const auto index = owner->GetItemIndex(lu))
        m_headOfMask = owner->GetHeadOfMask(*index);
}

void CPolygonLikeShape::SetHeadOfMask(const std::shared_ptr<CLuItem>& head)
{
    m_headOfMask = head;
}

std::shared_ptr<CLuItem> CPolygonLikeShape::GetHeadOfMask() const
{
    return m_headOfMask.lock();
}

bool CPolygonLikeShape::GetMergeMask() const
{
    return m_mergeMask;
}

bool CPolygonLikeShape::GetShowMasked() const
{
    return m_showMasked;
}

void CPolygonLikeShape::SetMergeMask(bool merge)
{
    m_mergeMask = merge;
}

void CPolygonLikeShape::ShowMasked(bool show)
{
    m_showMasked = show;
}

CPolygonLikeShape::CPointF CPolygonLikeShape::GetConcentricFillCenter() const
{
    return GetBoundingRect().Center();
}

}  // namespace NImageBuilder
