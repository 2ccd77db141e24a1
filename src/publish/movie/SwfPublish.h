#pragma once
// The publisher of one publish run, and the placement events of the run: the placements of
// consecutive frames are matched into tracks, so that an object that stays on the stage keeps
// one depth and is only moved (or left alone) instead of being removed and placed again. The
// events are written in two passes: every new definition first, then every placement, move and
// removal, so that within each frame a definition comes before its first placement.

#include "composer/BuildContext.h"
#include "composer/ItemHash.h"
#include "publish/movie/PlacementPool.h"
#include "swfwriters/PublishServices.h"
#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfMovie.h"

#include "model/units/LuScriptUnit.h"
#include "toolbox/Seam.h"

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CLuBinaryData;
class CLuDocRoot;
class CLuPage;
class CLuPageOwner;
class CLuSoundItem;
class CProgressControler;
class luSwfFont;
class luSwfMovie;
class luSwfObject;
class luSwfOneFrameClip;
class luSwfShape;
class wxWindow;

namespace NImageBuilder {
class CPrimitive;
}

// One placement event of the run.
struct addObjItem {
    enum EKind { keep = 0, move = 1, place = 2, remove = 3, define = 4 };

    int frame = 0;         // frame of the movie
    int kind = keep;       // EKind
    int pageSequence = 0;  // the page's place in the run (for clip-event scripts)
    std::shared_ptr<CShapeModify> placement;
};
using TAddObjItems = std::vector<addObjItem>;

// The empty placement of a track's frame slot.
extern const std::shared_ptr<CShapeModify> luNullItem;

// One track: this track's placement in each frame of the page (luNullItem where it has none).
struct shapeItem {
    explicit shapeItem(int frames) : slots(static_cast<size_t>(frames), luNullItem), frameCount(frames) {}

    std::vector<std::shared_ptr<CShapeModify>> slots;
    int frameCount;
};
using TShapeItems = std::deque<std::shared_ptr<shapeItem>>;

// The placements of one frame, in the order they are stacked.
using TFramePlacements = std::deque<std::shared_ptr<CShapeModify>>;

// Makes an object's clip events from a placement's scripts, for the movie, the page's place in
// the run and the page owner.
using TClipEventMaker =
    std::function<void(luSwfObject& object, luSwfMovie& movie, int pageSequence,
                       const std::shared_ptr<CLuPageOwner>& pages, const LuScriptUnitVector& scripts)>;
// Installs the maker every publisher uses and returns the one it replaces; until one is
// installed (or after an empty one), scripted placements are placed without clip events.
TClipEventMaker SetClipEventMaker(TClipEventMaker maker);
using CScopedClipEventMaker = lulib::TScopedSeam<TClipEventMaker, &SetClipEventMaker>;

// A mask whose range is open while one frame is rendered: the mask's shape and its placement.
struct maskObject {
    std::shared_ptr<NImageBuilder::CPrimitive> maskPrimitive;
    std::shared_ptr<CShapeModify> placement;
};

// The silent sound of the synchronisation stream: ADPCM data for one frame.
struct SSound {
    bool silent = false;
    int length = 0;
    std::shared_ptr<std::vector<uint8_t>> data;
};

// Mode flags of a publish run.
enum ESwfPublishMode {
    kPublishPreview = 1,         // the in-application preview
    kPublishLibraryPreview = 2,  // with kPublishPreview: a clip, pad or flip animation alone
    kPublishVideoExport = 4,     // the frames of a video export
};

// Tells the user, over the parent, that synchronisation with sound is off because of video;
// stopAsking set to true keeps the message from coming again in this process.
using TSyncNotice = std::function<void(wxWindow* parent, bool& stopAsking)>;
// Installs the notice; returns the one it replaces (an empty function restores the dialog).
TSyncNotice SetSyncNotice(TSyncNotice notice);
using CScopedSyncNotice = lulib::TScopedSeam<TSyncNotice, &SetSyncNotice>;

// Whether a publish run takes the items that have not changed since the frame before from that
// frame (composing each state once) instead of composing every item of every frame again: on,
// unless a test turns it off to compare the two. Returns the setting it replaces.
bool SetReuseUnchangedItems(bool reuse);
using CScopedReuseUnchangedItems = lulib::TScopedSeam<bool, &SetReuseUnchangedItems>;
// Whether a publish run writes a background that pages share as one sprite, defined once and
// placed on each page (composed once either way): on, unless a test turns it off to compare
// the movie with one whose pages place the background's shapes themselves. Returns the
// setting it replaces.
bool SetPlaceSharedBackgroundsWhole(bool whole);
using CScopedPlaceSharedBackgroundsWhole = lulib::TScopedSeam<bool, &SetPlaceSharedBackgroundsWhole>;
// Lets the notice come again (the process-wide "do not display" answer is forgotten).
void ResetSyncNoticeAnswer();

// The document's page size in pixels.
std::pair<int, int> GetSizeToPublish(const std::shared_ptr<CLuDocRoot>& root);
// Whether some page (of every page, or of the listed ones) holds a video item, among its items
// or in its background.
bool IsVideoInDocument(const std::shared_ptr<CLuDocRoot>& root);
bool IsVideoInPageList(const std::shared_ptr<CLuDocRoot>& root, const std::vector<int>* pages);

// The things left out of a movie, one line each, under the heading that says the movie was
// published; empty when nothing was left out.
wxString WordSwfNotices(const std::vector<SSwfNotice>& notices);

// Makes the SWF writers reach a fresh publisher of this kind for their nested movies.
void InstallSwfPublisherFactory();

class CSwfPublish : public ISwfPublishServices {
public:
    // The highest depth of a movie's display list (depths are stored in 16 bits).
    static constexpr int kMaxDepth = 65535;

    // The two integers and the movie are kept for the callers that pass them and not read.
    CSwfPublish(int first, int second, std::shared_ptr<luSwfMovie> movie);
    virtual ~CSwfPublish();

    CSwfPublish(const CSwfPublish&) = delete;
    CSwfPublish& operator=(const CSwfPublish&) = delete;

    // The publish run (SwfPublish.cpp) -----------------------------------------------------

    // Opens the progress dialog over the parent, which also receives the run's messages.
    void CreateProgressDialog(wxWindow* parent);
    // Publishes the page owner of the document into the file at path for the target code,
    // every page or those listed. True when the whole file was written. On every path the
    // document is left as it was: the loading page and sound continuations made for the run
    // are removed again, whatever failed.
    bool Publish(const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                 const std::shared_ptr<CLuPageOwner>& pages, int target, int modeFlags,
                 const std::vector<int>* pageList);
    bool PublishCore(const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                     const std::shared_ptr<CLuPageOwner>& pages, int target, int modeFlags,
                     const std::vector<int>* pageList);
    // Words the first failure of a run for GetFailure; later ones are consequences.
    void KeepFailure(const std::exception& error);
    // Renders every page (or the listed ones) into the movie; false when a page fails or the
    // kit throws.
    bool CreateMovie(luSwfMovie& movie, TAddObjItems& events, const std::vector<int>* pageList);
    // 1 when the movie is kept in step with a sound stream, else 0.
    int GetSyncValue(const std::vector<int>* pageList, int target);
    void RemoveLoadingPage(const std::shared_ptr<CLuPageOwner>& pages);
    static int GetJpgQuality(const std::shared_ptr<CLuDocRoot>& root);
    static void SetMaskOutOfRange(const std::shared_ptr<CLuDocRoot>& root, bool value);

    // Services for the writers.
    std::shared_ptr<luSwfFont> CreateFont(const wxString& faceName, wxChar character, int size, bool bold, bool italic,
                                          bool device) override;
    std::shared_ptr<const wxString> GetChachedHashString(const wxImage& image) const override;
    void SetChachedHashString(const wxImage& image, std::shared_ptr<const wxString> digest) override;
    std::shared_ptr<luSwfMovie> PublishClip(luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>& root,
                                            const std::shared_ptr<CLuPageOwner>& pages, int frame) override;
    // The frame of a composition many pages place (a shared background's), published as a
    // page's frame is into a nested movie; none when its placements do not fit a display list.
    std::shared_ptr<luSwfMovie> PublishComposed(luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>& root,
                                                const NImageBuilder::CPrimitiveList& primitives, int frame) override;
    // The backgrounds composed for the movie being made (composed once however many pages
    // name them).
    const NImageBuilder::CBackgroundMemory& Backgrounds() const { return m_backgrounds; }

    // Frame rendering (SwfPublish.cpp) -------------------------------------------------------

    // Renders the page's frames into placements and events. False when the page cannot be
    // written (GetFailure then says why, when the page has more placements at one time than the
    // display list holds).
    bool RenderPage(luSwfMovie& movie, int pageSequence, TAddObjItems& events, const std::shared_ptr<CLuPage>& page);
    // The page's number as the user counts the owner's pages (from 1, the loading page not
    // counted); 0 for a page that is not the owner's.
    int PageNumber(const std::shared_ptr<CLuPage>& page) const;
    // How many times an item was taken from the frame before instead of being composed again,
    // over the pages rendered so far.
    long ItemsTakenFromTheFrameBefore() const { return m_itemsTaken; }
    // True only when a new shape was made for the primitive; placement receives the new
    // placement (or stays empty).
    bool RenderItem(std::shared_ptr<CShapeModify>& placement, luSwfMovie& movie,
                    const std::shared_ptr<NImageBuilder::CPrimitive>& primitive, TFramePlacements& frame);
    // The outermost movie's definition slot for the primitive's item key (empty when the key
    // is new). The key is fed into a buffer the run keeps, and copied only when it is new; a
    // primitive taken unchanged from the frame before is not asked for its key again.
    std::shared_ptr<luSwfShape>* ShapeSlot(luSwfMovie& movie, NImageBuilder::CPrimitive& primitive);
    // The frame's primitives have all been asked for their slots: they are the ones before now.
    void NextFrameOfSlots();
    // The primitive closes an open mask: the mask's range ends at the last placement.
    bool CheckIfMaskShape(const std::shared_ptr<NImageBuilder::CPrimitive>& primitive,
                          const std::shared_ptr<CShapeModify>& last);
    // Groups the frame's placements into one-frame clips where scripts, names, merged masks or
    // dynamic text need one.
    void CreateTempClip(TFramePlacements& frame, int target);
    std::shared_ptr<luSwfShape> AddTempClip(const std::shared_ptr<luSwfShape>& clip);
    // The page's action button around the pooled clip, made the first time.
    std::shared_ptr<luSwfShape> PooledButton(const std::shared_ptr<luSwfShape>& clip);
    // The page's clip holding the dynamic text placement's field of its item under its name,
    // made the first time.
    std::shared_ptr<luSwfShape> PooledDynamicTextClip(const std::shared_ptr<CShapeModify>& field);

    // Labels, scripts, sounds, loop, protection (SwfPublish.cpp), loading page
    // (SwfLoadingPage.cpp) ------------------------------------------------------------------

    void AddPageLabel(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CLuPage>& page);
    void AddPageScript(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CLuPage>& page);
    void AddPageSound(luSwfMovie& movie, const std::shared_ptr<CLuPage>& page, bool pageHasVideo);
    // What tells the item's sound data from any other in the movie (the digest of its bytes),
    // asked once for each data object of the run.
    const std::string& SoundKey(CLuSoundItem& item);
    static std::shared_ptr<SSound> CreateDummySound(float frameRate);
    void SetLoop(luSwfMovie& movie, const std::shared_ptr<CLuPageOwner>& pages, bool loadingPage);
    static void AddProtect(luSwfMovie& movie);
    void CreateLoadingPage(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<CLuPageOwner>& pages,
                           bool preview);
    const std::shared_ptr<CLuPage>& GetLoadingPage() const { return m_loadingPage; }
    // What the last movie written left out, for the user.
    const std::vector<SSwfNotice>& GetNotices() const { return m_notices; }
    // Why the last run wrote no movie, worded for the user: the file and the system's reason,
    // or the SWF kit's own message. Empty after a run that wrote its movie, and when the run
    // failed for a reason nothing below gave.
    const wxString& GetFailure() const { return m_failure; }

    // Tracks and depths (SwfPublishTracks.cpp) -----------------------------------------------

    // The placement lists of the page being published, one per frame in order.
    std::list<std::shared_ptr<TFramePlacements>>& FramePlacements() { return m_framePlacements; }

    static void AddModifyItem(TAddObjItems& events, int pageSequence, const std::shared_ptr<CShapeModify>& placement,
                              int kind, int frame);

    // When a page starts: a removal, at the page's first frame, of every placement of the
    // previous page's last frame (masks whose range end is gone were never placed, and are
    // skipped).
    void AddPageEndRemovals(TAddObjItems& events, int pageSequence, int firstFrame);

    // Matches the frame placement lists into tracks, gives each track the movie's next free
    // depth and adds the page's events from firstFrame on; the depth after the tracks' stays
    // free for a key-action holder. A page with more tracks than that leaves room for takes its
    // depths from ReusedDepths instead, below kMaxDepth when it can. False, with no event added,
    // when even then a track would need a depth above kMaxDepth: the movie cannot be written.
    bool CreatePageItems(luSwfMovie& movie, TShapeItems& tracks, int pageSequence, TAddObjItems& events,
                         int firstFrame);
    // Depths from 1 for the tracks of one page, in their order, shared between tracks that never
    // stand on the stage together: each track, from its first placement to its removal, lies
    // above every earlier track standing in those frames, so every frame keeps its stacking
    // order, and a depth is taken again only where its removal is written before the new
    // placement. It relies on the stage being empty when the page starts (the removals of the
    // page before come first). Empty when a depth above maxDepth would be needed.
    static std::vector<int> ReusedDepths(const TShapeItems& tracks, int maxDepth);

    // The later placement continues the earlier one: same shape and item (and, with compareAll,
    // an equal placement), or two one-frame clips with the same content, in which case the
    // later placement takes the earlier clip. Never for an empty or removed earlier placement.
    bool IsSameShape(const std::shared_ptr<CShapeModify>& earlier, std::shared_ptr<CShapeModify>& later,
                     bool compareAll) const;
    // The same clip, or clips of as many placements, pair by pair of the same shape and equal.
    static bool IsSameOneFrameClip(const std::shared_ptr<luSwfShape>& a, const std::shared_ptr<luSwfShape>& b);
    // b carries scripts, and both placements come from the same item with the same scripts.
    static bool IsSameScriptShape(const std::shared_ptr<CShapeModify>& a, const std::shared_ptr<CShapeModify>& b);
    // The first track holding the placement, while it is not marked removed; else the end.
    static TShapeItems::iterator FindPageItem(TShapeItems& tracks, const std::shared_ptr<CShapeModify>& placement);

    // Writes the definition of every define event into the top movie's frame: defineFrame, or
    // the event's own frame when it is -1.
    void WhiteDefines(luSwfMovie& movie, const TAddObjItems& events, int defineFrame);
    // Writes every place, move and removal into the movie's frames. False, writing nothing, when
    // an event carries a depth the display list cannot hold.
    bool PurgeMovie(luSwfMovie& movie, const TAddObjItems& events);
    // Sets the shape's placement state from the placement; a new placement also gets its clip
    // events anew.
    void ModifyShape(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CShapeModify>& placement, bool move);

protected:
    std::list<std::shared_ptr<TFramePlacements>> m_framePlacements;
    int m_firstSetting;
    int m_secondSetting;
    std::shared_ptr<luSwfMovie> m_givenMovie;
    std::shared_ptr<CLuPageOwner> m_pageOwner;
    std::shared_ptr<CLuDocRoot> m_docRoot;
    std::shared_ptr<CProgressControler> m_progress;

private:
    void OpenProgress(int parts);
    void StepProgress();
    void CloseProgress();

    std::vector<std::shared_ptr<luSwfFont>> m_fonts;
    // Where the placements RenderItem makes come from.
    CPlacementPool m_placements;
    // The backgrounds the pages of the movie share, composed once.
    NImageBuilder::CBackgroundMemory m_backgrounds;
    // The item key of the primitive being published.
    NImageBuilder::CItemHashStream m_key;
    // The slots the primitives of the frame before took, in their order, with their keys side
    // by side in one buffer: most items keep their shapes and their order from frame to frame,
    // so a primitive's key compared with the one its item had at the same place is found
    // without searching the movie's whole shape cache. Slots are nodes of that cache, which
    // drops none while it lives.
    struct SSlotSeen {
        const void* item;
        const void* primitive;
        size_t keyAt;
        size_t keyLength;
        std::shared_ptr<luSwfShape>* slot;
    };
    struct SFrameSlots {
        std::vector<SSlotSeen> seen;
        std::string keys;
        void Clear()
        {
            seen.clear();
            keys.clear();
        }
    };
    SFrameSlots m_slotsBefore, m_slotsNow;
    size_t m_slotCursor = 0;
    long m_itemsTaken = 0;
    const void* m_slotCache = nullptr;
    std::map<const void*, std::pair<wxImage, std::shared_ptr<const wxString>>> m_hashTexts;
    std::list<std::shared_ptr<maskObject>> m_openMasks;
    std::list<std::shared_ptr<luSwfShape>> m_clipPool;
    // The page's buttons (below target 50) by the pooled clip they show, and its dynamic
    // text clips by the field they hold, its item and its name: an unchanged one is defined
    // once.
    std::map<const luSwfShape*, std::shared_ptr<luSwfShape>> m_buttonPool;
    std::map<std::tuple<const luSwfShape*, const CLuObj*, wxString>, std::shared_ptr<luSwfShape>> m_dynClipPool;
    wxWindow* m_promptParent = nullptr;
    std::shared_ptr<CLuPage> m_loadingPage;
    std::vector<SSwfNotice> m_notices;
    wxString m_failure;
    // False while a movie of pages without any sound is made: their sound lists are not asked.
    bool m_pagesHoldSound = true;
    // The sound keys of the run, by the data object the items share.
    std::map<std::shared_ptr<CLuBinaryData>, std::string> m_soundKeys;
};
