#pragma once
// The interface between the application and the text-effect modules (*.luefc beside the
// executable): the records exchanged for every call (wxLUEffectTypes), the effect interface
// every module effect implements (wxLUEffect), the pages of an effect's set-up wizard
// (NSfxWizInfo) and the two entry points a module exports.
//
// The application and every module compile this one header. Records holding standard
// containers cross the module boundary by reference, so the application and the modules are
// built in-tree by one compiler and standard library; the field order and types below are
// part of the interface.

#include "toolbox/Geometry.h"
#include "toolbox/Matrix.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

// The set-up wizard of an effect: pages of choices, walked from page 256. Each page passed adds
// the answer of the chosen choice to the answers, which the effect then turns into the initial
// properties of a new unit.
namespace NSfxWizInfo {

// The page the walk starts at.
inline constexpr int kFirstPage = 256;

// One choice on a page; a next page of 0 finishes the wizard.
struct SSelectionUnit {
    std::wstring text;
    int answer = 0;
    int next = 0;
};

// One page: its choices in display order and its title. Pages are written as one chained
// expression: SSelection(L"Style")(L"Custom", 0, 257)(L"Drop", 1, 0).
struct SSelection {
    std::vector<SSelectionUnit> units;
    std::wstring title;

    SSelection() = default;
    explicit SSelection(std::wstring title_) : title(std::move(title_)) {}

    SSelection& operator()(std::wstring text, int answer, int next)
    {
        units.push_back(SSelectionUnit{std::move(text), answer, next});
        return *this;
    }

    // Every choice leading to page from leads to page to instead.
    void ReplaceTarget(int from, int to)
    {
        for (auto& unit : units)
            if (unit.next == from)
                unit.next = to;
    }
};

// The pages of one wizard by page id.
struct SWizard {
    std::map<int, SSelection> pages;

    // Adds the page unless the id already has one (the first insertion wins).
    SWizard& operator()(int id, SSelection page)
    {
        pages.emplace(id, std::move(page));
        return *this;
    }

    void ReplaceTarget(int from, int to)
    {
        for (auto& entry : pages)
            entry.second.ReplaceTarget(from, to);
    }
};

}  // namespace NSfxWizInfo

// Scopes the records exchanged between the application and an effect.
class wxLUEffectTypes {
public:
    // What the effect is asked about in one call.
    struct Properties_t {
        // -1 before the letters, 0 for one letter (or once for an item without letters), +1
        // after the letters.
        int phase = 0;
        // The letter's index; -1 in phases -1 and +1 and for items without letters.
        int letterIndex = -1;
        // The item's number of letters; 0 when letterIndex is -1.
        int letterCount = 0;
        // Frames since the unit's first frame, and the unit's length in frames.
        int frame = 0;
        int length = 0;
        // frame / length, 0 for a zero length: 0 on the unit's first frame.
        double time = 0.0;
        // The size of the page (or symbol) that holds the item.
        luwx::geom::CSizeI pageSize{1, 1};
        // Every numeric property of the item and of the effect unit, by property id.
        std::map<int, double> itemProps;
        std::map<int, double> sfxProps;
        // Per letter: the letter's frame, mapping the unit square -0.5..0.5 onto its box (so its
        // translation is the letter's centre). Otherwise the frame of the item's first primitive.
        luwx::geom::C2DMatrix matrix;
    };

    // Fill of the primitives a recipe produces.
    struct ColourRecipe_t {
        // Packed colours: red in the low byte, alpha in the high byte.
        std::vector<std::uint32_t> colours;
        // 0 solid (first colour), 1 linear and 2 circular gradient (first to second colour);
        // anything else, or too few colours, gives no fill.
        int fillKind = 0;
        // Angle of a linear gradient.
        double angle = 0.0;
    };

    struct BlurRecipe_t {
        double blurX = 0.0;
        double blurY = 0.0;
        int passes = 2;
        std::map<int, double> numbers;   // not read by the application
        std::shared_ptr<void> reserved;  // always empty
    };

    // A letter to create (recipe kind rk_Letter).
    struct LetterRecipe_t {
        wchar_t character = 0;
        int pixelSize = 0;
        bool bold = false;
        bool italic = false;
        std::wstring faceName;
    };

    // Reserved records; nothing creates them.
    struct CReserved0 {};
    struct CReserved1 {};

    // What a recipe produces.
    enum ERecipeKind {
        rk_Copy = 1,              // copies of the primitives prepared for the call
        rk_EndOfMask = 0x1001,    // closes the most recently opened mask
        rk_Polygon = 0x2001,      // a convex polygon through points
        rk_QuadStrip = 0x2002,    // a quad strip through points
        rk_TriangleFan = 0x2003,  // a triangle fan through points
        rk_Letter = 0x3001,       // a new letter (letter and matrix required)
    };

    // One drawing instruction. A copy shares the sub-records (the pointers are copied, not
    // what they point to), so an effect makes fresh sub-records for every recipe and never
    // changes one it has handed over.
    struct Recipe_t {
        int kind = 0;
        std::shared_ptr<std::vector<luwx::geom::CPointF>> points;
        // Where the produced primitives go: for rk_Copy it takes the place of the call's
        // matrix, every copied part keeping its place relative to it.
        std::shared_ptr<luwx::geom::C2DMatrix> matrix;
        std::shared_ptr<ColourRecipe_t> colour;
        std::shared_ptr<BlurRecipe_t> blur;
        std::shared_ptr<LetterRecipe_t> letter;
        // Factor on the alpha of the produced fills.
        double alpha = 1.0;
        // The produced polygon-like primitives mask what follows; maskMerge adds the
        // application's merge-mask switch.
        bool maskBegin = false;
        bool maskMerge = false;
        std::map<int, double> numbers;          // not read by the application
        std::map<int, std::wstring> texts;      // not read by the application
        std::shared_ptr<CReserved0> reserved0;  // always empty
        std::shared_ptr<CReserved1> reserved1;  // always empty
    };

    // The answer of one call; the effect appends to it.
    struct Recipes_t {
        std::vector<Recipe_t> items;
    };
};

// A text effect of a module. Effects are immutable: every operation is a pure function of its
// arguments. The slot order of the virtual operations is part of the interface.
class wxLUEffect : public wxLUEffectTypes {
public:
    // Effect types.
    enum { et_Appear = 1, et_Disappear = 2, et_Emphasis = 3 };

    virtual ~wxLUEffect() = default;
    // The display name, owned by the effect.
    virtual const wchar_t* GetName() const = 0;
    virtual std::int32_t GetID() const = 0;
    // The unit property ids the effect reads, ended by 0, in static storage.
    virtual const std::int32_t* GetPropertyIDs() const = 0;
    // Appends the recipes for one call. False: the call draws nothing and the list is ignored.
    virtual bool GetRecipe(const Properties_t& properties, Recipes_t& recipes) const = 0;
    virtual int GetEffectType() const = 0;
    virtual int GetEffectCategory() const = 0;
    // Fills a new unit's properties from the wizard answers and the size of the page that holds
    // the item (100 x 100 when there is none); true when it filled them.
    virtual bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                                      std::map<int, double>& properties) const = 0;
    // Adds the effect's wizard pages; withOrder adds the page that asks for the letter order.
    virtual void GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const = 0;
};

// The entry points of a module, both with C linkage and the only symbols it exports.
//   const wxLUEffectInterface* GetEffectInterface();  the module's table, valid while loaded
//   wxLUEffect* GetEffect(unsigned index);             the index-th effect, null past the last;
//                                                      the same pointer for the same index
struct wxLUEffectInterface {
    // The effect's name and id; null and 0 for a null effect.
    const wchar_t* (*GetEffectName)(wxLUEffect* effect);
    std::int32_t (*GetEffectID)(wxLUEffect* effect);
};

using GetEffectInterfaceFunc = const wxLUEffectInterface* (*)();
using GetEffectFunc = wxLUEffect* (*)(unsigned index);

inline constexpr const char* kGetEffectInterfaceSymbol = "GetEffectInterface";
inline constexpr const char* kGetEffectSymbol = "GetEffect";
