#pragma once
// The publisher of one publish run, and the placement events of the run: the placements of
// consecutive frames are matched into tracks, so that an object that stays on the stage keeps
// one depth and is only moved (or left alone) instead of being removed and placed again. The
// events are written in two passes: every new definition first, then every placement, move and
// removal, so that within each frame a definition comes before its first placement.

#include "swfwriters/ShapeModify.h"

#include "model/units/LuScriptUnit.h"

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class CLuDocRoot;
class CLuPageOwner;
class CProgressControler;
class luSwfMovie;
class luSwfObject;
class luSwfShape;

// One placement event of the run.
struct addObjItem {
    enum EKind { keep = 0, move = 1, place = 2, remove = 3, define = 4 };

    int frame = 0;          // frame of the movie
    int kind = keep;        // EKind
    int pageSequence = 0;   // the page's place in the run (for clip-event scripts)
    std::shared_ptr<CShapeModify> placement;
};
using TAddObjItems = std::vector<addObjItem>;

// The empty placement of a track's frame slot.
extern const std::shared_ptr<CShapeModify> luNullItem;

// One track: this track's placement in each frame of the page (luNullItem where it has none).
struct shapeItem {
    explicit shapeItem(int frames) : slots(static_cast<size_t>(frames), luNullItem), frameCount(frames) {}

    std::deque<std::shared_ptr<CShapeModify>> slots;
    int frameCount;
};
using TShapeItems = std::deque<std::shared_ptr<shapeItem>>;

// The placements of one frame, in the order they are stacked.
using TFramePlacements = std::deque<std::shared_ptr<CShapeModify>>;

// Makes an object's clip events from a placement's scripts, for the movie, the page's place in
// the run and the page owner.
using TClipEventMaker = std::function<void(luSwfObject& object, luSwfMovie& movie, int pageSequence,
                                           const std::shared_ptr<CLuPageOwner>& pages,
                                           const LuScriptUnitVector& scripts)>;
// Installs the maker every publisher uses and returns the one it replaces; until one is
// installed (or after an empty one), scripted placements are placed without clip events.
TClipEventMaker SetClipEventMaker(TClipEventMaker maker);

class CSwfPublish {
public:
    // The highest depth of a movie's display list (depths are stored in 16 bits).
    static constexpr int kMaxDepth = 65535;

    // The two integers and the movie are kept for the callers that pass them and not read.
    CSwfPublish(int first, int second, std::shared_ptr<luSwfMovie> movie);
    virtual ~CSwfPublish();

    CSwfPublish(const CSwfPublish&) = delete;
    CSwfPublish& operator=(const CSwfPublish&) = delete;

    // The placement lists of the page being published, one per frame in order.
    std::list<std::shared_ptr<TFramePlacements>>& FramePlacements() { return m_framePlacements; }

    static void AddModifyItem(TAddObjItems& events, int pageSequence, const std::shared_ptr<CShapeModify>& placement,
                              int kind, int frame);

    // When a page starts: a removal, at the page's first frame, of every placement of the
    // previous page's last frame (masks whose range end is gone were never placed, and are
    // skipped).
    void AddPageEndRemovals(TAddObjItems& events, int pageSequence, int firstFrame);

    // Matches the frame placement lists into tracks, gives each track the movie's next free
    // depth and adds the page's events from firstFrame on. False, with no event added, when a
    // track would need a depth above kMaxDepth: the movie cannot be written.
    bool CreatePageItems(luSwfMovie& movie, TShapeItems& tracks, int pageSequence, TAddObjItems& events,
                         int firstFrame);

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
    void ModifyShape(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CShapeModify>& placement,
                     bool move);

protected:
    std::list<std::shared_ptr<TFramePlacements>> m_framePlacements;
    int m_firstSetting;
    int m_secondSetting;
    std::shared_ptr<luSwfMovie> m_givenMovie;
    std::shared_ptr<CLuPageOwner> m_pageOwner;
    std::shared_ptr<CLuDocRoot> m_docRoot;
    std::shared_ptr<CProgressControler> m_progress;
};
