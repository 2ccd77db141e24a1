#pragma once
// Documents for the timeline's window tests, written through the model: a page of five items
// (a folder of two, a mask over a shape with a motion unit), whose folder span is already in
// step with its contents; and a page of many rows for the scrolling measurements. Also the
// pixel probes and the file comparison those tests share.

#include "document/QuilloDocument.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace timeline_test {

using namespace NPropId;

// The rows of the five-item page, top to bottom.
struct SFixtureRow {
    const char* title;
    int start;
    int life;
};
inline const SFixtureRow kFiveRows[] = {
    {"Scenery", 5, 65},                                       // a folder spanning its two items
    {"Sky", 5, 35},     {"Hill", 10, 60}, {"Window", 0, 80},  // the mask over the next row
    {"Sun", 0, 80},                                           // one motion unit shown below its bar
};
constexpr int kPageFrames = 100;

template <class Item>
std::shared_ptr<Item> Shape(const SFixtureRow& row)
{
    auto item = Item::New();
    item->Init();
    item->Set(ip_Title, wxString(row.title));
    item->Set(ip_StartFrame, row.start);
    item->Set(ip_LifeTime, row.life);
    return item;
}

inline std::shared_ptr<CLuPage> FirstPage(CLuDocRoot& root)
{
    if (root.GetPageCount() == 0) {
        auto page = CLuPage::New();
        page->Init();
        root.PushBackPage(page);
    }
    auto page = root.GetPageAt(0);
    page->Set(ip_AutomaticLifeTime, false);
    page->Set(ip_LifeTime, kPageFrames);
    return page;
}

inline void FillFiveItems(CLuPage& page)
{
    auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(1);
    folder->Set(ip_FolderSelfOpened, true);
    folder->Set(ip_Title, wxString(kFiveRows[0].title));
    folder->Set(ip_StartFrame, kFiveRows[0].start);
    folder->Set(ip_LifeTime, kFiveRows[0].life);
    page.PushBackItem(folder);
    for (int i : {1, 2}) {
        auto inside = i == 1 ? std::shared_ptr<CLuItem>(Shape<CLuRectItem>(kFiveRows[i]))
                             : std::shared_ptr<CLuItem>(Shape<CLuOvalItem>(kFiveRows[i]));
        inside->Set(ip_FolderDepth, 1);
        inside->Set(ip_FolderNumber, 1);
        inside->Set(ip_ShowInTL, true);
        page.PushBackItem(inside);
    }
    auto mask = Shape<CLuRectItem>(kFiveRows[3]);
    mask->Set(ip_MaskDepth, 2);  // counted from the mask itself: it masks the next item
    page.PushBackItem(mask);
    auto sun = Shape<CLuOvalItem>(kFiveRows[4]);
    sun->AppendNewMoveUnit(20);
    sun->Set(ip_ShowMoves, true);
    page.PushBackItem(sun);
}

// rows rectangles of 10 to 60 frames, one after another in time.
inline void FillManyItems(CLuPage& page, int rows)
{
    for (int i = 0; i < rows; ++i) {
        auto item = Shape<CLuRectItem>({"Row", (i * 7) % 200, 10 + (i * 13) % 50});
        item->Set(ip_Title, wxString::Format("Row %d", i));
        page.PushBackItem(item);
    }
}

// The document written at path; false when it could not be.
inline bool WriteFixture(const std::string& path, int manyRows = 0)
{
    CQuilloDocument doc;
    auto root = doc.GetDocRoot();
    auto page = FirstPage(*root);
    if (manyRows > 0)
        FillManyItems(*page, manyRows);
    else
        FillFiveItems(*page);
    wxFileOutputStream out(wxString::FromUTF8(path));
    if (!out.IsOk())
        return false;
    doc.WriteRoot(out);
    return out.Close();
}

// ---- probes ----

inline std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Whether the pixel is clearly coloured (not a grey).
inline bool Coloured(const wxImage& image, int x, int y, int threshold = 24)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    return std::max({std::abs(r - g), std::abs(g - b), std::abs(r - b)}) > threshold;
}

// Whether some pixel of the area is dark (text, outlines).
inline bool DarkIn(const wxImage& image, const wxRect& area)
{
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) < 80 &&
                image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80)
                return true;
    return false;
}

}  // namespace timeline_test
