#pragma once
// A stand-in for the publish run, for tests and benchmarks of the SWF export: frame by frame
// it composes a page with the publishing context, walks the primitives from back to front,
// reuses the SWF object of a known item hash or has the primitive make one, fills the frame's
// placement, and places the objects at rising depths (new, modified or removed against the
// frame before). A video placed anew starts at its frame 0 and moves on one frame a frame.
// Masks, tracks and one-frame clips are left to the publish run. Header only, so that programs
// linking the composer can use it without the support library depending on it.

#include "support/SwfPublishFake.h"

#include "composer/BuildContext.h"
#include "composer/Primitive.h"
#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfVideo.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "swfkit/ControlRecords.h"

#include <map>
#include <memory>
#include <vector>

namespace quillo_test {

class CSwfFrameLoop {
public:
    // What the loop did, for checks and measurements.
    struct SCounts {
        int objectsMade = 0;    // SWF objects made (one per distinct item hash)
        int objectsReused = 0;  // primitives that found the object of their hash
        int placedNew = 0;
        int placedModified = 0;
        int removed = 0;
    };

    // A movie of the document's stage size and background at the rate, for the target.
    CSwfFrameLoop(std::shared_ptr<CLuDocRoot> root, int targetCode, float frameRate = 12)
        : m_root(std::move(root)), m_movie(std::make_unique<luSwfMovie>(false, false, 0, targetCode))
    {
        const auto size = m_root->GetSize();
        m_movie->SetFrameSize(int(size.x) * 20, int(size.y) * 20);
        m_movie->SetFrameRate(frameRate);
        if (m_movie->GetTopSwfVersion() >= 8)
            m_movie->Frame(0)->Records().push_back(
                std::make_shared<NSwfKit::CFileAttributes>(NSwfKit::CFileAttributes::kUseNetwork));
        m_movie->SetBackgroundColor(m_root->Get(NPropId::ip_BackColor), 255);
    }

    // Frames 0 .. frames − 1 of the page, after the frames published so far.
    void PublishPage(const std::shared_ptr<CLuPage>& page, int frames)
    {
        for (int f = 0; f < frames; ++f)
            PublishFrame(page, f);
    }

    // One frame of the page as the next frame of the movie.
    void PublishFrame(const std::shared_ptr<CLuPage>& page, int pageFrame)
    {
        const int movieFrame = m_nextFrame++;
        luSwfFrame* frame = m_movie->Frame(movieFrame);
        NImageBuilder::CInfo info(m_root, m_root, page, pageFrame, 1, true);
        NImageBuilder::CPrimitiveList primitives;
        info.Update(&primitives);
        size_t depth = 0;
        for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
            const auto& primitive = *it;
            primitive->publisher = &m_publisher;
            const auto hash = primitive->GetItemHash();
            std::shared_ptr<luSwfShape>& object = m_objects[*hash];
            if (object) {
                ++m_counts.objectsReused;
            } else {
                object = primitive->CreateSWFModel(m_root);
                if (!object) {
                    m_objects.erase(*hash);
                    continue;
                }
                ++m_counts.objectsMade;
            }
            auto modify = std::make_shared<CShapeModify>(object);
            primitive->GetModifyShape(modify);
            Place(*frame, movieFrame, ++depth, object, modify);
        }
        for (size_t d = m_placed.size(); d > depth; --d)
            Remove(*frame, d);
        m_placed.resize(depth);
    }

    std::vector<uint8_t> Write() { return m_movie->WriteMovieBytes(); }
    luSwfMovie& Movie() { return *m_movie; }
    CSwfPublishFake& Publisher() { return m_publisher; }
    const SCounts& Counts() const { return m_counts; }
    int FramesPublished() const { return m_nextFrame; }

private:
    struct SPlaced {
        std::shared_ptr<luSwfShape> object;
        std::shared_ptr<CShapeModify> modify;
    };

    void Place(luSwfFrame& frame, int movieFrame, size_t depth, const std::shared_ptr<luSwfShape>& object,
               const std::shared_ptr<CShapeModify>& modify)
    {
        auto video = std::dynamic_pointer_cast<luSwfVideo>(object);
        bool anew = true;
        if (depth <= m_placed.size()) {
            const SPlaced& before = m_placed[depth - 1];
            if (before.object == object) {
                // Unchanged: nothing to write, unless a video has its next frame to show.
                if (*before.modify == *modify && before.modify->GetName() == modify->GetName() && !video) {
                    m_placed[depth - 1].modify = modify;
                    return;
                }
                anew = false;
            } else {
                Remove(frame, depth);
            }
        }
        object->SetDepth(static_cast<uint16_t>(depth));
        object->SetMatrix(modify->matrix);
        object->SetAlpha(modify->alpha);
        if (modify->blur.enabled)
            object->SetBlur(modify->blur);
        object->SetPlaceAsModify(!anew);
        if (video)
            video->SetFrameIndex(anew ? 0 : video->GetFrameIndex() + 1);
        frame.AddObject(object, movieFrame);
        ++(anew ? m_counts.placedNew : m_counts.placedModified);
        if (depth > m_placed.size())
            m_placed.resize(depth);
        m_placed[depth - 1] = {object, modify};
    }

    void Remove(luSwfFrame& frame, size_t depth)
    {
        const SPlaced& gone = m_placed[depth - 1];
        if (!gone.object)
            return;
        gone.object->SetDepth(static_cast<uint16_t>(depth));
        frame.RemoveObject(gone.object);
        m_placed[depth - 1] = {};
        ++m_counts.removed;
    }

    std::shared_ptr<CLuDocRoot> m_root;
    std::unique_ptr<luSwfMovie> m_movie;
    CSwfPublishFake m_publisher;
    std::map<wxString, std::shared_ptr<luSwfShape>> m_objects;
    std::vector<SPlaced> m_placed;  // by depth − 1
    int m_nextFrame = 0;
    SCounts m_counts;
};

}  // namespace quillo_test
