// Script units to ActionScript lines, compiled pieces and their event records.

#include "swfwriters/ASCompiler.h"

#include "swfwriters/SwfButton.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfMovie.h"

#include "model/store/PropId.h"
#include "model/units/ScriptUnitObj.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/SwfError.h"

#include <cstdint>
#include <limits>
#include <string>

using namespace NSwfKit;
using namespace NScriptUnitObj;
using namespace NPropId;

namespace {

constexpr int kFirstKey = 1, kLastKey = 127;

bool IsUpperLetter(int key)
{
    return key >= 'A' && key <= 'Z';
}

void Report(luSwfMovie& movie, SSwfNotice::EKind kind, const wxString& subject, const std::string& detail,
            const wxString& place)
{
    movie.AddNotice({kind, subject, detail, place});
}

// A number in decimal, without the toolkit's formatting: wxString::Format cost more than the
// rest of making a short script.
wxString Decimal(int n)
{
    return std::to_wstring(n);
}

wxString PagePlace(int pageIndex)
{
    return "page " + Decimal(pageIndex);
}

wxString ItemPlace(int pageIndex, const wxString& itemName, const char* event)
{
    wxString place = PagePlace(pageIndex);
    if (!itemName.empty())
        place += ", item \"" + itemName + "\"";
    return place + ", " + event;
}

}  // namespace

struct ASCompiler::SItemLists {
    TScriptLines press, release, rollOut, rollOver;
};

wxString ASCompiler::QuoteText(const wxString& text)
{
    wxString quoted;
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '\\':
            quoted += "\\\\";
            break;
        case '"':
            quoted += "\\\"";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (c.GetValue() < 0x20 || c.GetValue() == 0x7F) {
                static const char kHex[] = "0123456789ABCDEF";
                quoted += "\\x";
                quoted += kHex[c.GetValue() >> 4];
                quoted += kHex[c.GetValue() & 0xF];
            } else
                quoted += c;
        }
    }
    return quoted;
}

wxString ASCompiler::GetActionCore(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                                   const wxString& object, bool preview) const
{
    // With dot syntax a timeline is always named; without an object the plain form moves the
    // timeline the script runs in.
    const bool dot = IsDotSyntax() && !object.empty();
    const auto timeline = [&](const wxString& call) {
        if (dot)
            return object + "." + call;
        if (!object.empty())
            return "setTarget(\"" + object + "\");" + call + "setTarget(\"\");";
        return call;
    };
    switch (unit.Get(ip_ScriptType)) {
    case ea_AbsolutePage:
    case ea_RelativePage: {
        const int page = unit.Get(ip_ScriptType) == ea_AbsolutePage
                             ? pages.PageIndexFromPageId(unit.Get(ip_ScriptParamI))
                             : pageIndex + unit.Get(ip_ScriptParamI);
        return timeline("gotoAndPlay(\"_page" + Decimal(page) + "\");");
    }
    case ea_Stop:
        return timeline("stop();");
    case ea_Play:
        return timeline("play();");
    case ea_Browse: {
        const wxString url = unit.Get(ip_ScriptParamS);
        if (url.empty())
            return wxString();
        wxString window;
        if (!preview) {
            window = unit.Get(ip_ScriptObject);
            if (window.empty())
                window = "_self";
        }
        if (window.empty())
            return "getURL(\"" + QuoteText(url) + "\");";
        return "getURL(\"" + QuoteText(url) + "\",\"" + QuoteText(window) + "\");";
    }
    case ea_UserScript:
        return unit.Get(ip_ScriptParamS) + ";";
    default:
        return wxString();
    }
}

void ASCompiler::AddAction(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                           TScriptLines& lines, const wxString& object, bool preview) const
{
    const wxString action = GetActionCore(pageIndex, pages, unit, object, preview);
    const wxString condition = unit.Get(ip_ScriptConditionS);
    lines.push_back(condition.empty() ? action : "if ( " + condition + " ){  " + action + "; }");
}

void ASCompiler::AddFrameAction(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                                std::map<int, TScriptLines>& frames, int frame, bool preview) const
{
    AddAction(pageIndex, pages, unit, frames[frame], IsDotSyntax() ? "this" : "", preview);
}

void ASCompiler::AddKeyAction(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                              std::vector<keyAction>& keys, const wxString& object, bool preview) const
{
    const int code = unit.Get(ip_ScriptTriggerParamI);
    auto key = std::find_if(keys.begin(), keys.end(), [code](const keyAction& k) { return k.keyCode == code; });
    if (key == keys.end()) {
        keys.push_back({code, {}});
        key = keys.end() - 1;
    }
    AddAction(pageIndex, pages, unit, key->lines, object, preview);
}

bool ASCompiler::DoCompile(luSwfMovie& movie, const TScriptLines& lines, int& totalLength,
                           std::shared_ptr<std::vector<uint8_t>>& bytes)
{
    std::vector<std::vector<uint8_t>> pieces;
    int length = 0;
    for (const wxString& line : lines) {
        if (line.empty())
            continue;
        std::vector<uint8_t> piece;
        NActionScript::SDiagnostic diagnostic;
        if (!movie.CompileScript(line, piece, &diagnostic)) {
            const std::string detail = "line " + std::to_string(diagnostic.line) + ", column " +
                                       std::to_string(diagnostic.column) + ": " + diagnostic.reason;
            Report(movie, SSwfNotice::EKind::scriptRejected, line, detail, m_place);
            return false;
        }
        length += static_cast<int>(piece.size());
        pieces.push_back(std::move(piece));
    }
    totalLength += length;
    if (length == 0 || pieces.empty())
        return false;
    auto joined = std::make_shared<std::vector<uint8_t>>();
    joined->reserve(static_cast<size_t>(length));
    for (const auto& piece : pieces)
        joined->insert(joined->end(), piece.begin(), piece.end());
    bytes = std::move(joined);
    return true;
}

bool ASCompiler::CompileScript(luSwfMovie& movie, uint32_t clipEvents, const TScriptLines& lines,
                               std::vector<SClipAction>& events, int keyCode)
{
    int length = 0;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    if (DoCompile(movie, lines, length, bytes))
        events.push_back({clipEvents, IsUpperLetter(keyCode) ? keyCode + 32 : keyCode, *bytes});
    return true;
}

bool ASCompiler::CompileScript(luSwfMovie& movie, uint16_t condition, const TScriptLines& lines,
                               std::vector<SButtonCondAction>& events)
{
    int length = 0;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    if (DoCompile(movie, lines, length, bytes))
        events.push_back({condition, *bytes});
    return true;
}

ASCompiler::SItemLists ASCompiler::CollectItemLists(int pageIndex, const ILuPageTitleLookup& pages,
                                                    const LuScriptUnitVector& units, const wxString& object,
                                                    bool preview) const
{
    SItemLists lists;
    for (const auto& unit : units) {
        if (!unit)
            continue;
        TScriptLines* list = nullptr;
        switch (unit->Get(ip_ScriptTrigger)) {
        case et_MousePress:
            list = &lists.press;
            break;
        case et_MouseRelease:
            list = &lists.release;
            break;
        case et_RollOut:
            list = &lists.rollOut;
            break;
        case et_RollOver:
            list = &lists.rollOver;
            break;
        default:
            break;
        }
        if (list)
            AddAction(pageIndex, pages, *unit, *list, object, preview);
    }
    return lists;
}

namespace {

wxString PreviewRelease(const TScriptLines& lines)
{
    wxString text = "if (hitTest(_root._xmouse, _root._ymouse, true) ) {";
    for (const wxString& line : lines)
        text += line;
    return text + "}";
}

const wxString kDummyPress = "_dummy = 0;";

}  // namespace

void ASCompiler::CompileItemLists(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                                  const LuScriptUnitVector& units, const wxString& object, const wxString& itemName,
                                  const SItemCodes& codes,
                                  const std::function<void(uint32_t, const TScriptLines&)>& append)
{
    const bool preview = (movie.GetPreviewFlags() & 1) != 0;
    const SItemLists lists = CollectItemLists(pageIndex, pages, units, object, preview);
    const auto compile = [&](const char* event, uint32_t code, const TScriptLines& lines) {
        if (lines.empty())
            return;
        m_place = ItemPlace(pageIndex, itemName, event);
        append(code, lines);
    };
    compile("press", codes.press, lists.press);
    if (!preview) {
        compile("release", codes.press, lists.release);
    } else if (!lists.release.empty()) {
        compile("release", codes.previewRelease, {PreviewRelease(lists.release)});
        compile("release", codes.press, {kDummyPress});
    }
    compile("roll over", codes.rollOver, lists.rollOver);
    compile("roll out", codes.rollOut, lists.rollOut);
}

void ASCompiler::CreateBtnAction(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                                 const LuScriptUnitVector& units, std::vector<SButtonCondAction>& events,
                                 const wxString& itemName)
{
    CompileItemLists(movie, pageIndex, pages, units, wxString(), itemName,
                     {kButtonCondPress, kPreviewReleaseCondition, kButtonCondRollOver, kButtonCondRollOut},
                     [&](uint32_t condition, const TScriptLines& lines) {
                         CompileScript(movie, static_cast<uint16_t>(condition), lines, events);
                     });
}

void ASCompiler::CreateClipAction(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                                  const LuScriptUnitVector& units, std::vector<SClipAction>& events,
                                  const wxString& itemName)
{
    CompileItemLists(movie, pageIndex, pages, units, "_parent", itemName,
                     {kClipEventPress, kClipEventMouseDown, kClipEventRollOver, kClipEventRollOut},
                     [&](uint32_t flags, const TScriptLines& lines) { CompileScript(movie, flags, lines, events, 0); });
}

void ASCompiler::CreatePageAction(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                                  const LuScriptUnitVector& units, int pageFrameCount)
{
    const bool preview = (movie.GetPreviewFlags() & 1) != 0;
    // Key presses reach a clip as a clip event from SWF 6; before that, and for targets
    // without clip events, an invisible button holds them and its actions run in the page's
    // own timeline.
    const bool clipHolder = IsDotSyntax() && movie.GetTopSwfVersion() >= 6;
    const wxString keyObject = clipHolder ? "_parent" : "";

    std::map<int, TScriptLines> frames;
    std::vector<keyAction> keys;
    for (const auto& unit : units) {
        if (!unit)
            continue;
        switch (unit->Get(ip_ScriptTrigger)) {
        case et_EndOfPage:
            AddFrameAction(pageIndex, pages, *unit, frames, pageFrameCount - 1, preview);
            break;
        case et_Frame:
            AddFrameAction(pageIndex, pages, *unit, frames, unit->Get(ip_ScriptTriggerParamI), preview);
            break;
        case et_KeyPress:
            AddKeyAction(pageIndex, pages, *unit, keys, keyObject, preview);
            break;
        default:
            break;
        }
    }

    for (const auto& [frame, lines] : frames) {
        m_place = PagePlace(pageIndex) + ", frame " + Decimal(frame);
        // A frame the page does not have would run in another page, or never.
        if (frame < 0 || frame >= pageFrameCount) {
            Report(movie, SSwfNotice::EKind::frameScriptOutsidePage, Decimal(frame),
                   "the page has " + std::to_string(pageFrameCount) + " frames", m_place);
            continue;
        }
        luSwfFrame* target = movie.Frame(movie.pageStartFrame + frame);
        int length = 0;
        std::shared_ptr<std::vector<uint8_t>> bytes;
        if (!target || !DoCompile(movie, lines, length, bytes))
            continue;
        target->AddObject(std::make_shared<luSwfNoShape>(std::make_shared<CDoAction>(*bytes)),
                          movie.pageStartFrame + frame);
    }

    std::vector<keyAction> usable;
    for (const keyAction& key : keys) {
        if (key.keyCode >= kFirstKey && key.keyCode <= kLastKey) {
            usable.push_back(key);
            continue;
        }
        Report(movie, SSwfNotice::EKind::keyCodeUnusable, Decimal(key.keyCode), "key codes run from 1 to 127",
               PagePlace(pageIndex) + ", key " + Decimal(key.keyCode));
    }
    if (usable.empty() || pageFrameCount <= 0)
        return;  // a page without frames has no time to hold the keys

    std::shared_ptr<luSwfShape> holder;
    if (clipHolder) {
        holder = std::make_shared<luSwfNoShapeClip>();
        for (const keyAction& key : usable) {
            m_place = PagePlace(pageIndex) + ", key " + Decimal(key.keyCode);
            CompileScript(movie, kClipEventKeyPress, key.lines, holder->ClipEvents(), key.keyCode);
        }
    } else {
        holder = std::make_shared<luSwfNoShapeButton>();
        for (const keyAction& key : usable) {
            m_place = PagePlace(pageIndex) + ", key " + Decimal(key.keyCode);
            // A letter answers in both cases: one record for the code, one for its lower case.
            int length = 0;
            std::shared_ptr<std::vector<uint8_t>> bytes;
            if (!DoCompile(movie, key.lines, length, bytes))
                continue;
            holder->ButtonEvents().push_back({KeyPressCondition(key.keyCode), *bytes});
            if (IsUpperLetter(key.keyCode))
                holder->ButtonEvents().push_back({KeyPressCondition(key.keyCode + 32), *bytes});
        }
    }
    // The page's tracks leave a depth for the holder unless they need every one; then the
    // movie cannot hold the keys and is not written (a wrapped depth would put them nowhere).
    if (movie.nextHolderDepth > std::numeric_limits<uint16_t>::max())
        throw NSwfKit::CSwfError("no depth is left for the key actions of page " + std::to_string(pageIndex));
    holder->SetDepth(static_cast<uint16_t>(movie.nextHolderDepth++));
    const int first = movie.pageStartFrame;
    if (luSwfFrame* frame = movie.Frame(first))
        frame->AddObject(holder, first);
    if (luSwfFrame* frame = movie.Frame(first + pageFrameCount))
        frame->RemoveObject(holder);
}
