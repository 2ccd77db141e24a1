#pragma once
// What the composer is to compose and the answers every primitive factory needs about an
// item's state.
//
// A context names a document, a page owner (the sequence of pages that fixes the page size),
// an item owner (a page, or a group when its children are composed) and a window of frames:
// an item that lives in any frame of the window is built, in its state at the window's first
// frame. CInfo is the plain context of publishing (alpha units and text effects count, full
// pictures); CInfoForUI is the editing view's (motion only, reduced pictures, the view's
// statuses and selection). Contexts hold the model weakly: when the item owner is gone there
// is nothing to build.
//
// CInfoForVideo is the context of the video export's frames: the publishing one, with movie
// clips, drawing pads, flip animations and videos playing as the published movie plays them.
//
// CBuildContext is what one Build gathers while it walks the items.

#include "composer/Colour.h"
#include "composer/Transition.h"
#include "composer/ViewStatus.h"
#include "swfwriters/Blur.h"
#include "toolbox/Geometry.h"
#include "toolbox/Inherit.h"
#include "toolbox/Matrix.h"

#include <wx/image.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

class CSymbolTimeline;
class CLuDocRoot;
class CLuPageOwner;
class CLuVideoItem;
class CLuGeometryItem;
class CLuMoveUnit;
class CLuTiedItem;
class CLuItem;
class CLuObj;
class ILuGeometry;
class ILuItemOwner;
class ILuPageOwner;

namespace NImageBuilder {

class CItemMemory;
class CPrimitive;

// The primitives of a build, topmost at the front.
using CPrimitiveList = std::deque<std::shared_ptr<CPrimitive>>;

// The backgrounds composed for a run of pictures of an unchanged model, by background object
// and page size: a background named by many pages is composed once, and each page gets a
// copy of its primitives. Entries whose object is gone are not answered.
//
// A run over frames past the first (the publisher, the video export) keeps a background that
// composes alike at every frame once for all frames, and any other once for each frame of a
// page (FrameKey): a background still in itself (no motion, effect or deformation of its own)
// and holding no clip, drawing pad or video, whose state at a frame is its age, is the same
// at every frame.
//
// Every composition of a background on pages of one size is made from one copy of it, kept for
// the run (CopyOf): its items are the same objects at every frame, so that the publisher follows
// each of them from frame to frame as it follows a page's own items (a video in a background
// that changes from frame to frame goes on to its next picture rather than being placed anew at
// its first).
//
// A run that writes a movie can also have the memory hand each page a still background whole
// (SetPlaceWhole): one CComposedBackground primitive holding the composition, which the
// publisher defines once as a sprite and places on every page. Only a composition that puts
// nothing in front of the page's items, merges no mask with what lies above it and carries no
// script or instance name is handed whole: a sprite would change what those mean.
//
// While a run draws its pictures opaque with one canvas setup, it can also give the memory a
// drawer: a background that puts nothing in front of the page's items is then drawn once into
// a picture for that setup, and each page gets a copy of that one picture primitive, at the
// background's place, instead of copies of all its primitives. The page's items then draw over
// the very pixels the background's primitives would have left.
class CBackgroundMemory {
public:
    // Canvas width and height, the world rectangle shown (left, top, right, bottom) and the
    // colour behind everything.
    using PictureSetup = std::tuple<int, int, double, double, double, double, unsigned>;
    // Draws the primitives (a copy, placed nowhere else) on a canvas of the setup into a
    // picture primitive covering the world rectangle; null when it could not.
    using PictureDrawer = std::function<std::shared_ptr<CPrimitive>(CPrimitiveList& background)>;

    // The composed background: what goes to the front of a page's primitives before `split`,
    // what goes to the back from there; and its pictures by setup, once drawn.
    struct SComposed {
        CPrimitiveList primitives;
        std::size_t split = 0;
        std::map<PictureSetup, std::shared_ptr<CPrimitive>> pictures;
        // The whole composition as one primitive, once asked for; and whether it may be one.
        std::shared_ptr<CPrimitive> whole;
        std::optional<bool> wholeAllowed;
    };
    // The kept composition of the background on a page of the size at the frame key; null
    // when none is kept.
    SComposed* Find(const std::shared_ptr<CLuObj>& background, const luwx::geom::CSizeI& pageSize, int frameKey = 0);
    SComposed& Keep(const std::shared_ptr<CLuObj>& background, const luwx::geom::CSizeI& pageSize, SComposed composed,
                    int frameKey = 0);
    // The copy of the background that its compositions on pages of the size are made from: the
    // same one each time while the background lives.
    std::shared_ptr<CLuGeometryItem> CopyOf(const std::shared_ptr<CLuGeometryItem>& background,
                                            const luwx::geom::CSizeI& pageSize);
    // Whether the background composes alike at every frame (worked out once for each).
    bool IsStill(const std::shared_ptr<CLuGeometryItem>& background);
    // 0 for a still background, else the frame: the frame part of the key its composition at
    // that frame is kept under.
    int FrameKey(const std::shared_ptr<CLuGeometryItem>& background, int frame);
    // Whether compositions are handed out whole (see above); off at first.
    void SetPlaceWhole(bool whole) { m_placeWhole = whole; }
    // The kept composition (of a still background) as one primitive, the same one each time
    // (pages take copies of it); null while the memory does not hand out wholes or when the
    // composition may not be one.
    std::shared_ptr<CPrimitive> WholeOf(SComposed& composed);
    // The picture of the kept composition for the drawer's setup, drawn on first need; null
    // without a drawer, when the composition puts something in front, or when drawing failed.
    std::shared_ptr<CPrimitive> PictureOf(SComposed& composed);
    // How many backgrounds were composed and kept, and how many pictures were drawn of them.
    int GetComposedCount() const { return m_composedCount; }
    int GetPictureCount() const { return m_pictureCount; }

    // Sets the drawer for its lifetime (none with an empty drawer) and gives the one before back.
    class CScopedDrawer {
    public:
        CScopedDrawer(CBackgroundMemory* memory, const PictureSetup& setup, PictureDrawer drawer);
        ~CScopedDrawer();
        CScopedDrawer(const CScopedDrawer&) = delete;
        CScopedDrawer& operator=(const CScopedDrawer&) = delete;

    private:
        CBackgroundMemory* m_memory;
        PictureSetup m_setup;
        PictureDrawer m_drawer;
    };

private:
    struct SEntry {
        std::weak_ptr<CLuObj> background;
        SComposed composed;
    };
    std::map<std::tuple<const CLuObj*, int, int, int>, SEntry> m_kept;
    std::map<std::tuple<const CLuObj*, int, int>, std::pair<std::weak_ptr<CLuObj>, std::shared_ptr<CLuGeometryItem>>>
        m_copies;
    std::map<const CLuObj*, std::pair<std::weak_ptr<CLuObj>, bool>> m_still;
    bool m_placeWhole = false;
    long m_wholeSerial = 0;
    int m_composedCount = 0;
    int m_pictureCount = 0;
    PictureSetup m_setup{};
    PictureDrawer m_drawer;
};

struct CBuildContext {
    // Union of the selected items' bounds, in page coordinates.
    luwx::geom::CRectF selectionRect;
    // The first selected item's own box, centred on its origin, and its placement.
    luwx::geom::CRectF localRect;
    luwx::geom::C2DMatrix matrix;
    int selectedCount = 0;
    // While set, shapes give only their outline.
    bool outlineOnly = false;
    // 1-based number of the move unit being built, -1 outside one.
    int moveUnitNumber = -1;
};

class CInfo : public lulib::polymorphic, public luwx::geom::CPSRTypeKeeper {
public:
    using C2DMatrix = luwx::geom::C2DMatrix;
    using CMatrixFactor = luwx::geom::CMatrixFactor;
    using CSizeI = luwx::geom::CSizeI;

    // Nothing to compose: no model, frames -1.
    CInfo() = default;
    CInfo(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
          const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame, int frameCount, bool trueImage);
    CInfo(const CInfo&) = default;
    CInfo& operator=(const CInfo&) = delete;

    virtual bool IsToUseAlphaUnit() const;
    virtual std::shared_ptr<CInfo> Clone() const;
    // A context of this kind for other owners and frames (the children of a group).
    virtual std::shared_ptr<CInfo> ChildInfo(const std::shared_ptr<CLuDocRoot>& document,
                                             const std::shared_ptr<ILuPageOwner>& pageOwner,
                                             const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame,
                                             int frameCount) const;
    // Whether pictures are drawn at full resolution rather than as their editing copies.
    virtual bool IsToUseTrueImage() const;
    // A fresh transition of the item at the frame: motion and fades while alpha units count,
    // motion only otherwise. An empty item gives a transition that answers the defaults.
    virtual std::shared_ptr<CTransition> GetTransition(const std::shared_ptr<CLuGeometryItem>& item, int frame) const;
    virtual std::shared_ptr<CTransition> GetTransitionM(const std::shared_ptr<CLuGeometryItem>& item, int frame) const;
    // A mask run still open while the items are walked: the last item it covers and the mask
    // item's own primitives (the very objects in the result).
    struct CEndMaskMarker {
        int tailOfMasked;
        std::shared_ptr<CPrimitiveList> primitives;
    };

    // --- the build passes: items, mask runs, background, groups, move units, handles
    //     (BuildPasses.cpp; the defaults of BuildSymbolItem and GetVideoPicture in
    //     BuildContext.cpp; the effects' part of an item's build in SfxBuild.cpp, ObjBuilder.h) ---
    // Composes the item owner and appends it to out (topmost first, the background last):
    // the items in index order with their mask runs, the page mask of a clip or pad page,
    // the background, the overlays of the editing view, then the mask sort. Nothing while
    // the frame count is negative or the owner is gone.
    virtual void Build(CPrimitiveList* out);
    // Closes the mask runs that end before the item index: one end marker per mask shape.
    virtual void BuildMask(CPrimitiveList* out, std::vector<CEndMaskMarker>& markers, int itemIndex);
    // The background at the bottom of out, fitted to the page (keeping its aspect and
    // clipped to the page when it asks to); never hit-tested.
    virtual void AddBackground(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& background,
                               const CSizeF& pageSize, CBuildContext* context);
    // AddBackground of a copy of the background, or a copy of the primitives the background
    // memory kept for it.
    void AddSharedBackground(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& background,
                             const CSizeF& pageSize, CBuildContext* context);
    // The object's primitives by its kind's builder; nothing for a kind without one.
    virtual void BuildOneObj(CPrimitiveList* out, const std::shared_ptr<CLuObj>& object, CBuildContext* context);
    // A group composed as a page of its own at its frame 0, then placed as a whole.
    virtual void BuildTiedItem(CPrimitiveList* out, const std::shared_ptr<CLuTiedItem>& tied, CBuildContext* context);
    // A movie clip, drawing pad or flip animation item composed from its symbol's pages; false
    // when the context draws it as its symbol's icon instead (here).
    virtual bool BuildSymbolItem(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& item,
                                 const std::shared_ptr<CLuPageOwner>& symbol, CBuildContext* context);
    // The picture a video item shows in this context: none when the context shows the
    // placeholder of every video (here), an invalid picture when the video shows nothing.
    virtual std::optional<wxImage> GetVideoPicture(const std::shared_ptr<CLuVideoItem>& item) const;
    // The ghost of the owning item where the move ends, with the move's number.
    virtual void BuildMoveUnit(CPrimitiveList* out, const std::shared_ptr<CLuMoveUnit>& unit, CBuildContext* context);
    // The selection handles: nothing here.
    virtual void BuildHandles(CPrimitiveList* out, CBuildContext* context);
    // Moves every merging primitive ahead of the primitives without a mask run before it.
    virtual void SortForMask(CPrimitiveList* out);
    // --- the context's answers about items, pages and settings (BuildContext.cpp) ---
    // Whether the item is to appear at all: ip_ToBePublished here.
    virtual bool IsItemToBeBuilt(const std::shared_ptr<CLuItem>& item) const;
    // Empties out, then Build.
    virtual void Update(CPrimitiveList* out);
    virtual bool GetShowTiedBack() const;
    // Whether a text, clip or group item gets its faint backing box: never when the item is
    // a mask.
    virtual bool GetShowTiedBack(const std::shared_ptr<CLuObj>& object) const;
    virtual bool GetShowMaskEdge() const;
    virtual bool GetShowMasked() const;

    // The item's state at the first frame. Items answer through GetTransitionM (fades never
    // move anything); other geometries (move units) answer from themselves.
    C2DMatrix GetMatrix(const std::shared_ptr<ILuGeometry>& g) const;
    CMatrixFactor GetMFactor(const std::shared_ptr<ILuGeometry>& g) const;
    CSizeF GetSize(const std::shared_ptr<ILuGeometry>& g) const;
    CSizeF GetOrgSize(const std::shared_ptr<ILuGeometry>& g) const;
    // (1, ±1) by the flip; (1, 1) for a geometry that is no item.
    CSizeF GetVarGeomScale(const std::shared_ptr<ILuGeometry>& g) const;
    bool GetLineFlip(const std::shared_ptr<ILuGeometry>& g) const;
    // The same answers for a caller that already holds an item, without looking for it again.
    template <class T>
    using IfItem = std::enable_if_t<std::is_convertible_v<T*, CLuGeometryItem*>, int>;
    template <class T, IfItem<T> = 0>
    C2DMatrix GetMatrix(const std::shared_ptr<T>& item) const
    {
        return ItemMatrix(item);
    }
    template <class T, IfItem<T> = 0>
    CMatrixFactor GetMFactor(const std::shared_ptr<T>& item) const
    {
        return ItemMFactor(item);
    }
    template <class T, IfItem<T> = 0>
    CSizeF GetSize(const std::shared_ptr<T>& item) const
    {
        return ItemSize(item);
    }
    template <class T, IfItem<T> = 0>
    CSizeF GetVarGeomScale(const std::shared_ptr<T>& item) const
    {
        return ItemVarGeomScale(item);
    }
    C2DMatrix ItemMatrix(const std::shared_ptr<CLuGeometryItem>& item) const;
    CMatrixFactor ItemMFactor(const std::shared_ptr<CLuGeometryItem>& item) const;
    CSizeF ItemSize(const std::shared_ptr<CLuGeometryItem>& item) const;
    CSizeF ItemVarGeomScale(const std::shared_ptr<CLuGeometryItem>& item) const;
    // Through GetTransition: with the fades exactly when alpha units count.
    double GetAlpha1(const std::shared_ptr<CLuGeometryItem>& item) const;
    CBlur GetBlur(const std::shared_ptr<CLuGeometryItem>& item) const;

    // The page owner's size, (0, 0) once it is gone.
    CSizeI GetPageSize() const;
    // The document's ip_BackColor behind a page (white without a live document); black behind
    // anything else, such as a group's children.
    CColour GetBackgroundColour() const;

    std::shared_ptr<ILuItemOwner> GetItemOwner() const { return m_itemOwner.lock(); }
    std::shared_ptr<CLuDocRoot> GetDocument() const { return m_document.lock(); }
    std::shared_ptr<ILuPageOwner> GetPageOwner() const { return m_pageOwner.lock(); }
    int GetFirstFrame() const { return m_firstFrame; }
    int GetFrameCount() const { return m_frameCount; }
    bool IsInsideMask() const { return m_insideMask; }
    void SetInsideMask(bool inside) { m_insideMask = inside; }

    // The editing canvas composes the pre-scene in place of a missing background while set.
    bool showPrescene = false;

    // Where Build takes items unchanged since the frame before from, and keeps what it built
    // (ItemMemory.h); none by default. Copies of the context keep none: they compose other items.
    void SetItemMemory(CItemMemory* memory) { m_itemMemory.memory = memory; }
    // Where Build takes the background's primitives from when the same background was composed
    // for a page of the same size before (PageImage.h's CSharedBackgrounds); none by default.
    // Copies of the context keep none.
    void SetBackgroundMemory(CBackgroundMemory* memory) { m_backgroundMemory.memory = memory; }
    CBackgroundMemory* GetBackgroundMemory() const { return m_backgroundMemory.memory; }

protected:
    void SetUseAlphaUnit(bool use) { m_alphaUnit = use; }
    // The context of a group's children: this kind, the group as the owner, at frame 0.
    virtual std::shared_ptr<CInfo> TiedChildInfo(const std::shared_ptr<CLuTiedItem>& tied) const;
    // The same context for other owners and frames.
    void Retarget(const std::shared_ptr<ILuPageOwner>& pageOwner, const std::shared_ptr<ILuItemOwner>& itemOwner,
                  int firstFrame, int frameCount);

private:
    std::weak_ptr<ILuItemOwner> m_itemOwner;
    std::weak_ptr<CLuDocRoot> m_document;
    std::weak_ptr<ILuPageOwner> m_pageOwner;
    int m_firstFrame = -1;
    int m_frameCount = -1;
    bool m_insideMask = false;
    bool m_alphaUnit = true;
    bool m_trueImage = true;
    struct SItemMemory {
        CItemMemory* memory = nullptr;
        SItemMemory() = default;
        SItemMemory(const SItemMemory&) {}
    } m_itemMemory;
    struct SBackgroundMemory {
        CBackgroundMemory* memory = nullptr;
        SBackgroundMemory() = default;
        SBackgroundMemory(const SBackgroundMemory&) {}
    } m_backgroundMemory;
};

// The editing view's statuses.
class CUIStatus {
public:
    // Backing boxes of text and clip items.
    bool showTiedBack = true;
    // "View Masked Part" and "View Mask Edge".
    bool showMasked = true;
    bool showMaskEdge = true;
};

class CInfoForUI : public CInfo, public CUIStatus {
public:
    using Handles = std::array<luwx::geom::CPointF, 8>;

    // Alpha units never count in the editing view.
    CInfoForUI();
    CInfoForUI(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
               const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame, int frameCount);
    CInfoForUI(const CInfoForUI&) = default;

    std::shared_ptr<CInfo> Clone() const override;
    std::shared_ptr<CInfo> ChildInfo(const std::shared_ptr<CLuDocRoot>& document,
                                     const std::shared_ptr<ILuPageOwner>& pageOwner,
                                     const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame,
                                     int frameCount) const override;
    // Always false: the view draws the lighter editing pictures.
    bool IsToUseTrueImage() const override;
    void Build(CPrimitiveList* out) override;
    // ip_ShowInView.
    bool IsItemToBeBuilt(const std::shared_ptr<CLuItem>& item) const override;
    bool GetShowTiedBack() const override;
    using CInfo::GetShowTiedBack;
    bool GetShowMaskEdge() const override;
    bool GetShowMasked() const override;

    // The timeline pane's selection; nothing for a null view.
    virtual void SetSelectionByView(const IViewStatus* view);
    // "View Masked Part" and "View Mask Edge"; the backing boxes stay as they are.
    virtual void SetStatusByView(const IViewStatus* view);
    // The eight selection handles of the last Build; unset when nothing was selected.
    virtual std::optional<Handles> GetHandles() const;

    // Around the item's own primitives: the ghosts of its shown moves (last move first)
    // before them, a selection indicator at the front when it is selected.
    void BuildOneObj(CPrimitiveList* out, const std::shared_ptr<CLuObj>& object, CBuildContext* context) override;
    // One selected item: its own box under its placement; more: the union of their bounds.
    void BuildHandles(CPrimitiveList* out, CBuildContext* context) override;
    // The eight points around the rectangle (corners and edge middles, clockwise from the
    // top-left) under the matrix.
    virtual void BuildHandlesCore(CPrimitiveList* out, const luwx::geom::CRectF& rect, const C2DMatrix& matrix);

    const IViewStatus::ObjSet& GetSelection() const { return m_selection; }

protected:
    void SetHandles(const std::optional<Handles>& handles) { m_handles = handles; }

private:
    IViewStatus::ObjSet m_selection;
    std::optional<Handles> m_handles;
};

// The pictures of videos' own frames, for a context that plays videos.
class IVideoPictures {
public:
    virtual ~IVideoPictures() = default;
    // The picture of the video's frame, counted from 0 in the order of the file's video tags,
    // the last one standing for every frame after it; invalid when there is none to show.
    virtual wxImage Picture(const std::shared_ptr<CLuVideoItem>& video, int frame) = 0;
};

// The context of the video export: the publishing context, composing a frame as the published
// movie shows it while it plays. A movie clip, drawing pad or flip animation item is composed
// from its symbol at the item's own frame: the page and frame of the symbol that its sprite
// shows by CSymbolTimeline, counted from the frame the item appears on, with nested symbols
// likewise at theirs, and then placed with the item's motion, fade and effects (a symbol met
// again inside itself shows nothing, as its sprite is empty). A video shows the frame of its own
// that the movie shows: as many frames on as the movie has played since it appeared, the last
// one held. Scripts do not run: only what plays without them plays.
class CInfoForVideo : public CInfo {
public:
    // Frame f of a page of the document (pageOwner); without pictures videos show nothing.
    CInfoForVideo(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                  const std::shared_ptr<ILuItemOwner>& page, int frame, std::shared_ptr<IVideoPictures> pictures);
    CInfoForVideo(const CInfoForVideo&) = default;

    std::shared_ptr<CInfo> Clone() const override;
    // A context of this kind whose owner's timeline started with its frame 0.
    std::shared_ptr<CInfo> ChildInfo(const std::shared_ptr<CLuDocRoot>& document,
                                     const std::shared_ptr<ILuPageOwner>& pageOwner,
                                     const std::shared_ptr<ILuItemOwner>& itemOwner, int firstFrame,
                                     int frameCount) const override;
    bool BuildSymbolItem(CPrimitiveList* out, const std::shared_ptr<CLuGeometryItem>& item,
                         const std::shared_ptr<CLuPageOwner>& symbol, CBuildContext* context) override;
    std::optional<wxImage> GetVideoPicture(const std::shared_ptr<CLuVideoItem>& item) const override;

    // How many frames the item has been on stage at this frame, counted from its placement
    // (0 on the frame it appears on): the age of its sprite.
    int GetItemAge(const CLuItem& item) const;

protected:
    // The group's children age with the group.
    std::shared_ptr<CInfo> TiedChildInfo(const std::shared_ptr<CLuTiedItem>& tied) const override;

private:
    // The frames the owner's timeline has played since it was placed: the frame itself on a
    // page of the document.
    int m_age = 0;
    // The symbol whose page is composed, null for a page of the document or a group.
    std::shared_ptr<const CSymbolTimeline> m_timeline;
    int m_symbolPage = 0;
    // The symbols being composed, outermost first.
    std::vector<const CLuPageOwner*> m_symbols;
    std::shared_ptr<IVideoPictures> m_pictures;
};

}  // namespace NImageBuilder
