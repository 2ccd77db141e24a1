#pragma once
// The closed shapes the drawing tools make: rectangles, ovals, regular polygons and stars, and
// CLuPolygonItemBase, the base they share with the lines and curves (LuLineItems.h).
//
// Every shape is a variable-size geometry item that owns a colour list (CLuColorOwner):
// index 0 is the fill of a closed shape or the colour of a line, index 1 the edge colour of a
// closed shape. The model keeps only the parameters (edge thickness, apex count, dent depth)
// and, for lines and curves, the point lists of the store; how an outline turns into
// triangles or SWF shapes is the frame composer's business.
//
// Archive body of every shape: the geometry item's with alpha, then the colour list. A deep
// copy copies the geometry item's content and then gives the copy its own colour objects.

#include "model/fills/LuColorOwner.h"
#include "model/items/LuGeometryItem.h"
#include "model/store/LuObjFactory.h"

#include <memory>
#include <set>

// The base of every shape but the oval. The oval joins the same two bases on its own and
// shares everything stored here: declared ids, archive body and copy.
class CLuPolygonItemBase : public lulib::inherit<CLuVarGeometryItem, CLuColorOwner> {
public:
    using CLuVarGeometryItem::Get;
    using CLuVarGeometryItem::Set;
    // Files are not checked against the id ranges, so the apex count is brought into its
    // range when read: a damaged count must not make anyone walk billions of apexes.
    int Get(const TTag<int>& tag) const override;

    // Thickness of the edge, mask depth and mask union beside the geometry item's ids.
    const std::set<int>& Tags() const override;
    bool CanBeMask() const override;
    // The geometry item's body, then the colour list.
    void Serialize(CLuArchive& ar) override;
    // The geometry item's copy, then copies of the colours.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

protected:
    // The panel's ids of an item with alpha, less the ids in hidden.
    void GetUITagsWithout(std::set<int>* ids, const std::set<int>& hidden) const;
};

class CLuRectItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = 63322;

    // A fill and an edge colour.
    CLuRectItem();
    // Without colours: the file brings them.
    explicit CLuRectItem(LuForReading) {}
    static std::shared_ptr<CLuRectItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
};

// An ellipse inscribed in the item's box.
class CLuOvalItem : public lulib::inherit<CLuVarGeometryItem, CLuColorOwner> {
public:
    static constexpr int TypeId = 2768;

    // A fill and an edge colour.
    CLuOvalItem();
    // Without colours: the file brings them.
    explicit CLuOvalItem(LuForReading) {}
    static std::shared_ptr<CLuOvalItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    // Those of CLuPolygonItemBase.
    const std::set<int>& Tags() const override;
    bool CanBeMask() const override;
    void Serialize(CLuArchive& ar) override;
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;
    // The exact bounds of the ellipse after rotation, shear and flip: not the box's corners.
    CRectF GetBoundingRect() const override;
};

// A regular polygon of ip_ApexCount apexes, stretched so that its own bounds fill the box.
class CLuRegPolygonItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = 40251;

    // A fill and an edge colour.
    CLuRegPolygonItem();
    // Without colours: the file brings them.
    explicit CLuRegPolygonItem(LuForReading) {}
    static std::shared_ptr<CLuRegPolygonItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    const std::set<int>& Tags() const override;
    // The bounds of the placed apexes.
    CRectF GetBoundingRect() const override;
};

// A star of ip_ApexCount points whose dents reach ip_StarDent of the way towards the centre.
// The panel edits the dent as the percentage ip_StarDentUI, which is never stored.
class CLuStarPolygonItem : public lulib::inherit<CLuPolygonItemBase> {
public:
    static constexpr int TypeId = 37174;

    // A fill and an edge colour.
    CLuStarPolygonItem();
    // Without colours: the file brings them.
    explicit CLuStarPolygonItem(LuForReading) {}
    static std::shared_ptr<CLuStarPolygonItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override;
    const std::set<int>& Tags() const override;

    using CLuPolygonItemBase::Get;
    using CLuPolygonItemBase::Set;
    // ip_StarDentUI stores a hundredth of the value as ip_StarDent.
    void Set(const TTag<double>& tag, double value) override;
    // ip_StarDentUI reads ip_StarDent times 100; ip_StarDent itself is brought into its range,
    // as a damaged file may hold any value.
    double Get(const TTag<double>& tag) const override;

    // The bounds of the placed outer apexes; the dents lie inside them.
    CRectF GetBoundingRect() const override;
};
