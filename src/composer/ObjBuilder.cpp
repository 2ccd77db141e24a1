#include "composer/ObjBuilder.h"

#include "composer/CachedCast.h"

#include "composer/MediaPrimitives.h"
#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/items/LuVideoItem.h"
#include "model/units/LuMoveUnit.h"
#include "model/owners/LuItemOwner.h"
#include "model/store/PropId.h"
#include "model/units/LuObjOwned.h"

#include <cmath>

namespace NObjBuilder {

using namespace NImageBuilder;

bool IsMaskObject(const std::shared_ptr<CLuObj>& object)
{
    if (const auto* item = NImageBuilder::CachedCast<CLuItem>(object.get()))
        return item->IsMask();
    if (const auto* owned = NImageBuilder::CachedCast<const IOwnedBySomebody>(object.get()))
        if (const auto owner = NImageBuilder::CachedPointerCast<CLuItem>(owned->GetOwnerObj()))
            return owner->IsMask();
    return false;
}

// CPrimitiveProcessor.

luwx::geom::CSizeI CPrimitiveProcessor::GetPageSize() const
{
    return info ? info->GetPageSize() : luwx::geom::CSizeI(1, 1);
}

void CPrimitiveProcessor::Init(const std::shared_ptr<CLuObj>& object_, CInfo* info_)
{
    object = object_;
    info = info_;
}

// CBuilderBase (the effect build is in SfxBuild.cpp).

bool CBuilderBase::IsMask()
{
    if (!maskCache)
        maskCache = (info && info->IsInsideMask()) || IsMaskObject(object);
    return *maskCache;
}

bool CBuilderBase::GetShowMaskEdge() const
{
    return info && info->GetShowMaskEdge();
}

void CBuilderBase::Build(CBuildContext* context, CPrimitiveList* out)
{
    std::shared_ptr<CLuGeometryItem> item;
    wxLUEffect* effect = GetSfx(item);
    if (effect && item && BuildWithSfx(context, out, effect, item))
        return;
    BuildCore(context, out);
}

void CBuilderBase::BuildCopyForSfx(CBuildContext* context, CPrimitiveList* scratch)
{
    Build(context, scratch);
}

void CBuilderBase::AddTiedBack(CPrimitiveList* out) const
{
    if (info && info->GetShowTiedBack(object))
        Process<CLuGeometryItem>(out, &CConvexPolygon::RawRect, CParams{true, true, true});
}

namespace {

// The factories of a filled shape with an outline and an edge band.
template <class Item>
struct SShapeFactories {
    using Factory = std::shared_ptr<CPrimitive> (*)(const std::shared_ptr<Item>&, const CInfo*);
    Factory outline;      // outline mode, and the mask's edge
    bool outlineAtFront;  // the outline goes to the front of the list, above all built so far
    Factory maskFill;
    Factory inner;
    Factory edge;
};

// Three cases in order: outline mode, mask (the edge when shown, then the fill), ordinary.
template <class Item>
class TShapeBuilder : public CBuilderBase {
public:
    explicit TShapeBuilder(const SShapeFactories<Item>& factories) : m_factories(factories) {}

    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        const CParams outline{!m_factories.outlineAtFront, false, true};
        if (context && context->outlineOnly) {
            Process<Item>(out, m_factories.outline, outline);
            return;
        }
        if (IsMask()) {
            if (GetShowMaskEdge())
                Process<Item>(out, m_factories.outline, outline);
            Process<Item>(out, m_factories.maskFill, CParams());
            return;
        }
        Process<Item>(out, m_factories.inner, CParams());
        Process<Item>(out, m_factories.edge, CParams());
    }

private:
    SShapeFactories<Item> m_factories;
};

// An oval without a line is one ellipse; with one, an inner strip and its edge band (a mask
// reaches out to the band's outer edge instead).
class COvalItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        const CParams outline{true, false, true};
        if (context && context->outlineOnly) {
            Process<CLuOvalItem>(out, &CPolyLine::OvalOuter, outline);
            return;
        }
        if (IsMask() && GetShowMaskEdge())
            Process<CLuOvalItem>(out, &CPolyLine::OvalOuter, outline);
        const double thickness = object ? object->Get(NPropId::ip_Thickness) : 0.0;
        if (thickness <= 0) {
            Process<CLuOvalItem>(out, &COval::Oval, CParams());
        } else if (IsMask()) {
            Process<CLuOvalItem>(out, &CQStrip::OvalOuter, CParams());
        } else {
            Process<CLuOvalItem>(out, &CQStrip::OvalInner, CParams());
            Process<CLuOvalItem>(out, &CQStrip::OvalEdge, CParams());
        }
    }
};

class CStraightItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList* out) override
    {
        Process<CLuStraightItem>(out, &CLineList::StraightLine, CParams());
    }
};

// A kind drawn by one primitive, always ordinary: pictures, videos, sounds and strokes.
template <class Item>
class TSingleBuilder : public CBuilderBase {
public:
    using Factory = std::shared_ptr<CPrimitive> (*)(const std::shared_ptr<Item>&, const CInfo*);
    explicit TSingleBuilder(Factory factory) : m_factory(factory) {}
    void BuildCore(CBuildContext*, CPrimitiveList* out) override { Process<Item>(out, m_factory, CParams()); }

private:
    Factory m_factory;
};

template <class Item>
std::unique_ptr<CBuilderBase> Single(typename TSingleBuilder<Item>::Factory factory)
{
    return std::make_unique<TSingleBuilder<Item>>(factory);
}

// Clips and pads: composed from the symbol's pages where the context plays symbols; otherwise
// the symbol's picture, then the backing box of the editing view.
template <class Item>
class TSymbolBuilder : public TSingleBuilder<Item> {
public:
    using Symbol = std::shared_ptr<CLuPageOwner> (*)(const Item&);
    TSymbolBuilder(typename TSingleBuilder<Item>::Factory factory, Symbol symbol)
        : TSingleBuilder<Item>(factory), m_symbol(symbol)
    {
    }
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        if (const auto item = CachedPointerCast<Item>(this->object); item && this->info && out)
            if (this->info->BuildSymbolItem(out, item, m_symbol(*item), context))
                return;
        TSingleBuilder<Item>::BuildCore(context, out);
        this->AddTiedBack(out);
    }

private:
    Symbol m_symbol;
};

std::shared_ptr<CLuPageOwner> ClipSymbol(const CLuMovieClipItem& item)
{
    return item.GetMovieClip();
}

std::shared_ptr<CLuPageOwner> PadSymbol(const CLuDrawingPadItem& item)
{
    return item.GetDrawingPad();
}

// Every letter that shows, in letter order, then the backing box. An effect is asked once per
// letter.
class CTextItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList* out) override
    {
        if (const auto text = std::dynamic_pointer_cast<CLuTextItem>(object); text && info) {
            const auto state = CBasicShape::ItemStateOf(text, info, CBasicShape::mb_All);
            for (int i = 0; i < text->GetLetterCount(); ++i)
                if (auto letter = CLetter::Letter(text, i, state))
                    out->push_back(std::move(letter));
        }
        AddTiedBack(out);
    }

    bool BuildWithSfx(CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                      const std::shared_ptr<CLuGeometryItem>& item) override
    {
        return BuildWithSfxAs(ESfxCalls::PerPrimitive, context, out, effect, item);
    }
};

class CDynamicTextItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList* out) override
    {
        if (const auto text = std::dynamic_pointer_cast<CLuDynamicTextItem>(object))
            if (auto primitive = CDynamicText::DynamicText(text, info))
                out->push_back(std::move(primitive));
        AddTiedBack(out);
    }
};

// A group: its children composed as a page of their own, then placed as a whole; an effect is
// asked for the whole group with its members as letters.
class CTiedItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override { _BuildCore(context, out, true); }

    // With relinkItems, every child primitive that names an item names the group instead.
    void _BuildCore(CBuildContext* context, CPrimitiveList* out, bool relinkItems)
    {
        const auto tied = std::dynamic_pointer_cast<CLuTiedItem>(object);
        if (!tied || !info || !out)
            return;
        CPrimitiveList temp;
        info->BuildTiedItem(&temp, tied, context);
        for (const auto& primitive : temp) {
            if (relinkItems && primitive->GetItem())
                primitive->SetItem(object);
            out->push_back(primitive);
        }
        AddTiedBack(out);
    }

    bool BuildWithSfx(CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                      const std::shared_ptr<CLuGeometryItem>& item) override
    {
        return BuildWithSfxAs(ESfxCalls::PerMember, context, out, effect, item);
    }

protected:
    void BuildCopyForSfx(CBuildContext* context, CPrimitiveList* scratch) override
    {
        _BuildCore(context, scratch, false);
    }
};

// The ghost of the moving item where this move ends.
class CMoveUnitBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(object); unit && info)
            info->BuildMoveUnit(out, unit, context);
    }
};

// A folder only groups items in the library: nothing to draw.
class CFolderItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList*) override {}
};

}  // namespace

std::unique_ptr<CBuilderBase> NewObjBuilder(int typeId)
{
    switch (typeId) {
    case CLuRectItem::TypeId:
        return std::make_unique<TShapeBuilder<CLuRectItem>>(SShapeFactories<CLuRectItem>{
            &CPolyLine::RectOuter, true, &CConvexPolygon::RectOuter, &CConvexPolygon::RectInner, &CQStrip::RectEdge});
    case CLuRegPolygonItem::TypeId:
        return std::make_unique<TShapeBuilder<CLuRegPolygonItem>>(
            SShapeFactories<CLuRegPolygonItem>{&CPolyLine::RegPolygonOuter, false, &CQStrip::RegPolygonOuter,
                                               &CQStrip::RegPolygonInner, &CQStrip::RegPolygonEdge});
    case CLuStarPolygonItem::TypeId:
        return std::make_unique<TShapeBuilder<CLuStarPolygonItem>>(
            SShapeFactories<CLuStarPolygonItem>{&CPolyLine::StarPolygonOuter, false, &CTriangleFan::StarPolygonOuter,
                                                &CTriangleFan::StarPolygonInner, &CQStrip::StarPolygonEdge});
    case CLuOvalItem::TypeId:
        return std::make_unique<COvalItemBuilder>();
    case CLuStraightItem::TypeId:
        return std::make_unique<CStraightItemBuilder>();
    case CLuFolderItem::TypeId:
        return std::make_unique<CFolderItemBuilder>();
    case CLuTiedItem::TypeId:
        return std::make_unique<CTiedItemBuilder>();
    case CLuMoveUnit::TypeId:
        return std::make_unique<CMoveUnitBuilder>();
    case CLuTextItem::TypeId:
        return std::make_unique<CTextItemBuilder>();
    case CLuDynamicTextItem::TypeId:
        return std::make_unique<CDynamicTextItemBuilder>();
    case CLuImageItem::TypeId:
        return Single<CLuImageItem>(&CImage::Image);
    case CLuTileImageItem::TypeId:
        return Single<CLuTileImageItem>(&CTileImage::TileImage);
    case CLuVideoItem::TypeId:
        return Single<CLuVideoItem>(&CVideo::New);
    case CLuSoundItem::TypeId:
        return Single<CLuSoundItem>(&CSound::New);
    case CLuVirtualSoundItem::TypeId:
        return Single<CLuVirtualSoundItem>(&CVirtualSound::New);
    case CLuPencilItem::TypeId:
        return Single<CLuPencilItem>(&CLineStrip::Pencil);
    case CLuPenItem::TypeId:
        return Single<CLuPenItem>(&CLineStrip::Pen);
    case CLuBezierItem::TypeId:
        return Single<CLuBezierItem>(&CBezierStrip::Bezier);
    case CLuMovieClipItem::TypeId:
        return std::make_unique<TSymbolBuilder<CLuMovieClipItem>>(&CMovieClip::New, &ClipSymbol);
    case CLuDrawingPadItem::TypeId:
        return std::make_unique<TSymbolBuilder<CLuDrawingPadItem>>(&CDrawingPad::New, &PadSymbol);
    default:
        return nullptr;
    }
}

// CTempItemChanger.

CTempItemChanger::CTempItemChanger(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<CLuItem>& source,
                                   const std::shared_ptr<CLuItem>& copy)
    : m_owner(owner), m_source(source)
{
    if (!m_owner || !m_source)
        return;
    m_index = m_owner->GetItemIndex(m_source);
    if (m_index)
        m_owner->ReplaceItemAt(*m_index, copy);
}

CTempItemChanger::~CTempItemChanger()
{
    if (m_owner && m_index)
        m_owner->ReplaceItemAt(*m_index, m_source);
}

}  // namespace NObjBuilder
