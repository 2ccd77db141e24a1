// The build of a context: the item passes with their mask runs, the page mask, the
// background, groups, the editing overlays (move ghosts, selection, handles) and the mask sort.

#include "composer/BuildContext.h"
#include "composer/ComposedBackground.h"
#include "composer/FillStyle.h"
#include "composer/ItemMemory.h"
#include "composer/ObjBuilder.h"
#include "composer/PointShapes.h"
#include "composer/SfxRecipes.h"
#include "composer/TextPrimitives.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "swfwriters/SymbolTimeline.h"
#include "toolbox/Cast.h"

#include <wx/settings.h>

#include <algorithm>
#include <utility>

namespace NImageBuilder {

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace {

// A page-sized black rectangle for clipping to the page.
std::shared_ptr<CPrimitive> NewRectMask(const CSizeF& size, bool showMasked, bool interactive)
{
    // The corners run from the origin round the page. The shape is a mask, so its extent is what
    // matters. The null check below covers FromRecipe giving nothing or something that is not a
    // CBasicShape.
    auto points = std::make_shared<CPointVector>(
        CPointVector{CPointF(0, 0), CPointF(size.x, 0), CPointF(size.x, size.y), CPointF(0, size.y)});
    auto polygon = std::dynamic_pointer_cast<CBasicShape>(CConvexPolygon::FromRecipe(points));
    if (!polygon)
        return nullptr;
    polygon->SetFillStyle(CFillStyleSolid::New(CColour::FromRGB(0)));
    polygon->ShowMasked(showMasked);
    polygon->SetInteractive(interactive);
    return polygon;
}

// The marker is an empty primitive that divides the list. A builder may push_front things that
// belong ahead of the whole page, as the selection indicator is, while ordinary content is pushed
// after it. CopyPrimitives later splits the list there, so the caller must keep the marker it gets
// back.
std::shared_ptr<CPrimitiveList> NewItemList(std::shared_ptr<CPrimitive>& marker)
{
    marker = CNullPrimitive::New();
    auto list = std::make_shared<CPrimitiveList>();
    list->push_back(marker);
    return list;
}

// What lies before the marker goes to the front of out, what follows it to the back.
void CopyPrimitives(CPrimitiveList* out, const CPrimitiveList& src, const std::shared_ptr<CPrimitive>& marker)
{
    // The marker is found by pointer identity. A list that no longer holds it is appended whole.
    const auto at = std::find(src.begin(), src.end(), marker);
    if (at == src.end()) {
        out->insert(out->end(), src.begin(), src.end());
        return;
    }
    // With out = [X] and src = [S, marker, A, B] the result is [S, X, A, B]; the marker itself is
    // not carried over.
    out->insert(out->begin(), src.begin(), at);
    out->insert(out->end(), std::next(at), src.end());
}

// A primitive merges with the one before it (interface primitives skipped) when both belong
// to the same mask run.
void PrepareMergeMaskInfo(CPrimitiveList& list)
{
    // The flag is written both ways, so it replaces what an earlier pass left. Heads M, M, none, M
    // give false, true, false, false: a run broken by another primitive starts anew.
    std::shared_ptr<CPrimitive> previous;
    for (const auto& p : list) {
        if (p->IsAsUI())
            continue;
        const auto head = p->GetHeadOfMask();
        p->SetMergeMask(head && previous && head == previous->GetHeadOfMask());
        previous = p;
    }
}

// Appends the primitives of a whole composed for the item (a group's children, a symbol's
// page), each under the item's state; with a mask item, all as its mask.
void PlaceComposed(CPrimitiveList* out, CPrimitiveList& composed, const std::shared_ptr<CLuItem>& item,
                   const CBasicShape::SItemState& state, unsigned flags)
{
    // Shapes take the item's state on top of their own. A mask end is no shape to modify, but the
    // shape it closes is told not to show as masked here.
    for (const auto& p : composed) {
        if (const auto shape = std::dynamic_pointer_cast<CBasicShape>(p))
            shape->ModifyBy(state, flags);
        else if (const auto end = std::dynamic_pointer_cast<CEndOfMask>(p))
            if (end->GetShape())
                end->GetShape()->ShowMasked(false);
    }
    // With one common head the merge pass below joins the contents into a single mask run, so
    // heads must be set before it. This overrides heads the children had among themselves.
    if (item->IsMask())
        for (const auto& p : composed)
            p->SetHeadOfMask(item);
    PrepareMergeMaskInfo(composed);
    out->insert(out->end(), composed.begin(), composed.end());
}

}  // namespace

void CInfo::Build(CPrimitiveList* out)
{
    // Shapes that name one gradient share its stops.
    const CScopedStopSharing sharing;
    // Used as a stack of mask runs still waiting for the end of the items they mask. BuildMask
    // looks at the top only, so a range opened later is closed before the one around it.
    std::vector<CEndMaskMarker> markers;
    CBuildContext context;
    // With the owner gone or a negative frame count, out stays as it was.
    const auto owner = m_itemOwner.lock();
    if (!owner || m_frameCount < 0)
        return;
    const auto pageOwner = m_pageOwner.lock();
    const CSizeI size = GetPageSize();
    const CSizeF pageSize(size.x, size.y);
    std::shared_ptr<CPrimitive> pageMask;

    // Pass -1 comes before the first item and exists to put the page mask ahead of them. There is
    // no upper bound: the loop ends at the first index for which GetItemAt gives null.
    for (int i = -1;; ++i) {
        // Closing comes before the item is looked at, so a range also ends when the item after it
        // is skipped. The pass that finds no item still runs this, which closes ranges ending at
        // the last item.
        BuildMask(out, markers, i);
        if (i == -1) {
            // Only the page of a movie clip or drawing pad that asks for it is clipped. The
            // rectangle goes in now and its end after the items; pageMask stays null otherwise.
            if (std::dynamic_pointer_cast<CLuPage>(owner)) {
                std::shared_ptr<CLuObj> symbol = std::dynamic_pointer_cast<CLuMovieClip>(pageOwner);
                if (!symbol)
                    symbol = std::dynamic_pointer_cast<CLuDrawingPad>(pageOwner);
                if (symbol && symbol->Get(ip_MaskOutOfRange)) {
                    auto rect = NewRectMask(pageSize, true, false);
                    pageMask = CEndOfMask::New(rect);
                    if (rect)
                        out->push_back(rect);
                }
            }
            continue;
        }
        const auto item = owner->GetItemAt(i);
        // Reviving precedes the check below, so it applies to images that are then left out as
        // well.
        if (!item)
            break;
        // Image items have no subclasses: the type id names them exactly.
        if (item->GetTypeId() == CLuImageItem::TypeId)
            if (const auto image = std::static_pointer_cast<CLuImageItem>(item); !image->IsLiving())
                image->Revive();
        if (!IsItemToBeBuilt(item) || !item->IsLivingWhen(m_firstFrame, m_frameCount))
            continue;
        std::shared_ptr<CPrimitive> marker;
        // Every item gets a list of its own, so what its builder puts in front can be told from
        // its ordinary content.
        auto list = NewItemList(marker);
        CItemMemory* const memory = m_itemMemory.memory;
        // A successful Recall replaces the build. After a miss the item is built and kept as it
        // came from the builder, before the mask step below takes off a trailing end.
        if (!memory || !memory->Recall(*this, i, item, *list)) {
            BuildOneObj(list.get(), item, &context);
            if (memory)
                memory->Keep(item, *list);
        }
        // An item in a mask run has to stay open until the last item it masks. Its own trailing
        // end would close it at once, so that is dropped and the list is remembered with the index
        // of that last item.
        if (const auto head = owner->GetHeadOfMaskIndex(i)) {
            const CMaskRangeInfo range(owner.get(), *head);
            if (range) {
                if (!list->empty() && std::dynamic_pointer_cast<CEndOfMask>(list->back()))
                    list->pop_back();
                markers.push_back({range.TailOfMasked(), list});
            }
        }
        CopyPrimitives(out, *list, marker);
    }

    // The end follows the items but precedes the background, which therefore lies outside this
    // clip and brings its own when it needs one.
    if (pageMask)
        out->push_back(pageMask);
    // Runs over the items before the background is added, so the background keeps the merge flags
    // it was composed with.
    PrepareMergeMaskInfo(*out);
    // A prescene is used only when there is no background. It is copied because AddBackground
    // moves and resizes what it is given.
    if (auto background = owner->GetBackground())
        AddSharedBackground(out, background, pageSize, &context);
    else if (auto prescene = owner->GetPrescene(); prescene && showPrescene)
        AddBackground(out, LuCreateCopy(prescene), pageSize, &context);
    // The largest int is above any tail but itself, so ranges reaching past the last item are
    // closed here.
    BuildMask(out, markers, 2147483647);
    // Handles depend on the selection data that the item builds gathered in context, so they come
    // after them. The sort is last because it reads the merge flags and moves primitives.
    BuildHandles(out, &context);
    SortForMask(out);
}

void CInfo::BuildMask(CPrimitiveList* out, std::vector<CEndMaskMarker>& markers, int itemIndex)
{
    // The comparison is strict: a range with tail 4 stays open at item 4 and closes at item 5.
    while (!markers.empty() && markers.back().tailOfMasked < itemIndex) {
        const auto& primitives = *markers.back().primitives;
        // Ends are added in reverse, so shapes A, B are closed as B, A. Primitives without an item
        // and ends already in the list open nothing here and are passed over.
        for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
            const auto& p = *it;
            if (!p->GetItem() || std::dynamic_pointer_cast<CEndOfMask>(p))
                continue;
            // The mask shape is switched to not showing as masked only once it has an end, and
            // only when this info does not show masked content.
            if (auto end = CEndOfMask::New(p)) {
                out->push_back(std::move(end));
                if (!GetShowMasked())
                    p->ShowMasked(false);
            }
        }
        markers.pop_back();
    }
}

void CInfo::AddBackground(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& background,
                          const CSizeF& pageSize, CBuildContext* context)
{
    if (!background)
        return;
    const bool keep = background->Get(ip_KeepAspectRatio);
    // This changes the object passed in, so callers hand over a copy and never the document's own
    // background.
    background->SetPos(CPointF(pageSize.x / 2, pageSize.y / 2));
    CSizeF size = pageSize;
    if (keep) {
        const CSizeF base = background->GetOrgSize();
        const double w = base.x, h = base.y, W = pageSize.x, H = pageSize.y;
        // Scales to cover the page while keeping proportions. A 400 x 300 original on an 800 x 400
        // page has 240000 > 160000 and becomes 800 x 600; a 400 x 100 one becomes 1600 x 400. An
        // original with a zero side falls back to the page size.
        if (w > 0 && h > 0)
            size = h * W > w * H ? CSizeF(W, h * W / w) : CSizeF(w * H / h, H);
    }
    background->SetSize(size);
    std::shared_ptr<CPrimitive> marker;
    auto list = NewItemList(marker);
    std::shared_ptr<CPrimitive> clip;
    // Covering may leave an overhang in one direction, so the background is enclosed in a
    // page-sized mask: rectangle, content, end. Without a kept ratio the size equals the page and
    // no clip is made.
    if (keep) {
        auto rect = NewRectMask(pageSize, false, false);
        clip = CEndOfMask::New(rect);
        if (rect)
            list->push_back(rect);
    }
    BuildOneObj(list.get(), background, context);
    if (clip)
        list->push_back(clip);
    // Covers the clip too, so nothing of the background responds to the user.
    for (const auto& p : *list)
        p->SetInteractive(false);
    CopyPrimitives(out, *list, marker);
}

CBackgroundMemory::SComposed* CBackgroundMemory::Find(const std::shared_ptr<CLuObj>& background,
                                                      const luwx::geom::CSizeI& pageSize, int frameKey)
{
    // The key holds a bare address, which a new object may take over once the old one is gone. The
    // weak pointer tells the two apart, and a stale entry counts as not found.
    const auto found = m_kept.find({background.get(), pageSize.x, pageSize.y, frameKey});
    if (found == m_kept.end() || found->second.background.lock() != background)
        return nullptr;
    return &found->second.composed;
}

CBackgroundMemory::SComposed& CBackgroundMemory::Keep(const std::shared_ptr<CLuObj>& background,
                                                      const luwx::geom::CSizeI& pageSize, SComposed composed,
                                                      int frameKey)
{
    // Counts compositions made, not entries: replacing a stale entry under the same key adds one
    // as well.
    ++m_composedCount;
    auto& entry = m_kept[{background.get(), pageSize.x, pageSize.y, frameKey}];
    entry = SEntry{background, std::move(composed)};
    return entry.composed;
}

std::shared_ptr<CLuGeometryItem> CBackgroundMemory::CopyOf(const std::shared_ptr<CLuGeometryItem>& background,
                                                           const luwx::geom::CSizeI& pageSize)
{
    // The page size is part of the key because AddBackground fits the copy to the page. The frame
    // is not, so compositions of one background at different frames reuse the same copy.
    auto& kept = m_copies[{background.get(), pageSize.x, pageSize.y}];
    if (!kept.second || kept.first.lock() != background)
        kept = {background, LuCreateCopy(background)};
    return kept.second;
}

namespace {

// No clip, drawing pad or video among the owner's items, nor among their groups' items.
bool HoldsNothingThatAges(const ILuItemOwner& owner)
{
    for (int i = 0; i < owner.GetItemCount(); ++i) {
        const auto item = owner.GetItemAt(i);
        if (!item)
            continue;
        if (std::dynamic_pointer_cast<CLuMovieClipItem>(item) || std::dynamic_pointer_cast<CLuDrawingPadItem>(item) ||
            std::dynamic_pointer_cast<CLuVideoItem>(item))
            return false;
        // Groups are searched to any depth; one ageing item anywhere inside is enough for a no.
        if (const auto group = std::dynamic_pointer_cast<ILuItemOwner>(item))
            if (!HoldsNothingThatAges(*group))
                return false;
    }
    return true;
}

template <class TUnits>
bool IsNoneOrEmpty(const TUnits* units)
{
    return !units || units->empty();
}

// A background whose composition is the same at every frame: nothing of its own changes it
// from frame to frame, and nothing it holds plays by its age.
bool ComposesAlikeAtEveryFrame(const CLuGeometryItem& background)
{
    // Moves, effects and deformations can alter the background itself from frame to frame, so
    // having a single unit of these kinds rules it out.
    if (!IsNoneOrEmpty(background.GetMoveUnitVector()) || !IsNoneOrEmpty(background.GetSfxUnitVector()) ||
        !IsNoneOrEmpty(background.GetDeformUnitVector()))
        return false;
    if (dynamic_cast<const CLuMovieClipItem*>(&background) || dynamic_cast<const CLuDrawingPadItem*>(&background) ||
        dynamic_cast<const CLuVideoItem*>(&background))
        return false;
    // A background that holds no items has nothing further to check.
    const auto* owner = dynamic_cast<const ILuItemOwner*>(&background);
    return !owner || HoldsNothingThatAges(*owner);
}

// Whether a sprite holding the primitives places them as the page would: nothing merges with
// the primitive before it (which on the page may be an item of the page), and no placement
// carries a script or an instance name (both are addressed from the page's timeline).
bool MayBeWhole(const CPrimitiveList& primitives)
{
    for (const auto& p : primitives) {
        if (p->GetMergeMask())
            return false;
        // Primitives without an item, such as the clip rectangle, have no script or name to lose.
        const auto item = p->GetLuItem();
        if (!item)
            continue;
        if (const LuScriptUnitVector* units = item->GetScriptUnitVector(); units && !units->empty())
            return false;
        if (!item->Get(ip_ItemNameForScript).empty())
            return false;
    }
    return true;
}

}  // namespace

bool CBackgroundMemory::IsStill(const std::shared_ptr<CLuGeometryItem>& background)
{
    if (!background)
        return false;
    // The answer is worked out on the first call for an object and then reused. The weak pointer
    // forces a new check when another object has taken the same address.
    auto& still = m_still[background.get()];
    if (still.first.lock() != background)
        still = {background, ComposesAlikeAtEveryFrame(*background)};
    return still.second;
}

int CBackgroundMemory::FrameKey(const std::shared_ptr<CLuGeometryItem>& background, int frame)
{
    // A still background shares one composition under key 0 for all frames. Any other gets an
    // entry for each frame it is asked for.
    return IsStill(background) ? 0 : frame;
}

std::shared_ptr<CPrimitive> CBackgroundMemory::WholeOf(SComposed& composed)
{
    // A non-zero split means some primitives go to the front of the page and the rest to the back,
    // which one primitive cannot stand for. PictureOf refuses for the same reason.
    if (!m_placeWhole || composed.split != 0)
        return nullptr;
    // A sprite's display list has 65535 depths: a composition with more primitives than that
    // stays in the page's own list, which says why it cannot be written.
    if (!composed.wholeAllowed)
        composed.wholeAllowed = composed.primitives.size() < 65535 && MayBeWhole(composed.primitives);
    if (!*composed.wholeAllowed)
        return nullptr;
    // Made at the first request from copies, so the whole does not share its shapes with the kept
    // list.
    if (!composed.whole) {
        auto primitives = std::make_shared<CPrimitiveList>();
        CopyPrimitives(composed.primitives, *primitives);
        composed.whole = CComposedBackground::New(std::move(primitives));
    }
    return composed.whole;
}

std::shared_ptr<CPrimitive> CBackgroundMemory::PictureOf(SComposed& composed)
{
    if (!m_drawer || composed.split != 0)
        return nullptr;
    // One picture for each setup. A drawer that returns null leaves a null entry, so the same
    // setup is not tried again and callers go on to the plain copy.
    auto [at, added] = composed.pictures.try_emplace(m_setup);
    if (added) {
        CPrimitiveList copy;
        CopyPrimitives(composed.primitives, copy);
        // The drawer may draw other pages' pictures on the way (icons of clips): not with this
        // setup.
        PictureDrawer drawer = std::move(m_drawer);
        at->second = drawer(copy);
        m_drawer = std::move(drawer);
        if (at->second)
            ++m_pictureCount;
    }
    return at->second;
}

CBackgroundMemory::CScopedDrawer::CScopedDrawer(CBackgroundMemory* memory, const PictureSetup& setup,
                                                PictureDrawer drawer)
    : m_memory(memory)
{
    if (!m_memory)
        return;
    // The previous setup and drawer are held here and put back by the destructor, so scopes may
    // nest if they end in reverse order. A null memory makes the whole scope do nothing.
    m_setup = std::exchange(m_memory->m_setup, setup);
    m_drawer = std::exchange(m_memory->m_drawer, std::move(drawer));
}

CBackgroundMemory::CScopedDrawer::~CScopedDrawer()
{
    if (!m_memory)
        return;
    m_memory->m_setup = m_setup;
    m_memory->m_drawer = std::move(m_drawer);
}

void CInfo::AddSharedBackground(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& background,
                                const CSizeF& pageSize, CBuildContext* context)
{
    // Tries the cheapest form first: the composition as one whole, then as a picture, then copied
    // primitive by primitive. Without a memory the background is composed afresh for this page.
    CBackgroundMemory* const memory = m_backgroundMemory.memory;
    if (!memory) {
        AddBackground(out, LuCreateCopy(background), pageSize, context);
        return;
    }
    const CSizeI size(lulib::cast::nearest_cast<int>(pageSize.x), lulib::cast::nearest_cast<int>(pageSize.y));
    const int frameKey = memory->FrameKey(background, m_firstFrame);
    CBackgroundMemory::SComposed* kept = memory->Find(background, size, frameKey);
    if (!kept) {
        // Composed after a marker: what AddBackground puts before it goes to the front.
        const std::shared_ptr<CPrimitive> marker = CNullPrimitive::New();
        CBackgroundMemory::SComposed composed;
        composed.primitives.push_back(marker);
        AddBackground(&composed.primitives, memory->CopyOf(background, size), pageSize, context);
        // Counts what landed ahead of the marker, then removes it. [S, marker, A, B] is kept as
        // [S, A, B] with split 1. The index must be taken before erase, which invalidates the
        // iterator.
        const auto at = std::find(composed.primitives.begin(), composed.primitives.end(), marker);
        composed.split = std::size_t(at - composed.primitives.begin());
        composed.primitives.erase(at);
        kept = &memory->Keep(background, size, std::move(composed), frameKey);
    }
    // Only a still background may stand as a whole; one that changes with the frame goes on to the
    // picture or the copy. A clone is placed so that the page never alters the kept one.
    if (const std::shared_ptr<CPrimitive> whole = memory->IsStill(background) ? memory->WholeOf(*kept) : nullptr) {
        out->push_back(whole->Clone());
        return;
    }
    if (const std::shared_ptr<CPrimitive> picture = memory->PictureOf(*kept)) {
        out->push_back(picture->Clone());
        return;
    }
    CPrimitiveList copy;
    CopyPrimitives(kept->primitives, copy);  // mask ends closing the copied shapes
    // Replays the original placement: the first split primitives go ahead of the page's items, the
    // others after them.
    out->insert(out->begin(), copy.begin(), copy.begin() + std::ptrdiff_t(kept->split));
    out->insert(out->end(), copy.begin() + std::ptrdiff_t(kept->split), copy.end());
}

void CInfo::BuildOneObj(CPrimitiveList* out, const std::shared_ptr<CLuObj>& object, CBuildContext* context)
{
    if (!object)
        return;
    // The type id chooses the builder. A type without one adds nothing, and Init has to give the
    // builder its object before Build runs.
    auto builder = NObjBuilder::NewObjBuilder(object->GetTypeId());
    if (!builder)
        return;
    builder->Init(object, this);
    builder->Build(context, out);
}

void CInfo::BuildTiedItem(CPrimitiveList* out, const std::shared_ptr<CLuTiedItem>& tied, CBuildContext*)
{
    if (!tied)
        return;
    // The group is built by an info of its own into a separate list, so its masks, merging and
    // sorting are settled among its children before the page sees them. Build makes its own
    // context, hence the unused parameter.
    const auto child = TiedChildInfo(tied);
    // Being inside a mask is inherited: a group in a masking group passes it on to its children as
    // well.
    child->m_insideMask = m_insideMask || NObjBuilder::IsMaskObject(tied);
    CPrimitiveList temp;
    child->Build(&temp);
    PlaceComposed(out, temp, tied, CBasicShape::ItemStateOf(tied, this, CBasicShape::mb_All), CBasicShape::mb_All);
}

bool CInfoForVideo::BuildSymbolItem(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& item,
                                    const std::shared_ptr<CLuPageOwner>& symbol, CBuildContext*)
{
    // A symbol inside itself is an empty sprite in the movie.
    if (!item || !symbol || std::find(m_symbols.begin(), m_symbols.end(), symbol.get()) != m_symbols.end())
        return true;
    auto timeline = std::make_shared<const CSymbolTimeline>(*symbol);
    // The item's age, not the page's frame, picks the symbol's page and the frame on it. A
    // negative page means there is nothing to show at that age.
    const int age = GetItemAge(*item);
    const CSymbolTimeline::SPosition at = timeline->At(age);
    const auto page = at.page >= 0 ? symbol->GetPageAt(at.page) : nullptr;
    if (!page)
        return true;
    const auto child = std::static_pointer_cast<CInfoForVideo>(Clone());
    // The clone is pointed at that one page for a single frame; the fields below then describe
    // this placement.
    child->Retarget(symbol, page, at.frame, 1);
    child->m_age = age;
    child->m_timeline = std::move(timeline);
    child->m_symbolPage = at.page;
    // Only the child's chain grows, so the same symbol may stand twice side by side and is refused
    // only within itself.
    child->m_symbols.push_back(symbol.get());
    CPrimitiveList temp;
    child->Build(&temp);
    // The symbol's page stands as its icon does: centred on the item's origin.
    auto state = CBasicShape::ItemStateOf(item, this, CBasicShape::mb_All);
    const CSizeF base = item->GetOrgSize();
    // The shift applies before the item's matrix. In a 100 x 60 symbol the page point (50, 30)
    // lands on the item's origin, so rotation and scale turn about the middle.
    state.matrix = C2DMatrix().Translate(-base.x / 2, -base.y / 2).lmul(state.matrix);
    // The sprite's blur goes over its contents; without one they keep their own.
    unsigned flags = CBasicShape::mb_Matrix | CBasicShape::mb_Alpha;
    if (state.blur.enabled)
        flags |= CBasicShape::mb_Blur;
    PlaceComposed(out, temp, item, state, flags);
    return true;
}

// A plain build has no handles; CInfoForUI supplies them.
void CInfo::BuildHandles(CPrimitiveList*, CBuildContext*) {}

void CInfo::SortForMask(CPrimitiveList* out)
{
    // Brings a merging primitive forward past those without a mask head, so nothing splits a mask
    // run. [M, indicator, M merging] becomes [M, M merging, indicator]. Passes repeat until one
    // makes no swap. It relies on merging primitives having a head themselves, as
    // PrepareMergeMaskInfo arranges, so that two such neighbours stay in order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 1; i < out->size(); ++i) {
            if ((*out)[i]->GetMergeMask() && !(*out)[i - 1]->GetHeadOfMask()) {
                std::swap((*out)[i], (*out)[i - 1]);
                swapped = true;
            }
        }
    }
}

// ---- editing overlays ---------------------------------------------------------------------

namespace {

const wxString& GetFontNameForMoveNumber()
{
    // Looked up once per run of the program; a later change of the system font does not show.
    static const wxString face = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
    return face;
}

std::shared_ptr<CLetter> CreateMoveUnitIndexLetter(int number, const CPointF& position, int rgb)
{
    auto letter = CLetter::FromRecipe(wxString::Format("%d", number), 20, true, false, GetFontNameForMoveNumber());
    letter->SetFillStyle(CFillStyleSolid::New(CColour::FromRGB(rgb)));
    letter->SetIndependOnScreenScale(true);
    CBasicShape::C2DMatrix placement = letter->GetMatrix();
    // The shift comes on top of the letter's own matrix, which is kept.
    placement.lmul(CBasicShape::C2DMatrix().Translate(position));
    letter->SetMatrix(placement);
    letter->SetInteractive(false);
    // Alpha 0x80 puts a half-transparent white behind the digit, so it can be read over the
    // drawing.
    letter->SetBackgroundARGB(int(0x80FFFFFFu));
    return letter;
}

CPointF ControlPointOfRect(const CRectF& rect, int index)
{
    // C++ keeps the sign in %, so the sum brings negatives into range: -1 gives 7.
    index = ((index % 8) + 8) % 8;
    if (index % 2 == 0)
        return rect.Apex(index / 2);
    // Even indexes are corners and odd ones the middles between them. Index 3 lies between corners
    // 1 and 2; index 7 wraps round and lies between 3 and 0.
    const CPointF a = rect.Apex((index - 1) / 2), b = rect.Apex(((index + 1) / 2) % 4);
    return CPointF((a.x + b.x) / 2, (a.y + b.y) / 2);
}

}  // namespace

void CInfo::BuildMoveUnit(CPrimitiveList* out, const std::shared_ptr<CLuMoveUnit>& unit, CBuildContext* context)
{
    const auto owner = unit ? unit->GetOwner() : nullptr;
    if (!owner)
        return;
    // Shows the owner as it stands in the last frame of the unit. A plain CInfo is used so that
    // the ghost gets no move ghosts or selection marks of its own.
    CInfo ghost(m_document.lock(), m_pageOwner.lock(), m_itemOwner.lock(), unit->GetAbsEnd() - 1, 1, false);
    CPrimitiveList outline, shapes;
    if (owner->IsMask()) {
        // A masking owner is also built once as an outline. The flag is restored because the same
        // context goes on to serve the full build below and the items after it.
        const bool before = context->outlineOnly;
        context->outlineOnly = true;
        ghost.CInfo::BuildOneObj(&outline, owner, context);
        context->outlineOnly = before;
    }
    ghost.CInfo::BuildOneObj(&shapes, owner, context);
    for (const auto& p : shapes) {
        // The ghost's primitives are tied to the unit instead of the owner, so they lead back to
        // the move itself.
        p->SetItem(unit);
        if (const auto shape = std::dynamic_pointer_cast<CBasicShape>(p))
            if (shape->GetFillStyle())
                *shape->GetFillStyle() *= 0.5;
        if (owner->IsMask())
            p->SetMergeMask(true);
    }
    out->insert(out->end(), outline.begin(), outline.end());
    // The number comes from context, which CInfoForUI::BuildOneObj sets before it builds the unit.
    // It stands between the outline and the ghost's shapes.
    out->push_back(CreateMoveUnitIndexLetter(context->moveUnitNumber, unit->GetPos(), 0));
    out->insert(out->end(), shapes.begin(), shapes.end());
}

void CInfoForUI::BuildOneObj(CPrimitiveList* out, const std::shared_ptr<CLuObj>& object, CBuildContext* context)
{
    if (!object)
        return;
    if (const auto item = std::dynamic_pointer_cast<CLuGeometryItem>(object); item && item->IsToShowMoves()) {
        const int before = context->moveUnitNumber;
        // Ghosts go in ahead of the item, last move first: three units are numbered 3, 2, 1. Each
        // goes through this method again, so a selected unit gets its own indicator. The number is
        // put back afterwards.
        for (int i = item->GetMoveUnitCount() - 1; i >= 0; --i) {
            context->moveUnitNumber = i + 1;
            if (const auto unit = item->GetMoveUnitAt(i))
                BuildOneObj(out, unit, context);
        }
        context->moveUnitNumber = before;
    }
    CInfo::BuildOneObj(out, object, context);

    const auto geometry = std::dynamic_pointer_cast<ILuGeometry>(object);
    if (!geometry || !GetSelection().count(std::static_pointer_cast<ILuObj>(object)))
        return;
    // A straight line is marked along its length instead of by a rectangle, and a move unit
    // follows the type of the item it moves.
    bool line = object->GetTypeId() == CLuStraightItem::TypeId;
    if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(object))
        if (const auto owner = unit->GetOwner())
            line = owner->GetTypeId() == CLuStraightItem::TypeId;
    const CRectF bounds = line ? geometry->GetBoundingLine() : geometry->GetBoundingRect();
    // The first selected object also leaves its own frame and matrix, which serve if it remains
    // the only one. The local frame is centred on the origin: 100 x 40 gives (-50, -20, 100, 40).
    // Further objects only widen the common rectangle.
    if (context->selectedCount == 0) {
        context->selectionRect = bounds;
        const CSizeF org = geometry->GetOrgSize();
        context->localRect = CRectF(-org.x / 2, -org.y / 2, org.x, org.y);
        context->matrix = geometry->GetMatrix();
    } else {
        context->selectionRect |= bounds;
    }
    ++context->selectedCount;
    auto indicator =
        line ? CPolyLine::SelectedIndicatorLine(geometry, this) : CPolyLine::SelectedIndicator(geometry, this);
    if (indicator) {
        // The indicator belongs to no item. Pushed to the front, it lies before the list's marker
        // and so reaches the front of the page.
        indicator->SetItem(nullptr);
        out->push_front(std::move(indicator));
    }
}

void CInfoForUI::BuildHandles(CPrimitiveList* out, CBuildContext* context)
{
    // An empty selection must clear the handles, or those of the previous build would remain. A
    // single object gets handles that follow its rotation and scale; several share an upright
    // rectangle, hence the identity matrix.
    if (context->selectedCount == 0)
        SetHandles(std::nullopt);
    else if (context->selectedCount == 1)
        BuildHandlesCore(out, context->localRect, context->matrix);
    else
        BuildHandlesCore(out, context->selectionRect, C2DMatrix());
}

void CInfoForUI::BuildHandlesCore(CPrimitiveList*, const CRectF& rect, const C2DMatrix& matrix)
{
    // The points alternate corner and side middle, as ControlPointOfRect numbers them. They are
    // stored through SetHandles and add no primitives to the list.
    Handles handles;
    for (int i = 0; i < 8; ++i)
        handles[i] = matrix * ControlPointOfRect(rect, i);
    SetHandles(handles);
}

}  // namespace NImageBuilder
