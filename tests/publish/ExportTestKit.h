#pragma once
// What the export tests share: a two-page document of coloured squares built through the
// model, a page renderer that records the contexts it is given, and a synthetic frame source
// of moving squares.

#include "composer/BuildContext.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "publish/video/VideoFrameSource.h"
#include "support/ItemKit.h"

#include <functional>
#include <vector>

namespace quillo_test {

// Packed colours as the model keeps them: red | green << 8 | blue << 16.
constexpr int kGreen = 0x00C000;
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;
constexpr int kSquare = 40;

// Pages of 5 and 7 frames at 240 × 160 on green. On each page a red square moves from
// centre (40, 60) 10 pixels to the right a frame; on the first page a blue square at centre
// (180, 100) fades in over the page.
struct SSquaresDocument {
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();

    SSquaresDocument()
    {
        using namespace NPropId;
        root->SetSize({240, 160});
        root->Set(ip_BackColor, kGreen);
        root->Set(ip_FramePerSec, 12.0);
        for (int frames : {5, 7})
            AddPage(frames);
        auto fading = Square(root->GetPageAt(0), 5, 180, 100, kBlue);
        auto fade = CLuAlphaUnit::New();
        fading->InsertAlphaUnitAt(0, fade);
        fade->Set(ip_StartFrame, 0);
        fade->Set(ip_LifeTime, 5);
        fade->Set(ip_Alpha, 0.0);
        fade->Set(ip_FadeIn, true);
    }

    // A page of the frames at the end, with the red square moving from centre (40, 60) 10
    // pixels to the right a frame.
    std::shared_ptr<CLuPage> AddPage(int frames)
    {
        using namespace NPropId;
        auto page = CLuPage::New();
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
        root->PushBackPage(page);
        auto moving = Square(page, frames, 40, 60, kRed);
        InsertMove(*moving, 0, 1, frames - 1, double(kSquare), double(kSquare), 40.0 + 10 * (frames - 1), 60.0);
        return page;
    }

    // A solid square of the colour without an edge, living over the page's frames.
    std::shared_ptr<CLuRectItem> Square(const std::shared_ptr<CLuPage>& page, int frames, double x, double y,
                                        int colour)
    {
        using namespace NPropId;
        auto item = quillo_test::SolidRect(x, y, kSquare, kSquare, int(0xFF000000u | unsigned(colour)));
        item->Set(ip_StartFrame, 0);
        item->Set(ip_LifeTime, frames);
        page->PushBackItem(item);
        return item;
    }
};

// Records what it is asked to draw and draws only the background: for tests of the frame
// walk, not of the pictures.
class CRecordingRenderer : public IPageFrameRenderer {
public:
    struct SCall {
        std::shared_ptr<ILuItemOwner> page;
        int firstFrame, frameCount;
        bool trueImage, alphaUnits;
        bool ownersAreTheDocument;
    };

    bool RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size, int background,
                     CRgbaImage* image) override
    {
        calls.push_back(
            {info.GetItemOwner(), info.GetFirstFrame(), info.GetFrameCount(), info.IsToUseTrueImage(),
             info.IsToUseAlphaUnit(),
             info.GetDocument() && info.GetPageOwner() == std::shared_ptr<ILuPageOwner>(info.GetDocument())});
        image->Reset(size, 0xFF000000u | std::uint32_t(background));
        return true;
    }

    std::vector<SCall> calls;
};

// Frames of a red square moving 10 pixels a frame on green, with a hook called before each
// frame is drawn (with its index). Drawing fails from failAt on.
class CSquaresSource : public IVideoFrameSource {
public:
    CSquaresSource(luwx::geom::CSizeI size, int frames) : m_size(size), m_frames(frames) {}

    int GetFrameCount() const override { return m_frames; }
    luwx::geom::CSizeI GetFrameSize() const override { return m_size; }
    int GetBackgroundColour() const override { return kGreen; }
    bool NextFrame(CRgbaImage* image) override
    {
        const int index = m_next++;
        if (beforeFrame)
            beforeFrame(index);
        if (index >= m_frames || index >= failAt)
            return false;
        // Transparent but for the square: the export lays the frame over the background.
        image->Reset(m_size, 0x00000000u);
        for (int y = 20; y < 20 + kSquare && y < m_size.y; ++y)
            for (int x = 10 * index; x < 10 * index + kSquare && x < m_size.x; ++x) {
                std::uint8_t* p = image->GetPixel(x, y);
                p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
            }
        return true;
    }

    std::function<void(int)> beforeFrame;
    int failAt = 1 << 30;

private:
    luwx::geom::CSizeI m_size;
    int m_frames;
    int m_next = 0;
};

}  // namespace quillo_test
