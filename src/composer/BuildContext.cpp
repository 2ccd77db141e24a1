/*
 * Answers the composer's questions about what to build and in which state, for publishing, video
 * export and the editing view. The document, page owner and item owner are locked when asked for,
 * so an owner that has gone yields a default instead of keeping the model alive. Questions about
 * an item's geometry go through a fresh motion transition at the first frame of the window, while
 * alpha and blur go through one that may add fades. The video context also carries an age, because
 * inside groups and symbols the frame being composed differs from the time played.
 */
#include "composer/BuildContext.h"

#include "composer/CachedCast.h"

#include "model/items/LuGeometryItem.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuItem.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"
#include "swfwriters/SymbolTimeline.h"

#include <algorithm>
#include <cstdint>

using namespace NPropId;

namespace NImageBuilder {

CInfo::CInfo(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
             const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame, int frameCount, bool trueImage)
    : m_itemOwner(itemOwner),
      m_document(document),
      m_pageOwner(pageOwner),
      m_firstFrame(firstFrame),
      m_frameCount(frameCount),
      m_trueImage(trueImage)
{
}

bool CInfo::IsToUseAlphaUnit() const
{
    return m_alphaUnit;
}

// Copies flags, owners and frames, but the copy constructors of the two memory holders leave their
// pointers null, so a clone never shares an item or background memory. Each derived kind overrides
// this to keep its own type, which TiedChildInfo relies on.
std::shared_ptr<CInfo> CInfo::Clone() const
{
    return std::make_shared<CInfo>(*this);
}

// Built anew rather than cloned: the inside-mask flag and showPrescene start false, and alpha
// units start on, whatever this context has.
std::shared_ptr<CInfo> CInfo::ChildInfo(const std::shared_ptr<CLuDocRoot>& document,
                                        const std::shared_ptr<ILuPageOwner>& pageOwner,
                                        const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame,
                                        int frameCount) const
{
    return std::make_shared<CInfo>(document, pageOwner, itemOwner, firstFrame, frameCount, true);
}

bool CInfo::IsToUseTrueImage() const
{
    return m_trueImage;
}

std::shared_ptr<CTransition> CInfo::GetTransition(const std::shared_ptr<CLuGeometryItem>& item, int frame) const
{
    // Motion only when alpha units are off; the call is virtual, so a kind that overrides
    // GetTransitionM changes this branch too.
    if (!IsToUseAlphaUnit())
        return GetTransitionM(item, frame);
    auto transition = std::make_shared<CTransition>();
    // Without an item the transition stays uninitialised but is still returned, so callers can use
    // the result without a null test.
    if (item)
        transition->Init(item, frame);
    return transition;
}

std::shared_ptr<CTransition> CInfo::GetTransitionM(const std::shared_ptr<CLuGeometryItem>& item, int frame) const
{
    auto transition = std::make_shared<CTransitionM>();
    if (item)
        transition->Init(item, frame);
    return transition;
}

bool CInfo::BuildSymbolItem(CPrimitiveList*, const std::shared_ptr<CLuGeometryItem>&,
                            const std::shared_ptr<CLuPageOwner>&, CBuildContext*)
{
    return false;
}

std::optional<wxImage> CInfo::GetVideoPicture(const std::shared_ptr<CLuVideoItem>&) const
{
    return std::nullopt;
}

std::shared_ptr<CInfo> CInfo::TiedChildInfo(const std::shared_ptr<CLuTiedItem>& tied) const
{
    // Clone is virtual, so the child has the kind of this context and keeps its statuses; only the
    // group-specific fields are replaced below.
    auto child = Clone();
    child->m_itemOwner = std::static_pointer_cast<ILuItemOwner>(tied);
    child->m_firstFrame = 0;
    child->m_frameCount = 1;
    // Set even when the parent has alpha units off, so GetTransition on a group's children gives
    // the full transition.
    child->m_alphaUnit = true;
    return child;
}

// Changes owners and frames in place; the document, the flags and the memory pointers stay, unlike
// in a clone.
void CInfo::Retarget(const std::shared_ptr<ILuPageOwner>& pageOwner, const std::shared_ptr<ILuItemOwner>& itemOwner,
                     int firstFrame, int frameCount)
{
    m_pageOwner = pageOwner;
    m_itemOwner = itemOwner;
    m_firstFrame = firstFrame;
    m_frameCount = frameCount;
}

bool CInfo::IsItemToBeBuilt(const std::shared_ptr<CLuItem>& item) const
{
    return item && item->Get(ip_ToBePublished);
}

void CInfo::Update(CPrimitiveList* out)
{
    out->clear();
    Build(out);
}

bool CInfo::GetShowTiedBack() const
{
    return false;
}

bool CInfo::GetShowTiedBack(const std::shared_ptr<CLuObj>& object) const
{
    // Asks the virtual overload without arguments, so a kind needs to override only that one to
    // switch the boxes on.
    if (!GetShowTiedBack())
        return false;
    const auto item = CachedPointerCast<CLuItem>(object);
    return item && !item->IsMask();
}

bool CInfo::GetShowMaskEdge() const
{
    return false;
}

bool CInfo::GetShowMasked() const
{
    return false;
}

// Item state.

CInfo::C2DMatrix CInfo::GetMatrix(const std::shared_ptr<ILuGeometry>& g) const
{
    if (const auto item = CachedPointerCast<CLuGeometryItem>(g))
        return ItemMatrix(item);
    return g ? g->GetMatrix() : C2DMatrix();
}

CInfo::C2DMatrix CInfo::ItemMatrix(const std::shared_ptr<CLuGeometryItem>& item) const
{
    // Each call creates and initialises a new transition, so a caller needing the matrix
    // repeatedly should keep the result.
    return item ? GetTransitionM(item, m_firstFrame)->GetMatrix() : C2DMatrix();
}

CInfo::CMatrixFactor CInfo::GetMFactor(const std::shared_ptr<ILuGeometry>& g) const
{
    if (const auto item = CachedPointerCast<CLuGeometryItem>(g))
        return ItemMFactor(item);
    return g ? CMatrixFactor(g->GetMFactor()) : CMatrixFactor();
}

CInfo::CMatrixFactor CInfo::ItemMFactor(const std::shared_ptr<CLuGeometryItem>& item) const
{
    return item ? GetTransitionM(item, m_firstFrame)->GetMFactor() : CMatrixFactor();
}

CInfo::CSizeF CInfo::GetSize(const std::shared_ptr<ILuGeometry>& g) const
{
    if (const auto item = CachedPointerCast<CLuGeometryItem>(g))
        return ItemSize(item);
    return g ? g->GetSize() : CSizeF(1, 1);
}

CInfo::CSizeF CInfo::ItemSize(const std::shared_ptr<CLuGeometryItem>& item) const
{
    return item ? GetTransitionM(item, m_firstFrame)->GetSize() : CSizeF(1, 1);
}

CInfo::CSizeF CInfo::GetOrgSize(const std::shared_ptr<ILuGeometry>& g) const
{
    if (const auto item = CachedPointerCast<CLuGeometryItem>(g))
        return GetTransitionM(item, m_firstFrame)->GetOrgSize();
    return g ? g->GetOrgSize() : CSizeF(1, 1);
}

CInfo::CSizeF CInfo::GetVarGeomScale(const std::shared_ptr<ILuGeometry>& g) const
{
    // A geometry that is no item becomes null in the cast and so gets (1, 1); its own scale is not
    // consulted.
    return ItemVarGeomScale(CachedPointerCast<CLuGeometryItem>(g));
}

CInfo::CSizeF CInfo::ItemVarGeomScale(const std::shared_ptr<CLuGeometryItem>& item) const
{
    return item ? GetTransitionM(item, m_firstFrame)->GetVarGeomScale() : CSizeF(1, 1);
}

bool CInfo::GetLineFlip(const std::shared_ptr<ILuGeometry>& g) const
{
    if (const auto item = CachedPointerCast<CLuGeometryItem>(g))
        return GetTransitionM(item, m_firstFrame)->GetLineFlip();
    return g ? g->GetLineFlip() : true;
}

double CInfo::GetAlpha1(const std::shared_ptr<CLuGeometryItem>& item) const
{
    // A null item is allowed here, since GetTransition then returns an uninitialised transition
    // and not a null pointer.
    return GetTransition(item, m_firstFrame)->GetAlpha1();
}

CBlur CInfo::GetBlur(const std::shared_ptr<CLuGeometryItem>& item) const
{
    return GetTransition(item, m_firstFrame)->GetBlur();
}

CInfo::CSizeI CInfo::GetPageSize() const
{
    if (const auto owner = GetPageOwner())
        return owner->GetSize();
    return CSizeI(0, 0);
}

CColour CInfo::GetBackgroundColour() const
{
    // The cast also fails when the owner is gone, so that case is black as well, not white.
    const auto page = std::dynamic_pointer_cast<CLuPage>(GetItemOwner());
    if (!page)
        return CColour(0, 0, 0);
    if (const auto document = GetDocument())
        return CColour::FromRGB(document->Get(ip_BackColor));
    return CColour::FromRGB(0xFFFFFF);
}

// The video export.

CInfoForVideo::CInfoForVideo(const std::shared_ptr<CLuDocRoot>& document,
                             const std::shared_ptr<ILuPageOwner>& pageOwner, const std::shared_ptr<ILuItemOwner>& page,
                             int frame, std::shared_ptr<IVideoPictures> pictures)
    : CInfo(document, pageOwner, page, frame, 1, true), m_age(frame), m_pictures(std::move(pictures))
{
}

std::shared_ptr<CInfo> CInfoForVideo::Clone() const
{
    return std::make_shared<CInfoForVideo>(*this);
}

std::shared_ptr<CInfo> CInfoForVideo::ChildInfo(const std::shared_ptr<CLuDocRoot>& document,
                                                const std::shared_ptr<ILuPageOwner>& pageOwner,
                                                const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame,
                                                int frameCount) const
{
    // The constructor sets the age to firstFrame and leaves the timeline and the symbol list
    // empty; it also fixes the frame count at 1, which Retarget then replaces.
    auto child = std::make_shared<CInfoForVideo>(document, pageOwner, itemOwner, firstFrame, m_pictures);
    child->Retarget(pageOwner, itemOwner, firstFrame, frameCount);
    return child;
}

int CInfoForVideo::GetItemAge(const CLuItem& item) const
{
    // In 64 bits: values read from a file are not held to their ranges.
    const int64_t start = item.Get(ip_StartFrame);
    // On a page or in a group, age is plain subtraction: age 12 with start 10 gives 2, while age 7
    // gives -3, held to -1 for "not on stage yet".
    if (!m_timeline)
        return int(std::clamp<int64_t>(int64_t(m_age) - start, -1, INT32_MAX));
    const int64_t pageLength = m_timeline->GetPageStart(m_symbolPage + 1) - m_timeline->GetPageStart(m_symbolPage);
    int64_t end = pageLength;
    // The life is cut at the page's end: on a page of 20 frames, start 5 with life 10 ends at 15,
    // but with life 30 ends at 20, not 35.
    if (!item.Get(ip_DieAtEndOfPage))
        end = std::min(end, start + item.Get(ip_LifeTime));
    // Rejects a start outside the page and an empty life; after this 0 <= start < end <= page
    // length holds for the call below.
    if (start < 0 || start >= end)
        return -1;
    return m_timeline->ItemAge(m_age, m_symbolPage, int(start), int(end));
}

std::optional<wxImage> CInfoForVideo::GetVideoPicture(const std::shared_ptr<CLuVideoItem>& item) const
{
    // An engaged optional with an invalid image means the video shows nothing; std::nullopt would
    // ask for the placeholder instead.
    if (!item || !m_pictures)
        return wxImage();
    // The movie moves a video on by one of its frames for every frame of the timeline that holds
    // it, and a jump back of a symbol's timeline takes it to the frame written there.
    const int played = m_timeline ? GetFirstFrame() - item->Get(ip_StartFrame) : GetItemAge(*item);
    // Negative means the video has not appeared yet; 0 is its first picture. In a symbol, first
    // frame 8 with start 3 gives 5.
    if (played < 0)
        return wxImage();
    return m_pictures->Picture(item, played);
}

std::shared_ptr<CInfo> CInfoForVideo::TiedChildInfo(const std::shared_ptr<CLuTiedItem>& tied) const
{
    // The static cast holds because the base method clones virtually; a class derived from this
    // one must return its own kind from Clone.
    auto child = std::static_pointer_cast<CInfoForVideo>(CInfo::TiedChildInfo(tied));
    // Worked out on the parent, whose age and timeline still apply. A group starting at 10 when
    // the age is 12 gives its children age 2, although they are composed at frame 0.
    child->m_age = tied ? GetItemAge(*tied) : 0;
    // Dropped after the age is taken, so that the children are aged by subtraction and videos in
    // the group follow that age instead of the fixed first frame 0. The list of symbols being
    // composed is kept.
    child->m_timeline.reset();
    child->m_symbolPage = 0;
    return child;
}

// The editing view.

CInfoForUI::CInfoForUI()
{
    SetUseAlphaUnit(false);
}

CInfoForUI::CInfoForUI(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                       const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame, int frameCount)
    : CInfo(document, pageOwner, itemOwner, firstFrame, frameCount, true)
{
    // The base starts with alpha units on and its constructor takes no argument for them, so each
    // constructor of this class must switch them off.
    SetUseAlphaUnit(false);
}

std::shared_ptr<CInfo> CInfoForUI::Clone() const
{
    return std::make_shared<CInfoForUI>(*this);
}

std::shared_ptr<CInfo> CInfoForUI::ChildInfo(const std::shared_ptr<CLuDocRoot>& document,
                                             const std::shared_ptr<ILuPageOwner>& pageOwner,
                                             const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame,
                                             int frameCount) const
{
    // Statuses, selection and handles start at their defaults here, whereas Clone carries them
    // over.
    return std::make_shared<CInfoForUI>(document, pageOwner, itemOwner, firstFrame, frameCount);
}

bool CInfoForUI::IsToUseTrueImage() const
{
    // Overrides the stored flag, which the constructors leave true.
    return false;
}

void CInfoForUI::Build(CPrimitiveList* out)
{
    CInfo::Build(out);
}

bool CInfoForUI::IsItemToBeBuilt(const std::shared_ptr<CLuItem>& item) const
{
    return item && item->Get(ip_ShowInView);
}

bool CInfoForUI::GetShowTiedBack() const
{
    return showTiedBack;
}

bool CInfoForUI::GetShowMaskEdge() const
{
    return showMaskEdge;
}

bool CInfoForUI::GetShowMasked() const
{
    return showMasked;
}

void CInfoForUI::SetSelectionByView(const IViewStatus* view)
{
    // A null view leaves the earlier selection in place and does not empty it.
    if (!view)
        return;
    m_selection.clear();
    view->GetActiveObj(IViewStatus::pane_Timeline, &m_selection);
}

void CInfoForUI::SetStatusByView(const IViewStatus* view)
{
    // Without a view both statuses keep their last values.
    if (!view)
        return;
    showMasked = view->GetBoolStatus(cid_view_mv_masked);
    showMaskEdge = view->GetBoolStatus(cid_view_mv_mask_edge);
}

std::optional<CInfoForUI::Handles> CInfoForUI::GetHandles() const
{
    // Returns what SetHandles stored last; nothing is computed here, so a changed selection shows
    // only after the handles are set again.
    return m_handles;
}

}  // namespace NImageBuilder
