#pragma once
// Buttons for players without clip events (target codes up to 49): the action button shows a
// visible shape (usually a one-frame clip of an item's shapes) and carries the item's mouse
// actions; the invisible button carries the key actions of a page. Both write a DefineButton2
// whose up, over and down state shows the face and whose hit area is a rectangle of the face's
// bounds, after the definitions of the rectangle and the face.

#include "swfwriters/SwfShape.h"

#include <memory>

class luSwfButton : public luSwfShape {
public:
    // The button's depth and the face's.
    luSwfButton& SetDepth(uint16_t depth) override;
    // Those of the face, so the placement carries the face's alpha.
    bool HasColorTransform() const override;
    void CreateColorTransform(NSwfKit::SColorTransform& transform) const override;

    // A rectangle over the face's bounds with its depth, matrix and placed-by-parent flag,
    // neither written nor placed as a modification.
    static std::shared_ptr<luSwfShape> CreateBoundShape(const luSwfShape& face);

    // The hit rectangle's definition, the face's definitions, then (once) the DefineButton2
    // with the button events as its condition actions.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

    const std::shared_ptr<luSwfShape>& GetFace() const { return m_face; }
    const std::shared_ptr<luSwfShape>& GetHitShape() const { return m_hitShape; }

protected:
    luSwfButton(std::shared_ptr<luSwfShape> face, int x1, int y1, int x2, int y2);

    std::shared_ptr<luSwfShape> m_face;
    std::shared_ptr<luSwfShape> m_hitShape;
};

// A button around a visible face; its bounds are (0, 0, face width, face height).
class luSwfActionButton : public luSwfButton {
public:
    explicit luSwfActionButton(std::shared_ptr<luSwfShape> face);
    void CalculateAndSetBounds();
};

// The invisible holder of a page's key actions: a 1 x 1 twip black face at (-1, -1).
class luSwfNoShapeButton : public luSwfButton {
public:
    luSwfNoShapeButton();
    void CalculateAndSetBounds() { SetBounds(-1, -1, 1, 1); }
};
