#pragma once
// Item builders: for one model object, which primitive factories make it up, in which order,
// where in the item's list and with which flags. Builders compute no shapes themselves.
//
// A builder lives for one object's build: Init gives it the object and the context, Build
// composes it. Build first asks whether a text effect applies (GetSfx: only in a context that
// uses alpha units, for a geometry item with an effect unit of a non-zero id at the context's
// first frame); if so the item is drawn as its effect describes (BuildWithSfx), otherwise, or
// when the effect build declines, plainly (BuildCore).
//
// The effect build works on a deep copy of the item without its effect units: it builds the
// copy's primitives (list A) and its box as one polygon (list B), asks the effect three times
// (before the letters with B, for the item or each letter with A, after the letters with B),
// turns the answers into primitives (CSfxRecipes) and appends them, named after the source
// item, with every mask the effect left open closed after them. The general build puts the
// copy in the item's place in the item owner while the copy is built (CTempItemChanger), and
// always puts the original back, also when a builder throws. An effect that throws draws
// nothing for that call; the build goes on.
//
// NewObjBuilder knows every item kind (shapes, strokes, text, pictures, videos, sounds, clips,
// pads, groups), move units (their ghosts) and the folder, which draws nothing; other types
// (pages, letters) have no builder.

#include "composer/BuildContext.h"
#include "composer/CachedCast.h"
#include "composer/SfxRecipes.h"

#include <memory>
#include <optional>

class CLuGeometryItem;
class CLuItem;
class CLuObj;
class CLuSfxUnit;
class ILuItemOwner;
class wxLUEffect;

namespace NImageBuilder {
class CSfxProperties;
}

namespace NObjBuilder {

using NImageBuilder::CBuildContext;
using NImageBuilder::CInfo;
using NImageBuilder::CPrimitive;
using NImageBuilder::CPrimitiveList;
using NImageBuilder::CSfxOpenMasks;
using NImageBuilder::CSfxProperties;

// True for an item that is a mask, and for a unit of such an item.
bool IsMaskObject(const std::shared_ptr<CLuObj>& object);

class CPrimitiveProcessor : public lulib::polymorphic {
public:
    // Where and how one factory's primitive goes into the list.
    struct CParams {
        bool pushBack = true;  // at the back; false: at the front
        bool keepItem = true;  // false: the primitive names no item
        bool asUI = false;     // part of the editing interface
    };

    // The context's page size, (1, 1) without a context.
    virtual luwx::geom::CSizeI GetPageSize() const;
    virtual void Init(const std::shared_ptr<CLuObj>& object, CInfo* info);

    // Calls the factory with the object as a T; nothing when there is no context or list, the
    // object is no T or the factory makes nothing.
    template <class T, class Factory>
    void Process(CPrimitiveList* out, Factory factory, CParams params) const
    {
        if (!info || !out)
            return;
        const auto cast = NImageBuilder::CachedPointerCast<T>(object);
        if (!cast)
            return;
        auto primitive = factory(cast, info);
        if (!primitive)
            return;
        if (params.asUI)
            primitive->SetAsUI(true);
        if (!params.keepItem)
            primitive->SetItem(nullptr);
        if (params.pushBack)
            out->push_back(primitive);
        else
            out->push_front(primitive);
    }

protected:
    std::shared_ptr<CLuObj> object;
    CInfo* info = nullptr;
};

class CBuilderBase : public CPrimitiveProcessor {
public:
    // Whether the object is built as a mask: inside a mask's children or a mask itself.
    // Worked out once per builder.
    virtual bool IsMask();
    virtual bool GetShowMaskEdge() const;

    // --- the effect build (SfxBuild.cpp; the plain build and the backing box in ObjBuilder.cpp) ---
    // The effect to draw the object with (never the null effect: an id that no module offers
    // gives the stub), with the geometry item it applies to in item; null when none applies.
    virtual wxLUEffect* GetSfx(std::shared_ptr<CLuGeometryItem>& item) const;
    // One call of the effect in the phase, its recipes turned into primitives appended to temp.
    virtual void ProcessSfx(CPrimitiveList& temp, const wxLUEffect* effect, CSfxProperties& properties, int phase,
                            const CPrimitiveList& source, CSfxOpenMasks& masks) const;
    // Builds the copy's primitives into a (those not of the editing interface) and its box into
    // b; false when the copy has no builder or the box is not exactly one primitive. Either
    // list may be null.
    virtual bool PreBuildForSfx(CBuildContext* context, CPrimitiveList* a, CPrimitiveList* b,
                                const std::shared_ptr<CLuGeometryItem>& copy);
    // The effect build; false tells the caller to build the item plainly.
    virtual bool BuildWithSfx(CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                              const std::shared_ptr<CLuGeometryItem>& item);
    // Appends temp, every primitive named after the item, then closes the open masks,
    // innermost first.
    virtual void InsertTemporaryPrimitives(CPrimitiveList* out, CSfxOpenMasks& masks, CPrimitiveList& temp,
                                           const std::shared_ptr<CLuGeometryItem>& item) const;
    virtual void Build(CBuildContext* context, CPrimitiveList* out);
    virtual void BuildCore(CBuildContext* context, CPrimitiveList* out) = 0;

protected:
    // How the effect build asks: for the whole item, once per primitive (the letters of a text
    // item), or for the whole item with the number of members that drew something as the
    // letter count (a tied item).
    enum class ESfxCalls { WholeItem, PerPrimitive, PerMember };

    // The effect build in one of the three ways; only the whole-item way puts the copy in the
    // item's place while it is built.
    bool BuildWithSfxAs(ESfxCalls calls, CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                        const std::shared_ptr<CLuGeometryItem>& item);
    // How PreBuildForSfx builds the copy with the copy's builder: its Build here.
    virtual void BuildCopyForSfx(CBuildContext* context, CPrimitiveList* scratch);
    // The faint backing box of a text, clip or group in the editing view (an interface
    // primitive that keeps its item).
    void AddTiedBack(CPrimitiveList* out) const;

private:
    std::optional<bool> maskCache;
};

// A new builder for the model type, or null.
std::unique_ptr<CBuilderBase> NewObjBuilder(int typeId);

// Puts a copy in the source item's place in its owner for as long as it lives; the source goes
// back in its destructor. Nothing happens without an owner or when the owner lacks the item.
class CTempItemChanger {
public:
    CTempItemChanger(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<CLuItem>& source,
                     const std::shared_ptr<CLuItem>& copy);
    ~CTempItemChanger();
    CTempItemChanger(const CTempItemChanger&) = delete;
    CTempItemChanger& operator=(const CTempItemChanger&) = delete;

private:
    std::shared_ptr<ILuItemOwner> m_owner;
    std::shared_ptr<CLuItem> m_source;
    std::optional<int> m_index;
};

}  // namespace NObjBuilder
