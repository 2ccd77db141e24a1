#pragma once
// The open shapes: straight lines, pencil lines, pen paths and Bézier curves. Each has one
// line colour at index 0 of its colour list (a Bézier curve brings its list from the file),
// a line width, and the scale of its drawn points (ip_PencilItemScale_X/_Y), which moving and
// transforming the item keep up to date and the frame composer applies when it builds the line.
//
// A straight line runs along a diagonal of its box (the other one when ip_IsLineFlip is
// set). A pencil line's outline is the point list of its store, a pen path's and a Bézier
// curve's the Bézier list; the drawing tools fill them, and the store archives and copies
// them. No tool makes Bézier curves: they come only from files and copies.

#include "model/items/LuGeometry.h"
#include "model/items/LuShapeItems.h"
#include "model/store/LuObjFactory.h"

#include <memory>
#include <set>

class CLuStraightItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = NLuGeometryTypeId::StraightItem;

    // One line colour.
    CLuStraightItem();
    // Without colours: the file brings them.
    explicit CLuStraightItem(LuForReading) {}
    static std::shared_ptr<CLuStraightItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    const std::set<int>& Tags() const override;
    // A line is edited by its ends and its length: the panel shows neither its box (size,
    // shear, angle, the diagonal it runs along), its point scale nor an edge thickness.
    void GetUITags(std::set<int>* ids) const override;
};

class CLuPencilItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = NLuGeometryTypeId::PencilItem;

    // One line colour.
    CLuPencilItem();
    // Without colours: the file brings them.
    explicit CLuPencilItem(LuForReading) {}
    static std::shared_ptr<CLuPencilItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    const std::set<int>& Tags() const override;
    // Without the point scale and the edge thickness.
    void GetUITags(std::set<int>* ids) const override;
    // A freehand line cannot clip the items below it.
    bool CanBeMask() const override;
};

class CLuPenItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = NLuGeometryTypeId::PenItem;

    // One line colour.
    CLuPenItem();
    // Without colours: the file brings them.
    explicit CLuPenItem(LuForReading) {}
    static std::shared_ptr<CLuPenItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    const std::set<int>& Tags() const override;
    // Without the point scale and the edge thickness.
    void GetUITags(std::set<int>* ids) const override;
};

class CLuBezierItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = 25462;

    // No colour: the file or the copied curve brings them.
    static std::shared_ptr<CLuBezierItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    const std::set<int>& Tags() const override;
    // Without the point scale and the edge thickness.
    void GetUITags(std::set<int>* ids) const override;
};
