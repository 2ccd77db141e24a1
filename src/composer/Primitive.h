#pragma once
// The render primitives a build produces: the smallest pieces that the 3D stage and the SWF
// export understand.
//
// CPrimitive knows the model object it was built from (weakly: markers, effect pieces and
// editing handles have none) and whether it belongs to the editing interface and may be hit.
// CBasicShape adds what is painted: a placement of its local coordinates on the page, a blur
// and a fill style (Fill style selection below). CPolygonLikeShape adds the mask flags and the
// item that heads the mask run the shape belongs to, plus the geometry a gradient fill is laid
// over. CNullPrimitive marks where an item's primitives begin in a build; CEndOfMask closes the
// run of a mask shape.
//
// Every primitive is copied by Clone. A copy shares its model object and its head of mask; a
// basic shape's copy keeps the placement, deep-copies the fill style (so fading the copy
// leaves the source alone) and starts with no blur and without the screen-scale flag.
//
// Fill style selection: a shape takes its paint from the colour list of its item (index 0 the
// fill or line colour, index 1 the edge colour), scaled by the item's current opacity. A mask
// only marks the area it covers and is painted opaque black.
//
// The parts are in topic files: the primitives themselves and the fill style selection in
// Primitive.cpp; the 3D stage in Export3D.cpp (models kept from one frame to the next in
// ModelReuse.cpp, PageImage.h); the SWF export in SwfExport.cpp and its item keys in
// ItemHash.cpp. The point shapes that derive from these are in PointShapes.h.

#include "composer/FillStyle.h"
#include "swfwriters/Blur.h"
#include "swfkit/DefineShape.h"
#include "toolbox/Geometry.h"
#include "toolbox/Inherit.h"
#include "toolbox/Matrix.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CLuColorBase;
class CLuDocRoot;
class CShapeModify;
class ISwfPublishServices;
class luSwfShape;
class wxLU3DCanvas;
class wxLU3DMatrix;
class wxLU3DModel;
class wxLU3DVector;
class CLuGeometryItem;
class CLuItem;
class CLuObj;
class ILuGeometry;

namespace NImageBuilder {

class CItemHashStream;

class CInfo;
class C3DModelKeeper;
class CFillStyleGradC;
class CFillStyleGradL;

class CFillStyleGrad;

class CPrimitive : public lulib::polymorphic {
public:
    explicit CPrimitive(const std::shared_ptr<CLuObj>& item);

    virtual std::shared_ptr<CPrimitive> Clone() const = 0;

    // Part of the editing interface (handles, indicators) rather than of the page.
    virtual CPrimitive* SetAsUI(bool asUI);
    virtual bool IsAsUI() const;
    // Whether the models made of it may be hit by the mouse; true at first.
    virtual CPrimitive* SetInteractive(bool interactive);
    virtual bool IsInteractive() const;
    virtual void SetItem(const std::shared_ptr<CLuObj>& item);
    // The mask run and mask flags: only shapes have them; the rest ignore the setters.
    virtual void SetHeadOfMask(const std::shared_ptr<CLuItem>& head);
    virtual std::shared_ptr<CLuItem> GetHeadOfMask() const;
    virtual bool GetMergeMask() const;
    virtual bool GetShowMasked() const;
    virtual void SetMergeMask(bool merge);
    virtual void ShowMasked(bool show);
    // Empty once the model object is gone.
    virtual std::shared_ptr<CLuObj> GetItem() const;
    // The model object as an item: empty when it is none or gone. The cast is made once.
    std::shared_ptr<CLuItem> GetLuItem() const;

    // --- the 3D stage (Export3D.cpp) ---
    // The 3D stage. A primitive places its models on a canvas at the depth of the position's
    // z (Create3DModel: the main model, or null) and keeps them in its keeper: placing it
    // again, or dropping the last copy, removes the models placed before.
    virtual wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position);
    void SetCanvas(wxLU3DCanvas* canvas);
    wxLU3DCanvas* GetCanvas() const;
    // Records the model; turns its hit test off when the primitive is not interactive.
    void AddModel(wxLU3DModel* model);
    bool HasModel(wxLU3DModel* model) const;
    wxLU3DModel* GetModel() const;
    const std::shared_ptr<C3DModelKeeper>& GetModelKeeper() const { return m_modelKeeper; }
    // Takes over the models other placed (its keeper, with the canvas); other keeps none.
    void TakeModelsOf(CPrimitive& other);

    // --- the SWF export (SwfExport.cpp; item keys in ItemHash.cpp) ---
    // The SWF export. The item key is the byte stream CreateItemHash feeds: within one publish
    // run, primitives of equal keys share one SWF definition. The item hash is the SHA-256
    // text of that stream. Both are computed on the first call and kept (a copy starts
    // without them).
    std::shared_ptr<const std::string> GetItemKey();
    std::shared_ptr<const wxString> GetItemHash();
    // Feeds the kind's byte stream; the base feeds nothing (sounds).
    virtual void CreateItemHash(CItemHashStream& stream);
    // Marked by an item memory (ItemMemory.h) each time it hands the primitive out again for
    // the frame after the one it was built or handed out for: whether its form, and with it its
    // item key, is the same as there (the memory changed at most its placement). A new
    // primitive, or a copy, is unmarked.
    bool IsUnchangedSinceFrameBefore() const { return m_itemHash.unchanged; }
    void MarkUnchangedSinceFrameBefore(bool unchanged) { m_itemHash.unchanged = unchanged; }
    // The primitive's SWF object, or none (the base).
    virtual std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root);
    // Fills this frame's placement of the SWF object; the base leaves it as it is.
    virtual void GetModifyShape(const std::shared_ptr<CShapeModify>& modify);

    // The publish run that asks for hashes and SWF objects (its fonts and picture digests);
    // set by the run, never owned. None outside a run: pictures are digested afresh.
    ISwfPublishServices* publisher = nullptr;

protected:
    CPrimitive(const CPrimitive&) = default;
    CPrimitive& operator=(const CPrimitive&) = delete;

private:
    // Kept once computed; a copy of the primitive starts empty, as it may be changed.
    struct SHashSlot {
        SHashSlot() = default;
        SHashSlot(const SHashSlot&) {}
        SHashSlot& operator=(const SHashSlot&) { return *this; }
        std::shared_ptr<const std::string> key;
        std::shared_ptr<const wxString> text;
        bool unchanged = false;
    };
    SHashSlot m_itemHash;

    std::weak_ptr<CLuObj> m_item;
    mutable std::weak_ptr<CLuItem> m_luItem;  // GetLuItem's answer, once m_luItemKnown
    mutable bool m_luItemKnown = false;
    std::shared_ptr<C3DModelKeeper> m_modelKeeper;
    bool m_asUI = false;
    bool m_interactive = true;
};

// Marks the place in a build where one item's primitives begin.
class CNullPrimitive : public CPrimitive {
public:
    CNullPrimitive() : CPrimitive(nullptr) {}
    static std::shared_ptr<CPrimitive> New();
    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
};

class CBasicShape;

// Closes the mask run opened by its shape.
class CEndOfMask : public CPrimitive, public luwx::geom::CPSRTypeKeeper {
public:
    CEndOfMask() : CPrimitive(nullptr) {}
    // A marker for the mask when it is a basic shape; empty otherwise.
    static std::shared_ptr<CPrimitive> New(const std::shared_ptr<CPrimitive>& mask);
    std::shared_ptr<CPrimitive> Clone() const override;

    // The mask model closing the run, from the shape's Create3DMask; null without a shape.
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;

    void CreateItemHash(CItemHashStream& stream) override;

    const std::shared_ptr<CBasicShape>& GetShape() const { return m_shape; }
    // Re-points the marker, as a deep copy of a list does to close the copied shape.
    void SetShape(const std::shared_ptr<CBasicShape>& shape) { m_shape = shape; }

private:
    std::shared_ptr<CBasicShape> m_shape;
};

class CBasicShape : public CPrimitive, public luwx::geom::CPSRTypeKeeper {
public:
    using C2DMatrix = luwx::geom::C2DMatrix;

    // Bits of ModifyBy, applied in the order placement, alpha, blur.
    enum EModify : unsigned {
        mb_Alpha = 1,   // the fill's alpha × the item's opacity (a white fill first when none)
        mb_Matrix = 2,  // the item's placement applied after the shape's own
        mb_Blur = 4,    // the item's blur
        mb_All = 7,
    };

    explicit CBasicShape(const std::shared_ptr<CLuObj>& item);

    virtual void SetMatrix(const C2DMatrix& placement);
    // A placement given by an effect; letters treat it differently.
    virtual void SetSfxMatrix(const C2DMatrix& placement);
    virtual void SetBlur(const CBlur& blur);
    // Shared, not copied.
    virtual void SetFillStyle(const std::shared_ptr<CFillStyle>& fill);
    // Chosen from the item: opaque black for a mask, else CreateFillStyleFor the colour, the
    // colour at the index of the item's colour list (opaque black for an item without one),
    // and with a line thickness.
    virtual void SetFillStyle(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                              const std::shared_ptr<CLuColorBase>& colour);
    virtual void SetFillStyle(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, int colourIndex);
    virtual void SetFillStyle(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, int colourIndex,
                              double thickness);
    // Applies the item's state at the context's first frame (EModify bits; others ignored).
    virtual void ModifyBy(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, unsigned flags);
    // The parts of an item's state at the context's first frame that the EModify bits ask for
    // (the others keep these defaults): worked out once for many shapes of one item.
    struct SItemState {
        C2DMatrix matrix;
        double alpha = 1;
        CBlur blur;
    };
    static SItemState ItemStateOf(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info, unsigned flags);
    // ModifyBy with a state worked out before by ItemStateOf with the same flags.
    void ModifyBy(const SItemState& state, unsigned flags);
    // The models keep their size on screen when the editing canvas zooms.
    virtual CBasicShape* SetIndependOnScreenScale(bool independ);

    // The placement becomes the geometry's matrix at the context's first frame.
    void SetMatrixBy(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info);
    // The colour of a solid fill; opaque white for a gradient or no fill.
    CColour GetSolidColour() const;

    // A fill style for the model colour: solid (keeping the colour's own alpha), linear or
    // circular gradient, opaque white for an empty or unknown colour; then scaled by the
    // item's opacity at the context's first frame.
    static std::shared_ptr<CFillStyle> CreateFillStyleFor(const std::shared_ptr<CLuGeometryItem>& item,
                                                          const CInfo* info,
                                                          const std::shared_ptr<CLuColorBase>& colour);
    static std::shared_ptr<CFillStyle> CreateFillStyleFor(const std::shared_ptr<CLuGeometryItem>& item,
                                                          const CInfo* info,
                                                          const std::shared_ptr<CLuColorBase>& colour,
                                                          double thickness);

    // Translation by the position times the placement lifted to 3D.
    wxLU3DMatrix Get3DMatrix(const wxLU3DVector& position) const;
    // Turns this shape's placed model into the mask of the run ending at the position's
    // depth: inside, the masked content keeps its colours; outside, it shows at 1/8 of its
    // alpha (GetShowMasked) or not at all. Answers the model that closes the mask, or null
    // when the shape was not placed.
    virtual wxLU3DModel* Create3DMask(wxLU3DCanvas* canvas, const wxLU3DVector& position);

    // --- the SWF export (SwfExport.cpp; item keys in ItemHash.cpp) ---
    // The SWF export. CreateItemHash feeds the item's script units; CreateColorHash the fill
    // (none: nothing; solid: 0 and the packed colour; linear: 16, radial: 18, then the
    // gradient); CreateGradientHash the angle in degrees (linear) or 0.0, then ratio, red,
    // blue, green and alpha of every record GetFillGrad makes.
    void CreateItemHash(CItemHashStream& stream) override;
    virtual void CreateColorHash(CItemHashStream& stream);
    virtual void CreateGradientHash(CItemHashStream& stream, const CFillStyleGrad& fill, bool linear);
    // The matrix, mask flag, blur, script units and instance name of the placement.
    void GetModifyShape(const std::shared_ptr<CShapeModify>& modify) override;
    // The placement, translation in twips.
    virtual void GetModifyMatrix(const std::shared_ptr<CShapeModify>& modify);

    const C2DMatrix& GetMatrix() const { return m_placement; }
    const CBlur& GetBlur() const { return m_blur; }
    const std::shared_ptr<CFillStyle>& GetFillStyle() const { return m_fillStyle; }
    bool IsIndependOnScreenScale() const { return m_independOnScreenScale; }

protected:
    CBasicShape(const CBasicShape& source);

private:
    C2DMatrix m_placement;
    CBlur m_blur;
    std::shared_ptr<CFillStyle> m_fillStyle;
    bool m_independOnScreenScale = false;
};

class CPolygonLikeShape : public CBasicShape {
public:
    // With a live item owner in the context and an item that is a mask, the head of its mask
    // run is found there; otherwise there is none.
    CPolygonLikeShape(const std::shared_ptr<CLuObj>& item, const CInfo* info);

    void SetHeadOfMask(const std::shared_ptr<CLuItem>& head) override;
    std::shared_ptr<CLuItem> GetHeadOfMask() const override;
    bool GetMergeMask() const override;
    bool GetShowMasked() const override;
    void SetMergeMask(bool merge) override;
    void ShowMasked(bool show) override;

    // In local coordinates, before the placement.
    virtual CRectF GetBoundingRect() const = 0;
    // The lowest and highest coordinate of the shape along the direction of the angle: the
    // span a linear gradient is laid over.
    virtual std::pair<double, double> GetFillPoint_GradL(double angle) const = 0;
    // The radius around the centre that reaches every part of the shape.
    virtual double GetCoveringRadius(const CPointF& centre) const = 0;
    // The centre of a circular gradient: the centre of the bounding rectangle here.
    virtual CPointF GetConcentricFillCenter() const;

    // The fill style's thickness, 5 without one.
    double GetLineThickness() const;
    void SetLineThickness(wxLU3DModel* model) const;
    // The SWF shape's fill: none keeps the shape's default, solid, or a gradient.
    virtual void SetSwfModelFill(luSwfShape& shape) const;
    // No stops: opaque white; one: that colour; more: the records laid over the shape's
    // extent along the angle (linear) or around its concentric centre (circular).
    virtual void SetSwfModelFill_Grad(const CFillStyleGrad& fill, luSwfShape& shape, bool linear) const;

    // The model's colour from the fill: flat, or the first two stops of a gradient.
    void Set3DModelFill(wxLU3DCanvas* canvas, wxLU3DModel* model) const;
    virtual void Set3DModelFill_GradL(const CFillStyleGradL& fill, wxLU3DCanvas* canvas, wxLU3DModel* model) const;
    virtual void Set3DModelFill_GradC(const CFillStyleGradC& fill, wxLU3DCanvas* canvas, wxLU3DModel* model) const;

private:
    bool m_mergeMask = false;
    bool m_showMasked = true;
    std::weak_ptr<CLuItem> m_headOfMask;
};

// Pixels to twips: × 20 truncated toward zero, saturated at the int range, NaN as 0.
int PixelsToTwips(double pixels);

// One gradient record per stop, in stop order: the stop's colour and its position × 255
// truncated to 0..255; more than maxStops (the version's limit) are thinned to that many,
// keeping the first and last stop.
void GetFillGrad(const CFillStyleGrad& fill, std::vector<NSwfKit::SGradientRecord>& records, size_t maxStops = 15);

}  // namespace NImageBuilder
