// Script units with arbitrary trigger and action codes, numbers, URL, window, condition and
// script texts, put through the script generator and the compiler for an SWF 4, an SWF 7 and
// an SWF 8 target, as item actions and as page actions. Nothing may crash; every action list
// written must read back well-formed (of SWF 4 actions only for the SWF 4 target); a URL
// action on its own must reach its GetURL unchanged.

#include "ActionListing.h"

#include "swfwriters/ASCompiler.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"

#include "model/store/PropId.h"
#include "model/units/ScriptUnitObj.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineButton.h"
#include "swfkit/PlaceObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace NPropId;

namespace {

class CPages : public ILuPageTitleLookup {
public:
    int PageIndexFromPageId(int pageId) const override { return pageId % 7; }
    wxString GetPageTitleAt(int) const override { return wxString(); }
};

const int kTriggers[] = {0x101, 0x102, 0x103, 0x104, 0x201, 0x1001, 0x1002, 0x1003};
const int kActions[] = {0x101, 0x102, 0x201, 0x202, 0x301, 0x801, 0, 0x999};

int Code(uint8_t selector, uint8_t raw, const int* table)
{
    return selector & 0x80 ? raw * 37 : table[selector % 8];
}

void Check(const std::vector<uint8_t>& actions, bool swf4)
{
    const quillo_test::SActionListing listing = quillo_test::ListActions(actions);
    if (!listing.ok)
        std::abort();
    if (swf4 && !quillo_test::BeyondSwf4(listing).empty())
        std::abort();
}

void CheckRecords(const TSwfRecords& records, bool swf4)
{
    for (const auto& record : records) {
        if (const auto* action = dynamic_cast<const NSwfKit::CDoAction*>(record.get()))
            Check(action->Actions(), swf4);
        if (const auto* button = dynamic_cast<const NSwfKit::CDefineButton2*>(record.get()))
            for (const auto& a : button->Actions())
                Check(a.actions, swf4);
        if (const auto* place = dynamic_cast<const NSwfKit::CPlaceObject2*>(record.get()))
            for (const auto& a : place->Placement().clipActions)
                Check(a.actions, swf4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 7;
    if (size < 2 + kHeader || size > 4096)
        return 0;
    const int unitCount = 1 + data[0] % 3;
    const int targets[] = {11, 21, 80};
    const int target = targets[data[1] % 3];
    const bool preview = (data[1] & 0x10) != 0;
    size_t at = 2;
    if (size < at + kHeader * unitCount)
        return 0;
    const uint8_t* headers = data + at;
    at += kHeader * unitCount;

    // The texts follow, separated by zero bytes: URL, window, condition, script.
    std::vector<std::string> texts(4);
    for (size_t i = 0; at < size; ++at) {
        if (data[at] == 0) {
            if (++i == texts.size())
                break;
        } else {
            texts[i] += char(data[at]);
        }
    }
    const wxString url = wxString::FromUTF8(texts[0]);
    const wxString window = wxString::FromUTF8(texts[1]);

    LuScriptUnitVector units;
    for (int u = 0; u < unitCount; ++u) {
        const uint8_t* h = headers + kHeader * u;
        auto unit = CLuScriptUnit::New();
        unit->Set(ip_ScriptTrigger, Code(h[0], h[1], kTriggers));
        unit->Set(ip_ScriptType, Code(h[2], h[3], kActions));
        unit->Set(ip_ScriptParamI, int(int8_t(h[4])));
        unit->Set(ip_ScriptTriggerParamI, int(int16_t(h[5] | (h[6] << 8))));
        unit->Set(ip_ScriptParamS, (h[2] & 0x40) ? wxString::FromUTF8(texts[3]) : url);
        unit->Set(ip_ScriptObject, window);
        if (h[0] & 0x40)
            unit->Set(ip_ScriptConditionS, wxString::FromUTF8(texts[2]));
        units.push_back(unit);
    }

    const CPages pages;
    const bool swf4 = GetSwfVer(target) == 4;
    luSwfMovie movie(false, false, preview ? 1 : 0, target);
    luSwfRectangle item(0, 0, 100, 100);
    item.CreateClipEvent(movie, 1, pages, units);
    for (const auto& a : item.ClipEvents())
        Check(a.actions, swf4);
    for (const auto& a : item.ButtonEvents())
        Check(a.actions, swf4);

    // One press action opening a URL, outside the preview: its GetURL carries the URL and the
    // window as the unit holds them (a text without a UTF-8 form is held as an empty one).
    const CLuScriptUnit& first = *units.front();
    const wxString typed = first.Get(ip_ScriptParamS);
    const wxString held = first.Get(ip_ScriptObject);
    if (unitCount == 1 && target == 80 && !preview && first.Get(ip_ScriptTrigger) == 0x101 &&
        first.Get(ip_ScriptType) == 0x301 && first.Get(ip_ScriptConditionS).empty() && !typed.empty()) {
        if (item.ClipEvents().size() != 1)
            std::abort();
        const quillo_test::SActionListing listing = quillo_test::ListActions(item.ClipEvents()[0].actions);
        const std::string shownWindow = held.empty() ? std::string("_self") : std::string(held.utf8_str());
        if (listing.actions.size() != 1 ||
            listing.actions[0] != "GetURL \"" + std::string(typed.utf8_str()) + "\" \"" + shownWindow + "\"")
            std::abort();
    }

    movie.pageStartFrame = 3;
    ASCompiler(target).CreatePageAction(movie, 1, pages, units, 1 + data[1] % 40);
    for (int f = 0; f < movie.GetFramesInUse(); ++f)
        CheckRecords(movie.Frame(f)->Records(), swf4);
    return 0;
}
