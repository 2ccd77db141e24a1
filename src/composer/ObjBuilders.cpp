#include "composer/ObjBuilders.h"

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
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"

#include <cmath>

namespace NObjBuilder {

using namespace NImageBuilder;

namespace {

constexpr CPrimitiveProcessor::CParams kOrdinary{true, true, false};
constexpr CPrimitiveProcessor::CParams kFrontUI{false, false, true};
constexpr CPrimitiveProcessor::CParams kBackUI{true, false, true};
constexpr CPrimitiveProcessor::CParams kTiedBack{true, true, true};

// The three cases of a shape: outline mode, mask (edge line when shown, then the fill) and
// ordinary.
template <class Item, class Outline, class MaskFill, class Inner, class Edge>
class TShapeBuilder : public CBuilderBase {
public:
    TShapeBuilder(Outline outline, CParams outlineParams, MaskFill maskFill, Inner inner, Edge edge)
        : m_outline(outline), m_outlineParams(outlineParams), m_maskFill(maskFill), m_inner(inner), m_edge(edge)
    {
    }

    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        if (context->outlineOnly) {
            Process<Item>(out, m_outline, m_outlineParams);
        } else if (IsMask()) {
            if (GetShowMaskEdge())
                Process<Item>(out, m_outline, m_outlineParams);
            Process<Item>(out, m_maskFill, kOrdinary);
        } else {
            Process<Item>(out, m_inner, kOrdinary);
            Process<Item>(out, m_edge, kOrdinary);
        }
    }

private:
    Outline m_outline;
    CParams m_outlineParams;
    MaskFill m_maskFill;
    Inner m_inner;
    Edge m_edge;
};

template <class Item, class Outline, class MaskFill, class Inner, class Edge>
std::unique_ptr<CBuilderBase> ShapeBuilder(Outline outline, CPrimitiveProcessor::CParams params, MaskFill maskFill,
                                           Inner inner, Edge edge)
{
    return std::make_unique<TShapeBuilder<Item, Outline, MaskFill, Inner, Edge>>(outline, params, maskFill, inner,
                                                                                  edge);
}

class COvalItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        if (context->outlineOnly) {
            Process<CLuOvalItem>(out, &CPolyLine::OvalOuter, kBackUI);
            return;
        }
        const bool mask = IsMask();
        if (mask && GetShowMaskEdge())
            Process<CLuOvalItem>(out, &CPolyLine::OvalOuter, kBackUI);
        const double thickness = m_object->Get(NPropId::ip_Thickness);
        if (thickness <= 0)
            Process<CLuOvalItem>(out, &COval::Oval, kOrdinary);
        else if (mask)
            Process<CLuOvalItem>(out, &CQStrip::OvalOuter, kOrdinary);
        else {
            Process<CLuOvalItem>(out, &CQStrip::OvalInner, kOrdinary);
            Process<CLuOvalItem>(out, &CQStrip::OvalEdge, kOrdinary);
        }
    }
};

// A kind drawn by one primitive, always ordinary.
template <class Item, class Factory>
class TSingleBuilder : public CBuilderBase {
public:
    explicit TSingleBuilder(Factory factory) : m_factory(factory) {}
    void BuildCore(CBuildContext*, CPrimitiveList* out) override { Process<Item>(out, m_factory, kOrdinary); }

private:
    Factory m_factory;
};

template <class Item, class Factory>
std::unique_ptr<CBuilderBase> Single(Factory factory)
{
    return std::make_unique<TSingleBuilder<Item, Factory>>(factory);
}

// Clips and pads: the symbol's picture, then the backing box.
template <class Item, class Factory>
class TSymbolBuilder : public CBuilderBase {
public:
    explicit TSymbolBuilder(Factory factory) : m_factory(factory) {}
    void BuildCore(CBuildContext*, CPrimitiveList* out) override
    {
        Process<Item>(out, m_factory, kOrdinary);
        AddTiedBack(out);
    }

private:
    Factory m_factory;
};

class CTextItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList* out) override
    {
        if (const auto text = std::dynamic_pointer_cast<CLuTextItem>(m_object)) {
            for (int i = 0; i < text->GetLetterCount(); ++i)
                if (auto letter = CLetter::Letter(text, m_info, i))
                    out->push_back(std::move(letter));
        }
        AddTiedBack(out);
    }
};

class CDynamicTextItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList* out) override
    {
        if (const auto text = std::dynamic_pointer_cast<CLuDynamicTextItem>(m_object))
            if (auto primitive = CDynamicText::DynamicText(text, m_info))
                out->push_back(std::move(primitive));
        AddTiedBack(out);
    }
};

class CTiedItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override { BuildTied(context, out, true); }

    // The group's children, each naming the group when relinked, then the backing box.
    void BuildTied(CBuildContext* context, CPrimitiveList* out, bool relinkItems)
    {
        const auto tied = std::dynamic_pointer_cast<CLuTiedItem>(m_object);
        if (!tied)
            return;
        CPrimitiveList temp;
        m_info->BuildTiedItem(&temp, tied, context);
        for (auto& primitive : temp) {
            if (relinkItems && primitive->GetItem())
                primitive->SetItem(m_object);
            out->push_back(primitive);
        }
        AddTiedBack(out);
    }
};

class CFolderItemBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext*, CPrimitiveList*) override {}
};

class CMoveUnitBuilder : public CBuilderBase {
public:
    void BuildCore(CBuildContext* context, CPrimitiveList* out) override
    {
        if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(m_object))
            m_info->BuildMoveUnit(out, unit, context);
    }
};

}  // namespace

luwx::geom::CSizeI CPrimitiveProcessor::GetPageSize() const
{
    return m_info ? m_info->GetPageSize() : luwx::geom::CSizeI(1, 1);
}

void CPrimitiveProcessor::Init(const std::shared_ptr<CLuObj>& object, CInfo* info)
{
    m_object = object;
    m_info = info;
}

bool IsMaskObject(const std::shared_ptr<CLuObj>& object)
{
    if (const auto item = std::dynamic_pointer_cast<CLuItem>(object))
        return item->IsMask();
    if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(object)) {
        const auto owner = unit->GetOwner();
        return owner && owner->IsMask();
    }
    return false;
}

bool CBuilderBase::IsMask()
{
    if (!m_maskCache)
        m_maskCache = (m_info && m_info->IsInsideMask()) || IsMaskObject(m_object);
    return *m_maskCache;
}

bool CBuilderBase::GetShowMaskEdge() const
{
    return m_info && m_info->GetShowMaskEdge();
}

void CBuilderBase::Build(CBuildContext* context, CPrimitiveList* out)
{
    if (!BuildWithSfx(context, out))
        BuildCore(context, out);
}

bool CBuilderBase::BuildWithSfx(CBuildContext*, CPrimitiveList*)
{
    return false;
}

void CBuilderBase::AddTiedBack(CPrimitiveList* out) const
{
    if (m_info && m_info->GetShowTiedBack(m_object))
        Process<CLuGeometryItem>(out, &CConvexPolygon::RawRect, kTiedBack);
}

std::unique_ptr<CBuilderBase> NewObjBuilder(int typeId)
{
    switch (typeId) {
    case CLuTiedItem::TypeId:
        return std::make_unique<CTiedItemBuilder>();
    case CLuOvalItem::TypeId:
        return std::make_unique<COvalItemBuilder>();
    case CLuMoveUnit::TypeId:
        return std::make_unique<CMoveUnitBuilder>();
    case CLuVideoItem::TypeId:
        return Single<CLuVideoItem>(&CVideo::New);
    case CLuStraightItem::TypeId:
        return Single<CLuStraightItem>(&CLineList::StraightLine);
    case CLuSoundItem::TypeId:
        return Single<CLuSoundItem>(&CSound::New);
    case CLuVirtualSoundItem::TypeId:
        return Single<CLuVirtualSoundItem>(&CVirtualSound::New);
    case CLuDrawingPadItem::TypeId:
        return std::make_unique<TSymbolBuilder<CLuDrawingPadItem, decltype(&CDrawingPad::New)>>(&CDrawingPad::New);
    case CLuFolderItem::TypeId:
        return std::make_unique<CFolderItemBuilder>();
    case CLuPencilItem::TypeId:
        return Single<CLuPencilItem>(&CLineStrip::Pencil);
    case CLuBezierItem::TypeId:
        return Single<CLuBezierItem>(&CBezierStrip::Bezier);
    case CLuStarPolygonItem::TypeId:
        return ShapeBuilder<CLuStarPolygonItem>(&CPolyLine::StarPolygonOuter, kBackUI,
                                                &CTriangleFan::StarPolygonOuter, &CTriangleFan::StarPolygonInner,
                                                &CQStrip::StarPolygonEdge);
    case CLuRegPolygonItem::TypeId:
        return ShapeBuilder<CLuRegPolygonItem>(&CPolyLine::RegPolygonOuter, kBackUI, &CQStrip::RegPolygonOuter,
                                               &CQStrip::RegPolygonInner, &CQStrip::RegPolygonEdge);
    case CLuImageItem::TypeId:
        return Single<CLuImageItem>(&CImage::Image);
    case CLuTileImageItem::TypeId:
        return Single<CLuTileImageItem>(&CTileImage::TileImage);
    case CLuMovieClipItem::TypeId:
        return std::make_unique<TSymbolBuilder<CLuMovieClipItem, decltype(&CMovieClip::New)>>(&CMovieClip::New);
    case CLuPenItem::TypeId:
        return Single<CLuPenItem>(&CLineStrip::Pen);
    case CLuDynamicTextItem::TypeId:
        return std::make_unique<CDynamicTextItemBuilder>();
    case CLuTextItem::TypeId:
        return std::make_unique<CTextItemBuilder>();
    case CLuRectItem::TypeId:
        return ShapeBuilder<CLuRectItem>(&CPolyLine::RectOuter, kFrontUI, &CConvexPolygon::RectOuter,
                                         &CConvexPolygon::RectInner, &CQStrip::RectEdge);
    default:
        return nullptr;
    }
}

}  // namespace NObjBuilder
