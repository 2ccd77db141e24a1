#pragma once
// The pen's drag tools: CDraggingToCreatePen builds a new path anchor by anchor (each click an
// anchor, a drag after it pulls the newest anchor's handles, the outgoing one under the mouse
// and the incoming one mirrored); the item modifiers turn one pen or line gesture into one
// change of the command's copy of the item, so that the live item stays as it is until the
// command runs and undo gives it back exactly.

#include "canvas/DraggingPoint.h"
#include "canvas/PenPath.h"
#include "resources/CommandIds.h"

#include <functional>

// A pen path being drawn. The first anchor is the start point; its handle is kept apart until
// the second anchor exists.
class CDraggingToCreatePen : public CDraggingToCreate {
public:
    struct ptBezierCurve {
        CPointF in;
        CPointF anchor;
        CPointF out;
        // The anchor has no handles.
        bool noHandle = true;
    };

    // A new path starts with no anchor recorded (the counter is reset here, so a path ended
    // without an item never costs the next one its first anchor).
    CDraggingToCreatePen(CToolHostRef host, const CPointF& press);

    // Adds an anchor at p (Shift: at 0, 45 or 90 degrees from the last one); the vertices of
    // the new piece.
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    // Pulls the newest anchor's handles towards p: the piece before it and the handle line B,
    // h, m (or h, B, m before the second anchor); commit stores them.
    DragVertices GetDragHandlePointsCore(const CPointF& p, double z, bool commit) override;
    // The pen item of the path, its points relative to the centre of the path's box; none for
    // fewer than two anchors or two that coincide.
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_newpen; }

    // Takes back the newest anchor added by GetPointsCore (none before the second anchor).
    void DropLastAnchor();
    const std::vector<ptBezierCurve>& Curves() const { return m_curves; }
    int PointNum() const { return m_pointNum; }

private:
    // The samples of the piece from a to c at t = 0.1 ... 1.0 (none for a straight piece).
    static std::vector<CPointF> Piece(const ptBezierCurve& a, const ptBezierCurve& c);

    std::vector<ptBezierCurve> m_curves;
    CPointF m_firstOut;
    bool m_firstNoHandle = true;
    mutable int m_pointNum = 0;
};

// One edit of a pen item's nodes, applied to the command's copy: the copy gets the nodes the
// edit answers for it (its own nodes and matrix given) and is re-fitted to its path. No change
// when the edit answers none or the copy is not a pen item.
class CPenNodesEdit : public NLuCommand::IItemModifier {
public:
    using Edit = std::function<std::optional<NPenPath::Nodes>(const NPenPath::Nodes&, const luwx::geom::C2DMatrix&)>;
    explicit CPenNodesEdit(Edit edit) : m_edit(std::move(edit)) {}
    bool Modify(const std::shared_ptr<CLuObj>& object) const override;

private:
    Edit m_edit;
};

// The pen's insertion and deletion of an anchor, applied to the command's copy.
class CPenAnchorInsert : public NLuCommand::IItemModifier {
public:
    CPenAnchorInsert(int index, double t, const NPenPath::CPointF& offset) : m_index(index), m_t(t), m_offset(offset) {}
    bool Modify(const std::shared_ptr<CLuObj>& object) const override;

private:
    int m_index;
    double m_t;
    NPenPath::CPointF m_offset;
};

class CPenAnchorDelete : public NLuCommand::IItemModifier {
public:
    explicit CPenAnchorDelete(int index) : m_index(index) {}
    bool Modify(const std::shared_ptr<CLuObj>& object) const override;

private:
    int m_index;
};

// A straight line (or a motion unit of one) whose end was dragged from the fixed end s to e:
// size, position, line flip and length of the copy.
class CLineEndEdit : public NLuCommand::IItemModifier {
public:
    CLineEndEdit(const NPenPath::CPointF& s, const NPenPath::CPointF& e) : m_s(s), m_e(e) {}
    bool Modify(const std::shared_ptr<CLuObj>& object) const override;

private:
    NPenPath::CPointF m_s;
    NPenPath::CPointF m_e;
};
