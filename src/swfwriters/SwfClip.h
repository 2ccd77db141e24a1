#pragma once
// Objects written as sprites: movie clips and drawing pads of the library (their pages are
// published into a nested movie the first time the sprite is written), the one-frame clip that
// groups shapes of one frame so they can carry clip events or be wrapped into a button, the
// one-frame clip of a dynamic text that fits the text into its box with a small script, and
// the empty clip that carries a page's key actions.

#include "swfwriters/SwfShape.h"

#include "toolbox/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

class CLuDocRoot;
class CLuPageOwner;
class CShapeModify;

// What every sprite shares: no fill of its own, placed after its definition unless a parent
// places it, and defined once under a new id of the outermost movie.
class luSwfSprite : public luSwfShape {
public:
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

protected:
    luSwfSprite(int x1, int y1, int x2, int y2);
    // Appends a DefineSprite of the control records and marks the definition written.
    void AppendSprite(TSwfRecords& records, luSwfMovie& movie, TSwfRecords control);
    // A one-frame sprite with nothing in it.
    void AppendEmptySprite(TSwfRecords& records, luSwfMovie& movie);
    // The nested movie written as one sprite after its own definitions; an empty one when there
    // is none (its publish failed or found nothing).
    void AppendNestedMovie(TSwfRecords& records, luSwfMovie& movie, const std::shared_ptr<luSwfMovie>& nested);
    // Bounds (left, top, right, bottom) of the normalised rectangle, truncated.
    void SetBoundsFrom(luwx::geom::CRectF box);
};

// The pages of a clip or drawing pad, published into a nested movie and written as one sprite
// after the nested definitions. A clip met again while its own pages are being published (a
// clip inside itself) is written as an empty one-frame sprite and reported.
class luSwfPagesClip : public luSwfSprite {
public:
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;

    const std::shared_ptr<CLuPageOwner>& GetPageOwner() const { return m_pages; }

protected:
    luSwfPagesClip(int width, int height, std::shared_ptr<CLuDocRoot> root, std::shared_ptr<CLuPageOwner> pages);

    std::shared_ptr<CLuPageOwner> m_pages;
    std::shared_ptr<CLuDocRoot> m_root;
};

class luSwfMovieClip : public luSwfPagesClip {
public:
    // Bounds (0, 0, width, height), twips.
    luSwfMovieClip(int width, int height, std::shared_ptr<CLuDocRoot> root, std::shared_ptr<CLuPageOwner> pages)
        : luSwfPagesClip(width, height, std::move(root), std::move(pages))
    {
    }
    EKind GetKind() const override { return EKind::movieClip; }
};

class luSwfDrawingPad : public luSwfPagesClip {
public:
    luSwfDrawingPad(int width, int height, std::shared_ptr<CLuDocRoot> root, std::shared_ptr<CLuPageOwner> pages)
        : luSwfPagesClip(width, height, std::move(root), std::move(pages))
    {
    }
    EKind GetKind() const override { return EKind::drawingPad; }
};

// A sprite whose one frame a publisher fills when the definition is first written, from
// what the maker was given (a composition many pages place, such as their shared
// background): the maker answers a nested movie ready for WriteToClip, or none (an empty
// sprite is written then). The maker is let go once the sprite is written.
class luSwfComposedClip : public luSwfSprite {
public:
    using TMaker = std::function<std::shared_ptr<luSwfMovie>(luSwfMovie& parent, int frame)>;
    explicit luSwfComposedClip(TMaker maker) : luSwfSprite(0, 0, 0, 0), m_maker(std::move(maker)) {}
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;

private:
    TMaker m_maker;
};

// A sprite of one empty frame.
class luSwfNoShapeClip : public luSwfSprite {
public:
    luSwfNoShapeClip() : luSwfSprite(0, 0, 0, 0) {}
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
};

// Placements already resolved to shapes, on layers 1, 2, ... of one sprite frame. The shapes
// are defined by the publisher before the clip.
class luSwfOneFrameClip : public luSwfSprite {
public:
    luSwfOneFrameClip() : luSwfSprite(0, 0, 0, 0) {}
    void AddShape(std::shared_ptr<CShapeModify> placement);
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    const std::vector<std::shared_ptr<CShapeModify>>& Placements() const { return m_placements; }
    EKind GetKind() const override { return EKind::oneFrameClip; }
    const std::vector<std::shared_ptr<CShapeModify>>* GetClipPlacements() const override { return &m_placements; }

private:
    // The union of the placements' bounding rectangles.
    void CalcBound();

    std::vector<std::shared_ptr<CShapeModify>> m_placements;
};

// A dynamic text placed as "txtfield" in a sprite that is itself placed as "movieN" (N its
// character id). From SWF 6 two DoActions follow its placement: the box's size for the script,
// and the script that scales the auto-sized field to fill the box's height, or its width when
// the text would be wider, keeping its proportions.
class luSwfOneFrameDynClip : public luSwfSprite {
public:
    luSwfOneFrameDynClip() : luSwfSprite(0, 0, 0, 0) {}
    // Replaces the one placement; its shape is a luSwfDynamicText.
    void AddShape(std::shared_ptr<CShapeModify> placement);
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddPlaceObject(TSwfRecords& records, luSwfMovie& movie) override;

    // The script lines for the clip named name, in order.
    static std::vector<wxString> FitScript(const wxString& name);

private:
    std::shared_ptr<CShapeModify> m_placement;
};
