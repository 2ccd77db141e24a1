#pragma once
// Item builders: for every kind of model object, which primitive factories make it up, in
// which order, where in the item's list and with which flags. A builder computes no shape
// itself.
//
// Flags of one factory call (pushBack, keepItem, asUI): append or put in front of the item's
// marker (in front ends up above the whole page), keep the primitive's item or clear it (no
// item: no end-of-mask marker), mark it as part of the editing interface. An ordinary call is
// (true, true, false).
//
// Text effects branch off before BuildCore: BuildWithSfx is the seam where the effect path
// takes over a text or group item; here it declines, and the item is built plainly.

#include "composer/BuildContext.h"

#include <memory>
#include <optional>

namespace NObjBuilder {

using NImageBuilder::CBuildContext;
using NImageBuilder::CInfo;
using NImageBuilder::CPrimitiveList;

class CPrimitiveProcessor : public lulib::polymorphic {
public:
    struct CParams {
        bool pushBack = true;
        bool keepItem = true;
        bool asUI = false;
    };

    virtual luwx::geom::CSizeI GetPageSize() const;
    virtual void Init(const std::shared_ptr<CLuObj>& object, CInfo* info);

    // The factory's primitive for the object cast to T, placed by the flags; nothing when the
    // cast fails or the factory makes nothing.
    template <class T, class Factory>
    void Process(CPrimitiveList* out, Factory factory, CParams params) const
    {
        if (!m_info || !out)
            return;
        const auto cast = std::dynamic_pointer_cast<T>(m_object);
        if (!cast)
            return;
        auto primitive = factory(cast, m_info);
        if (!primitive)
            return;
        if (params.asUI)
            primitive->SetAsUI(true);
        if (!params.keepItem)
            primitive->SetItem(nullptr);
        if (params.pushBack)
            out->push_back(std::move(primitive));
        else
            out->push_front(std::move(primitive));
    }

protected:
    std::shared_ptr<CLuObj> m_object;
    CInfo* m_info = nullptr;
};

class CBuilderBase : public CPrimitiveProcessor {
public:
    // Inside a masked group, or the object (or the item owning a move unit) is a mask.
    virtual bool IsMask();
    virtual bool GetShowMaskEdge() const;
    // The effect path's turn first (declined here), then BuildCore.
    virtual void Build(CBuildContext* context, CPrimitiveList* out);
    virtual bool BuildWithSfx(CBuildContext* context, CPrimitiveList* out);
    virtual void BuildCore(CBuildContext* context, CPrimitiveList* out) = 0;

protected:
    // The faint backing box of a text, clip or group in the editing view.
    void AddTiedBack(CPrimitiveList* out) const;

private:
    std::optional<bool> m_maskCache;
};

// A new builder for the type id, or null for a kind without one (pages, letters, ...).
std::unique_ptr<CBuilderBase> NewObjBuilder(int typeId);

// Whether the object is a mask item, or a move unit of one.
bool IsMaskObject(const std::shared_ptr<CLuObj>& object);

}  // namespace NObjBuilder
