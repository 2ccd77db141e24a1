#pragma once
// The ActionScript of a published movie: turns the script units of items and pages (a trigger,
// an optional condition and an action) into script lines from fixed templates, compiles them
// through the movie's compile cache and attaches the action bytes where the player runs them:
// button condition actions (target codes up to 49), clip actions of a placement (from 50),
// DoAction records in page frames, and an invisible holder for a page's key presses.
//
// A line the compiler refuses drops the list it belongs to (one event record, one frame's
// DoAction, one key's record); the movie is written as usual and the refusal is kept among the
// movie's notices with the line, the compiler's reason and its place.

#include "model/units/LuScriptUnit.h"

#include "swfkit/DefineButton.h"
#include "swfkit/PlaceObject.h"
#include "swfwriters/SwfMovie.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class luSwfMovie;
class ILuPageTitleLookup;

using TScriptLines = std::vector<wxString>;

// The lines of one key code of a page.
struct keyAction {
    int keyCode = 0;
    TScriptLines lines;
};

class ASCompiler {
public:
    // Condition word of the preview's wrapped release action (the CondKeyPress field 15).
    static constexpr uint16_t kPreviewReleaseCondition = 0x1E00;

    explicit ASCompiler(int targetCode) : m_targetCode(targetCode) {}
    virtual ~ASCompiler() = default;

    // Target codes from kDesktopPlayerTargetCode write the dot-syntax forms and clip events.
    bool IsDotSyntax() const { return m_targetCode >= luSwfMovie::kDesktopPlayerTargetCode; }
    int GetTargetCode() const { return m_targetCode; }

    // A page's frame scripts (DoActions in frames pageStartFrame + frame) and its key actions
    // (a holder placed in the page's first frame and removed in the first frame after it).
    void CreatePageAction(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                          const LuScriptUnitVector& units, int pageFrameCount);
    // An item's press, release, roll-over and roll-out actions as button condition actions or
    // clip events, in that order. itemName names the item in notices.
    void CreateBtnAction(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                         const LuScriptUnitVector& units, std::vector<NSwfKit::SButtonCondAction>& events,
                         const wxString& itemName = wxString());
    void CreateClipAction(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                          const LuScriptUnitVector& units, std::vector<NSwfKit::SClipAction>& events,
                          const wxString& itemName = wxString());

    // The unit's action line, inside its condition when it has one; appended even when empty.
    void AddAction(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit, TScriptLines& lines,
                   const wxString& object, bool preview) const;
    // The action line of the unit; object is empty or the path of the timeline it moves.
    wxString GetActionCore(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                           const wxString& object, bool preview) const;
    void AddFrameAction(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                        std::map<int, TScriptLines>& frames, int frame, bool preview) const;
    void AddKeyAction(int pageIndex, const ILuPageTitleLookup& pages, const CLuScriptUnit& unit,
                      std::vector<keyAction>& keys, const wxString& object, bool preview) const;

    // Compiles the lines one by one (empty lines skipped) and joins the pieces. False when a
    // line is refused (reported) or nothing was compiled; totalLength grows by the bytes made.
    bool DoCompile(luSwfMovie& movie, const TScriptLines& lines, int& totalLength,
                   std::shared_ptr<std::vector<uint8_t>>& bytes);
    // One clip-action record (A to Z lowered to a to z) or one button condition action, when
    // the lines compile. Both report true.
    bool CompileScript(luSwfMovie& movie, uint32_t clipEvents, const TScriptLines& lines,
                       std::vector<NSwfKit::SClipAction>& events, int keyCode);
    bool CompileScript(luSwfMovie& movie, uint16_t condition, const TScriptLines& lines,
                       std::vector<NSwfKit::SButtonCondAction>& events);

    // The text inside a script's double quotes: backslash, double quote and control
    // characters escaped.
    static wxString QuoteText(const wxString& text);

private:
    struct SItemLists;
    // The record codes of the press (and release), the preview's wrapped release, the roll-over
    // and the roll-out lists.
    struct SItemCodes {
        uint32_t press, previewRelease, rollOver, rollOut;
    };
    // The item's lists in record order, each that is not empty handed to append.
    void CompileItemLists(luSwfMovie& movie, int pageIndex, const ILuPageTitleLookup& pages,
                          const LuScriptUnitVector& units, const wxString& object, const wxString& itemName,
                          const SItemCodes& codes, const std::function<void(uint32_t, const TScriptLines&)>& append);
    SItemLists CollectItemLists(int pageIndex, const ILuPageTitleLookup& pages, const LuScriptUnitVector& units,
                                const wxString& object, bool preview) const;
    int m_targetCode;
    // Where the lines being compiled come from, for notices.
    wxString m_place;
};
