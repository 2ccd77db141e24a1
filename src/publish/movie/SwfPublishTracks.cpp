// The publisher's tracks: matching placements from frame to frame, depths, placement events,
// and the two passes that write them into the movie.

#include "publish/movie/SwfPublish.h"

#include "publish/movie/ProgressControler.h"

#include "model/owners/LuPageOwner.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfObject.h"
#include "swfwriters/SwfShape.h"

#include <algorithm>
#include <tuple>
#include <vector>

const std::shared_ptr<CShapeModify> luNullItem;

namespace {

// By default an object's clip events come from the script generator, with the page owner as
// the lookup of page titles.
lulib::TSeam<TClipEventMaker>& InstalledClipEventMaker()
{
    static lulib::TSeam<TClipEventMaker> seam([](luSwfObject& object, luSwfMovie& movie, int pageSequence,
                                                 const std::shared_ptr<CLuPageOwner>& pages,
                                                 const LuScriptUnitVector& units) {
        if (pages)
            object.CreateClipEvent(movie, pageSequence, *pages, units);
    });
    return seam;
}

bool IsMaskWithoutRange(const CShapeModify& placement)
{
    return placement.isMask && placement.rangeEnd.expired();
}

bool IsDepthInRange(int depth)
{
    return depth >= 1 && depth <= CSwfPublish::kMaxDepth;
}

// Where in one frame's placements a track of the frame before may go on: at a place holding
// its object, or any one-frame clip when its object is one. The places are scanned from the
// cursor, as long as the frame's scans stay within a few times its size; past that (a frame
// whose tracks mostly end, each scanning the rest of the frame) an index by object, item and
// place takes over, so such a frame costs n log n rather than n². Both find the same first
// place.
class CFramePlaces {
public:
    explicit CFramePlaces(const TFramePlacements& placements)
        : m_placements(placements), m_count(placements.size()), m_scanBudget(4 * m_count + 64)
    {
        m_shapes.reserve(m_count);
        for (const auto& placement : placements)
            m_shapes.push_back(placement ? placement->shape.get() : nullptr);
    }

    size_t Count() const { return m_count; }

    // The first place from `from` on whose placement `continues` (asked in place order) accepts
    // for the track's placement `before`; Count() when there is none.
    template <class TContinues>
    size_t First(const CShapeModify& before, size_t from, TContinues continues)
    {
        const luSwfShape* object = before.shape.get();
        const bool clip = before.IsOneFrameClipShape();
        size_t j = from;
        for (; j < m_count && m_scanBudget > 0; ++j, --m_scanBudget)
            if ((m_shapes[j] == object || (clip && IsClip(j))) && continues(j))
                return j;
        if (j >= m_count)
            return m_count;
        // The places of the object and item, merged in order with the clips' for a clip: the
        // only places the scan would have asked about (a placement of another item continues
        // no track but a clip's).
        Index();
        const CLuObj* item = before.LuItem();
        auto same = std::lower_bound(m_byObject.begin(), m_byObject.end(), TPlace(object, item, j));
        const auto sameEnd = std::lower_bound(same, m_byObject.end(), TPlace(object, item, m_count));
        auto other = clip ? std::lower_bound(m_clips.begin(), m_clips.end(), j) : m_clips.end();
        while (same != sameEnd || other != m_clips.end()) {
            size_t at = m_count;
            if (same != sameEnd)
                at = std::get<2>(*same);
            if (other != m_clips.end())
                at = std::min(at, *other);
            if (same != sameEnd && std::get<2>(*same) == at)
                ++same;
            if (other != m_clips.end() && *other == at)
                ++other;
            if (continues(at))
                return at;
        }
        return m_count;
    }

private:
    using TPlace = std::tuple<const luSwfShape*, const CLuObj*, size_t>;

    bool IsClip(size_t j)
    {
        if (m_isClip.empty()) {
            m_isClip.reserve(m_count);
            for (const auto& placement : m_placements)
                m_isClip.push_back(placement && placement->IsOneFrameClipShape());
        }
        return m_isClip[j];
    }

    void Index()
    {
        if (m_indexed)
            return;
        m_indexed = true;
        m_byObject.reserve(m_count);
        for (size_t j = 0; j < m_count; ++j) {
            const CShapeModify* p = m_placements[j].get();
            m_byObject.emplace_back(p ? p->shape.get() : nullptr, p ? p->LuItem() : nullptr, j);
            if (IsClip(j))
                m_clips.push_back(j);
        }
        std::sort(m_byObject.begin(), m_byObject.end());
    }

    const TFramePlacements& m_placements;
    size_t m_count;
    size_t m_scanBudget;
    std::vector<const luSwfShape*> m_shapes;
    std::vector<bool> m_isClip;
    bool m_indexed = false;
    std::vector<TPlace> m_byObject;
    std::vector<size_t> m_clips;
};

}  // namespace

TClipEventMaker SetClipEventMaker(TClipEventMaker maker)
{
    return InstalledClipEventMaker().Set(std::move(maker));
}

CSwfPublish::CSwfPublish(int first, int second, std::shared_ptr<luSwfMovie> movie)
    : m_firstSetting(first), m_secondSetting(second), m_givenMovie(std::move(movie))
{
}

CSwfPublish::~CSwfPublish() = default;

void CSwfPublish::AddModifyItem(TAddObjItems& events, int pageSequence, const std::shared_ptr<CShapeModify>& placement,
                                int kind, int frame)
{
    events.push_back(addObjItem{frame, kind, pageSequence, placement});
}

void CSwfPublish::AddPageEndRemovals(TAddObjItems& events, int pageSequence, int firstFrame)
{
    if (m_framePlacements.empty() || !m_framePlacements.back())
        return;
    for (const auto& placement : *m_framePlacements.back()) {
        if (!placement || IsMaskWithoutRange(*placement))
            continue;
        AddModifyItem(events, pageSequence, placement, addObjItem::remove, firstFrame);
    }
}

bool CSwfPublish::IsSameShape(const std::shared_ptr<CShapeModify>& earlier, std::shared_ptr<CShapeModify>& later,
                              bool compareAll) const
{
    if (!earlier || earlier->removed || !later)
        return false;
    if (earlier->IsOneFrameClipShape() && later->IsOneFrameClipShape()) {
        if (!IsSameOneFrameClip(later->shape, earlier->shape))
            return false;
        later->shape = earlier->shape;
        return true;
    }
    return earlier->shape == later->shape && earlier->IsSameLuItem(*later) && (!compareAll || *earlier == *later);
}

bool CSwfPublish::IsSameOneFrameClip(const std::shared_ptr<luSwfShape>& a, const std::shared_ptr<luSwfShape>& b)
{
    if (a && a == b)
        return true;
    const auto* pa = a ? a->GetClipPlacements() : nullptr;
    const auto* pb = b ? b->GetClipPlacements() : nullptr;
    if (!pa || !pb || pa->size() != pb->size())
        return false;
    return std::equal(pa->begin(), pa->end(), pb->begin(),
                      [](const auto& x, const auto& y) { return x && y && x->shape == y->shape && *x == *y; });
}

bool CSwfPublish::IsSameScriptShape(const std::shared_ptr<CShapeModify>& a, const std::shared_ptr<CShapeModify>& b)
{
    return a && b && b->IsScriptShape() && a->IsSameLuItem(*b) && a->CompareScript(*b);
}

TShapeItems::iterator CSwfPublish::FindPageItem(TShapeItems& tracks, const std::shared_ptr<CShapeModify>& placement)
{
    return std::find_if(tracks.begin(), tracks.end(), [&](const std::shared_ptr<shapeItem>& track) {
        return placement && !placement->removed &&
               std::find(track->slots.begin(), track->slots.end(), placement) != track->slots.end();
    });
}

bool CSwfPublish::CreatePageItems(luSwfMovie& movie, TShapeItems& tracks, int pageSequence, TAddObjItems& events,
                                  int firstFrame)
{
    const int frameCount = static_cast<int>(m_framePlacements.size());
    CProgressStepper stepper(m_progress, frameCount);

    const auto newTrack = [frameCount](int frame, const std::shared_ptr<CShapeModify>& placement) {
        auto track = std::make_shared<shapeItem>(frameCount);
        track->slots[static_cast<size_t>(frame)] = placement;
        return track;
    };

    // Matching: each track takes the first later placement of the frame that continues its
    // placement of the frame before; placements passed over start tracks of their own, in
    // order, so the tracks keep the stacking order of every frame.
    int frame = 0;
    for (auto& list : m_framePlacements) {
        if (!list)
            list = std::make_shared<TFramePlacements>();
        TFramePlacements& placements = *list;
        CFramePlaces places(placements);
        const size_t count = places.Count();
        TShapeItems matched;
        size_t cursor = 0;
        for (auto& track : tracks) {
            PassiveSafeYield();
            const std::shared_ptr<CShapeModify>& before =
                frame > 0 ? track->slots[static_cast<size_t>(frame - 1)] : luNullItem;
            if (before && cursor < count) {
                const size_t j = places.First(*before, cursor,
                                              [&](size_t at) { return IsSameShape(before, placements[at], false); });
                if (j < count) {
                    track->slots[static_cast<size_t>(frame)] = placements[j];
                    for (size_t k = cursor; k < j; ++k)
                        matched.push_back(newTrack(frame, placements[k]));
                    cursor = j + 1;
                }
            }
            matched.push_back(std::move(track));
        }
        for (size_t k = cursor; k < count; ++k)
            matched.push_back(newTrack(frame, placements[k]));
        tracks.swap(matched);
        ++frame;
        stepper.Progress(1);
    }

    // Depths: one of its own for every track, counting on from the earlier pages. A page whose
    // tracks do not fit that way shares depths between tracks that never stand on the stage
    // together (ReusedDepths); one that needs more than the display list holds even so fails
    // here rather than wrapping around.
    // The depth above the page's tracks is kept for the holder of the page's key actions, which
    // stands through the whole page: it is taken from the tracks only when they need every depth.
    movie.nextHolderDepth = std::max(movie.nextHolderDepth, 1);
    if (tracks.size() <= static_cast<size_t>(std::max(kMaxDepth - movie.nextHolderDepth, 0))) {
        for (const auto& track : tracks) {
            for (const auto& placement : track->slots)
                if (placement)
                    placement->depth = movie.nextHolderDepth;
            ++movie.nextHolderDepth;
        }
    } else {
        std::vector<int> depths = ReusedDepths(tracks, kMaxDepth - 1);
        if (depths.empty())
            depths = ReusedDepths(tracks, kMaxDepth);
        if (depths.empty())
            return false;
        for (size_t t = 0; t < tracks.size(); ++t)
            for (const auto& placement : tracks[t]->slots)
                if (placement)
                    placement->depth = depths[t];
        movie.nextHolderDepth = *std::max_element(depths.begin(), depths.end()) + 1;
    }

    // Events.
    for (const auto& track : tracks) {
        std::shared_ptr<CShapeModify> previous;
        bool first = true;
        int at = firstFrame;
        for (auto& placement : track->slots) {
            PassiveSafeYield();
            if (!placement) {
                if (previous) {
                    AddModifyItem(events, pageSequence, previous, addObjItem::remove, at);
                    previous->removed = true;
                    first = true;
                }
                previous.reset();
            } else if (!IsMaskWithoutRange(*placement)) {
                if (first) {
                    AddModifyItem(events, pageSequence, placement, addObjItem::place, at);
                } else {
                    const auto endBefore = previous->rangeEnd.lock();
                    const auto endNow = placement->rangeEnd.lock();
                    if (endBefore && endNow && endBefore->depth != endNow->depth) {
                        AddModifyItem(events, pageSequence, previous, addObjItem::remove, at);
                        previous->removed = true;
                        AddModifyItem(events, pageSequence, placement, addObjItem::place, at);
                    } else if (IsSameShape(previous, placement, true) && !placement->masked) {
                        AddModifyItem(events, pageSequence, placement,
                                      previous->IsVideoShape() ? addObjItem::move : addObjItem::keep, at);
                    } else {
                        AddModifyItem(events, pageSequence, placement, addObjItem::move, at);
                    }
                }
                first = false;
                previous = placement;
            }
            ++at;
        }
    }
    return true;
}

std::vector<int> CSwfPublish::ReusedDepths(const TShapeItems& tracks, int maxDepth)
{
    size_t frames = 0;
    for (const auto& track : tracks)
        frames = std::max(frames, track->slots.size());
    // For each frame of the page, the highest depth given so far to a track that stands on the
    // stage in it, and to a track placed first in it (a track placed first in the frame where a
    // later track is removed is written before that removal, so the two cannot share a depth).
    std::vector<int> standing(frames, 0);
    std::vector<int> placedFirst(frames + 1, 0);
    std::vector<int> depths;
    depths.reserve(tracks.size());
    for (const auto& track : tracks) {
        const auto& slots = track->slots;
        const auto isPlaced = [](const std::shared_ptr<CShapeModify>& p) { return p != nullptr; };
        const auto first = std::find_if(slots.begin(), slots.end(), isPlaced);
        if (first == slots.end()) {
            depths.push_back(1);  // nothing of it is ever written
            continue;
        }
        const auto from = static_cast<size_t>(first - slots.begin());
        const auto to =
            static_cast<size_t>(std::find_if(slots.rbegin(), slots.rend(), isPlaced).base() - slots.begin());
        // The track holds its depth from its first placement to its removal, gaps included.
        int below = placedFirst[to];
        for (size_t f = from; f < to; ++f)
            below = std::max(below, standing[f]);
        if (below >= maxDepth)
            return {};
        const int depth = below + 1;
        std::fill(standing.begin() + static_cast<std::ptrdiff_t>(from),
                  standing.begin() + static_cast<std::ptrdiff_t>(to), depth);
        placedFirst[from] = std::max(placedFirst[from], depth);
        depths.push_back(depth);
    }
    return depths;
}

void CSwfPublish::WhiteDefines(luSwfMovie& movie, const TAddObjItems& events, int defineFrame)
{
    CProgressStepper stepper(m_progress, static_cast<int>(events.size()));
    luSwfMovie& top = movie.GetTopMovie();
    for (const addObjItem& event : events) {
        if (event.kind == addObjItem::define && event.placement && event.placement->shape) {
            const int frame = defineFrame == -1 ? event.frame : defineFrame;
            if (luSwfFrame* target = top.Frame(frame))
                event.placement->shape->WriteDefine(target->Records(), target->Movie(), frame);
        }
        stepper.Progress(1);
    }
}

bool CSwfPublish::PurgeMovie(luSwfMovie& movie, const TAddObjItems& events)
{
    // Every depth is checked before anything is written, so a refused movie is left untouched.
    for (const addObjItem& event : events) {
        if (event.kind != addObjItem::move && event.kind != addObjItem::place && event.kind != addObjItem::remove)
            continue;
        if (!event.placement || !event.placement->shape || !IsDepthInRange(event.placement->depth))
            return false;
        const auto end = event.placement->rangeEnd.lock();
        if (event.placement->isMask && end && !IsDepthInRange(end->depth))
            return false;
    }

    CProgressStepper stepper(m_progress, static_cast<int>(events.size()));
    for (const addObjItem& event : events) {
        const std::shared_ptr<CShapeModify>& placement = event.placement;
        luSwfFrame* frame = nullptr;
        if (event.kind == addObjItem::move || event.kind == addObjItem::place || event.kind == addObjItem::remove)
            frame = movie.Frame(event.frame);
        if (frame && event.kind == addObjItem::remove) {
            placement->shape->SetDepth(static_cast<uint16_t>(placement->depth));
            placement->shape->RemoveFromFrame(frame->Records(), frame->Movie());
        } else if (frame) {
            luSwfShape& shape = *placement->shape;
            const bool move = event.kind == addObjItem::move;
            shape.SetDepth(static_cast<uint16_t>(placement->depth));
            const auto end = placement->rangeEnd.lock();
            shape.SetClipDepth(placement->isMask && end ? static_cast<uint16_t>(end->depth) : 0);
            ModifyShape(movie, event.pageSequence, placement, move);
            if (placement->IsVideoShape())
                shape.SetFrameNumber(move ? shape.GetFrameNumber() + 1 : 0);
            shape.AddToObjectList(frame->Records(), frame->Movie(), event.frame);
        }
        stepper.Progress(1);
    }
    return true;
}

void CSwfPublish::ModifyShape(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CShapeModify>& placement,
                              bool move)
{
    luSwfShape& shape = *placement->shape;
    shape.SetMatrix(placement->matrix);
    shape.SetAlpha(placement->alpha);
    shape.SetBlur(placement->blur);
    shape.SetPlaceAsModify(move);
    if (move)
        return;
    shape.ClearClipEvent();
    if (!placement->GetName().empty())
        shape.SetName(placement->GetName());
    const TClipEventMaker& maker = InstalledClipEventMaker().Get();
    if (placement->IsScriptShape() && maker)
        maker(shape, movie, pageSequence, m_pageOwner, *placement->scriptUnits);
}
