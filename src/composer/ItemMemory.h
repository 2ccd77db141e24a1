#pragma once
// What a run of consecutive frames of one page built its items into, so that an item whose
// state has not changed since the frame before is not built again: the primitives it was built
// into then stand for it now. Publishing composes every frame of a page in turn, and most items
// of a real document rest for much of their life.
//
// Only items whose build depends on nothing but their own properties and their transition at the
// frame are kept: rectangles, ovals, stars, polygons and texts that are no mask and have no
// effect at the frame, built by the page's own context (a group's children and a symbol's page
// are composed by copies of the context, which keep nothing). Their state is the same when
// their transitions are (the same keys, weights, opacities and blurs), which also tells apart a
// turn of a whole circle from one frame to the next that ends where it started.
//
// Rectangles, ovals, polygons and stars that only moved since the frame before (everything
// their build reads of the transition is the same but the translation) are not built again
// either: their points do not depend on where they stand, and every one of their shapes keeps
// the ShapePlacement of the transition, so each primitive of the frame before is given the
// placement worked out for this one. The first time an item moves, every shape kept for it is
// checked to have that placement exactly, so a kind whose build places its shapes otherwise is
// only taken while at rest.
//
// A text keeps its letters whatever its state does (a letter's glyph, face and size come from
// the text alone): each takes its colour and place in the text again under the new state, as
// its build does. At another opacity their fills, and so their form, are not what they were.
//
// The primitives handed back are the very objects of the frame before, so a caller must be done
// with them by then. It may give a primitive a fill of its own (the publisher moves a translucent
// shape's alpha to its placement that way): each comes back with the fill it was built with. It
// must change nothing else of them, a fill included.

#include "composer/BuildContext.h"
#include "composer/Primitive.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class CLuObj;

namespace NImageBuilder {

class CFillStyle;

class CItemMemory {
public:
    // When the item (at the index of the context's item owner) can be kept, its transition at the
    // context's frame is worked out for Keep; when it was built into the frame before in that same
    // state, or in one it may be moved or restated from (above), those primitives, brought to
    // this state, are appended to list and the answer is true.
    bool Recall(const CInfo& info, int index, const std::shared_ptr<CLuObj>& item, CPrimitiveList& list);
    // Keeps what the item Recall last asked about was built into: list as it came from the build,
    // its marker first. Nothing for another item, or one whose build is of other kinds.
    void Keep(const std::shared_ptr<CLuObj>& item, const CPrimitiveList& list);

    // How many times an item was taken from the frame before.
    long Recalled() const { return m_recalled; }

private:
    // What the build of a shape reads of its transition, the translation apart.
    struct SPlacing {
        luwx::geom::CMatrixFactor factor;
        luwx::geom::CSizeF size, orgSize, flip;
        double alpha = 1, alphaM = 1, alphaA = 1;
        CBlur blur;
        bool lineFlip = false;

        explicit SPlacing(const CTransition& state);
        // Equal in every number bit for bit (so that a zero of another sign, which could
        // change a point, counts as a change), the translation apart.
        bool IsSameBesidesTranslation(const SPlacing& other) const;
    };

    struct SKept;
    // The item's shapes given the placement of the state now, or false when it did not only move.
    bool Move(SKept& before, const CTransition& now);
    // The text's letters given the state now (worked out as its build does), or false when
    // they cannot be; unchanged tells whether their form stays.
    bool Restate(SKept& before, const CBasicShape::SItemState& now, bool& unchanged);

    struct SKept {
        std::shared_ptr<CLuObj> item;  // held, so that its address names no other item meanwhile
        int frame = 0;
        std::shared_ptr<CTransition> state;
        // Of a kind that may move, and not found placed otherwise.
        bool movable = false;
        // The state's placing once every primitive is known to have its ShapePlacement.
        std::optional<SPlacing> placing;
        // Of a text all of whose primitives are letters: the state they were built or restated
        // with.
        std::optional<CBasicShape::SItemState> text;
        std::vector<std::pair<std::shared_ptr<CPrimitive>, std::shared_ptr<CFillStyle>>> primitives;
    };

    std::unordered_map<const CLuObj*, SKept> m_kept;
    // What Recall worked out for Keep.
    const CLuObj* m_asked = nullptr;
    int m_askedFrame = 0;
    std::shared_ptr<CTransition> m_askedState;
    std::optional<CBasicShape::SItemState> m_askedText;
    long m_recalled = 0;
};

}  // namespace NImageBuilder
