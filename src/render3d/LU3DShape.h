#pragma once
// The drawable content of a model: the base of every shape. A shape holds a list of drawing
// primitives that it draws together with one shading mode, one role in the stencil masking
// scheme and, when compiled, an OpenGL display list. It is handed to one model (the model
// holds the shape, the shape points back) and answers the model's drawing, hit-test,
// position and plane questions from its primitives.
//
// Drawing order inside a shape: opaque primitives before transparent ones, and within each
// group triangles, quads, other polygons, then strips, fans and lines; primitives keep their
// order within a bucket. Blending and the alpha test are switched once per bucket.
//
// Masks: a mask shape writes its area into the stencil bit of a new (or the current) level
// and pushes the colour matrices that content inside and outside it is drawn with; the
// closing copy of the mask clears the bit again and pops them. Content drawn while a mask is
// open is drawn twice, once where every open mask covers (inside matrix) and once elsewhere
// (outside matrix). A self-clipped gradient opens and closes a level of its own.
//
// Only as many levels clip as the stencil buffer has bits (8 on the contexts we make): a mask
// nested deeper is counted, so that the closing masks stay balanced, but writes no bit; its
// content is clipped by the outer masks alone, and closing it leaves their bits alone. (The
// published movie nests clips by depth and has no such limit.)
//
// What drawing needs of the primitives (each one's bucket and OpenGL type, whether a vertex
// alpha is below 1, a spanning gradient's vertex colours, whether the primitives are one-
// coloured or exactly opaque) is noted at the first drawing and kept, as a display list keeps
// what it drew: it is noted again after a flush (ModifyForGL…), a new colour or gradient
// through the shape, or a change of the primitive array or of a primitive's vertex count.
// Whoever changes a vertex in place flushes before drawing again, as the canvas does for its
// own changes.
//
// The software rasteriser pays for every change of shading mode or blending between
// primitives, so a shape asks for neither where it makes no difference: an unlit flat shape
// whose primitives are each one-coloured draws alike smoothly shaded, and exactly opaque
// primitives (see SNotes) draw alike blended under exactly the identity colour matrix; such a
// shape leaves the shading mode, blending and the alpha test as they were.
//
// Copies share the primitives of their source, start without display lists and without
// gradation primitives; DeepCopy gives the copy primitives of its own. The display lists are
// the shape's own and are deleted with it, in the share group that made them (see
// LU3DGLShareGroup.h).

#include "render3d/LU3DColor.h"
#include "render3d/LU3DGLShareGroup.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DRect.h"
#include "render3d/LU3DVector.h"
#include "render3d/LU3DViewDepth.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxLU3DCamera;
class wxLU3DModel;
class wxLU3DPrimitive;
class wxLU3DWorld;

class wxLU3DShape : public wxLU3DObject {
public:
    using PrimitiveArray = std::vector<std::shared_ptr<wxLU3DPrimitive>>;
    // Plain pointers into the shape's primitive array, valid while that is unchanged.
    using PrimitiveList = std::vector<wxLU3DPrimitive*>;

    // Back faces are culled.
    static constexpr std::uint32_t CullFaces = 0x100;
    // Drawn without lighting, in the vertices' colours.
    static constexpr std::uint32_t NoLighting = 0x200;
    // The outline of a polygon shape's frame is drawn.
    static constexpr std::uint32_t FrameOutline = 0x10000;

    using SHADEMODE = int;
    // 0 flat; 1 and 2 smooth; any other value flat.
    enum { SHADE_FLAT = 0, SHADE_SMOOTH = 1, SHADE_SMOOTH_2 = 2 };

    using SHAPE_STENCIL_KIND = int;
    enum {
        STENCIL_NORMAL = 0,
        STENCIL_MASK = 1,                   // opens a level, pushes its colour matrices
        STENCIL_MERGED_MASK = 2,            // adds to the open level, pushes its colour matrices
        STENCIL_MASK_CLEAR = 3,             // erases its area, closes the level, pops
        STENCIL_MERGED_MASK_CLEAR = 4,      // erases its area, keeps the level, pops
        STENCIL_SELF_CLIPPED_GRADATION = 5  // gradient clipped to the shape's own area
    };

    using SHAPE_GRADATION_KIND = int;
    enum { GRADATION_LINEAR = 0, GRADATION_RADIAL = 1 };
    // Points on each circle of a radial gradient.
    static constexpr int GRADATION_ELLIPSE_VERTEX_POINT_NUM = 32;

    // 59.5 degrees.
    static constexpr float DefaultSmoothRadian = 1.0384709f;

    wxLU3DShape() : wxLU3DShape(nullptr) {}
    explicit wxLU3DShape(wxLU3DModel* model);
    // Shares the primitives; no display lists and no gradation primitives.
    wxLU3DShape(const wxLU3DShape& other);
    ~wxLU3DShape() override;
    wxLU3DShape& operator=(const wxLU3DShape& other);

    std::unique_ptr<wxLU3DShape> Copy() const { return std::unique_ptr<wxLU3DShape>(NewCopy()); }

    virtual wxLU3DModel* GetControledModel() const { return m_model; }
    virtual bool IsCulled() const { return (GetFlag() & CullFaces) != 0; }
    virtual SHADEMODE GetShadeMode() const { return m_shadeMode; }
    // Kept and copied; drawing does not read it.
    virtual float GetSmoothRadian() const { return m_smoothRadian; }
    virtual SHAPE_STENCIL_KIND GetStencilKind() const { return m_stencilKind; }
    virtual wxLU3DShape& SetControledModel(wxLU3DModel* model);
    virtual wxLU3DShape& SetCullFlag(bool culled);
    virtual wxLU3DShape& SetShadeMode(SHADEMODE mode);
    virtual wxLU3DShape& SetSmoothRadian(float radian);
    virtual wxLU3DShape& SetStencilKind(SHAPE_STENCIL_KIND kind);

    // In drawing order within their buckets.
    virtual PrimitiveArray& GetPrimitiveArray() { return m_primitives; }
    virtual const PrimitiveArray& GetPrimitiveArray() const { return m_primitives; }
    // The gradient fill a self-clipped gradation shape draws.
    virtual PrimitiveArray& GetGradationPrimitiveArray() { return m_gradation; }
    virtual const PrimitiveArray& GetGradationPrimitiveArray() const { return m_gradation; }
    // The compiled display lists (0 for none).
    unsigned int GetDisplayList() const { return m_list; }
    unsigned int GetGradationDisplayList() const { return m_gradationList; }
    // The colour matrices of content inside and outside this shape when it is a mask.
    virtual const wxLU3DMatrix& GetInsideColorMatrix() const;
    virtual const wxLU3DMatrix& GetOutsideColorMatrix() const;

    // A copy for model with primitives of its own (and copies of their textures); the
    // AnyShare form keeps the textures shared.
    virtual std::unique_ptr<wxLU3DShape> DeepCopy(wxLU3DModel* model) const;
    virtual std::unique_ptr<wxLU3DShape> DeepCopyAnyShare(wxLU3DModel* model) const;

    // (Re)compiles the display lists from the primitives as they are now; without a list
    // name from OpenGL drawing stays immediate. Uploads the primitives' textures.
    virtual void ModifyForGL();
    virtual void ModifyTextureForGL();
    // Readies the shape for a canvas that always draws immediately (never with a list): what
    // ModifyForGL uploads besides the list, and the old list let go, since it is stale.
    virtual void ModifyForGLWithoutList();
    // Draws the shape under the model-view matrix its model has set, colours taken through
    // colourMatrix. useList allows the compiled list, which is used only with the identity
    // colour matrix it was compiled with. Nothing without a model in a world.
    virtual void DrawForGL(bool useList, const wxLU3DMatrix& colourMatrix);

    // The nearest primitive met by the line from origin along direction (the earlier one on
    // equal distances); on a hit the point in scene coordinates and the primitive, else both
    // left as they are.
    virtual bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                         wxLU3DPrimitive*& primitive);
    // Where the shape starts (first) or the mean of its primitives' centres; a closing mask
    // stands where its model's origin is. (0, 0, 0, 1) without primitives.
    virtual wxLU3DVector GetShapePosition(bool first);
    // Flat drawing in one colour without a mask role.
    virtual void SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour);
    // The first primitive's flat colour that there is, else null.
    virtual wxLU3DColor* GetFlatShadingColorWithoutLighting();
    // all: whether every primitive lies strictly on the side n points to; else whether some
    // does. A shape without primitives answers all.
    virtual bool IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all);
    // Whether the quad q0..q3 (scene coordinates) meets some primitive.
    virtual bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                 const wxLU3DVector& q3);
    // The box of the primitives' model positions, always holding the origin.
    virtual wxLU3DRect GetBoudingBox() const;
    // --- gradients (LU3DShapeGradation.cpp) ---
    // Fills the shape with a gradient, start and end in model coordinates: linear, from
    // startColour at start to endColour at end, constant beyond both; or radial, startColour
    // at start blending to endColour on the circle through end and beyond. The gradient's
    // primitives are added over those of earlier calls (any other kind adds none), and the
    // shape becomes a smoothly shaded, self-clipped gradient: its own primitives only mark
    // where the gradient shows.
    virtual void SetGradationColorWithoutLighting(SHAPE_GRADATION_KIND kind, const wxLU3DVector& start,
                                                  const wxLU3DColor& startColour, const wxLU3DVector& end,
                                                  const wxLU3DColor& endColour);
    // Makes the shape a mask (merged: adding to the open level) with the colour matrices of
    // content inside and outside it.
    virtual void ChangeAsMaskShape(bool merged, const wxLU3DMatrix& inside, const wxLU3DMatrix& outside);
    // Bytes of texture data of all primitives.
    virtual int GetAlmostTextureSize() const;

    // While set, every shape sets its shading mode and blending as if they always mattered
    // (for tests that the pictures are the same either way).
    static void SetStatesAlwaysSetForTest(bool always);

protected:
    wxLU3DShape* NewCopy() const override { return new wxLU3DShape(*this); }

    // A display list that shapes drawing alike draw with: deleted in the group that made it
    // when the last shape (or keeper) holding it lets it go.
    class CSharedList {
    public:
        CSharedList() = default;
        CSharedList(const CSharedList&) = delete;
        CSharedList& operator=(const CSharedList&) = delete;
        ~CSharedList();
        unsigned int Name() const { return m_name; }
        // The group current when it was made (null under an unregistered context).
        std::shared_ptr<wxLU3DGLShareGroup> Group() const { return m_group.lock(); }

    private:
        friend class wxLU3DShape;
        unsigned int m_name = 0;
        wxLU3DGLNameOwner m_names;
        std::weak_ptr<wxLU3DGLShareGroup> m_group;
    };
    // Compiles what ModifyForGL compiles for a shape without a gradient, as a list to share,
    // and draws with it; null (and nothing compiled) for a self-clipped gradient or when
    // OpenGL gives no list name.
    std::shared_ptr<CSharedList> CompileSharedList();
    // Draws with the list from now on instead of a list of its own, as if it had compiled
    // it: the list must hold what ModifyForGL would compile for this shape. The next
    // ModifyForGL… lets it go.
    void DrawWithSharedList(std::shared_ptr<CSharedList> list);

    // The drawing steps, in the order DrawForGL takes them.
    virtual void callDrawFuncsForGL(const wxLU3DMatrix& colourMatrix);
    virtual void drawPrimitiveForGL(bool useList, const wxLU3DMatrix& colourMatrix);
    // Buckets, in this order: opaque triangles, quads, other polygons, non-polygons, then the
    // same four transparent.
    virtual void sortPrimitive(const wxLU3DMatrix& colourMatrix, PrimitiveList (&lists)[8]);
    virtual void callDrawSortedPrimitiveForGL(const PrimitiveList& list, const wxLU3DMatrix& colourMatrix);
    virtual void callDrawFuncsGradationPrimitiveForGL(const wxLU3DMatrix& colourMatrix);
    virtual void drawGradationPrimitiveForGL(bool useList, const wxLU3DMatrix& colourMatrix);
    virtual void setMaskForGL(bool useList);
    virtual void drawMaskedPrimitiveForGL(bool useList, const wxLU3DMatrix& colourMatrix);
    virtual void clearMaskForGL(bool useList);

private:
    // The world the shape is drawn in, or null.
    wxLU3DWorld* ControledWorld() const;
    bool IsTransparent(wxLU3DPrimitive& primitive, const wxLU3DMatrix& colourMatrix) const;
    static bool HasTransparentTexture(const wxLU3DPrimitive& primitive);
    // The notes on the primitives (see the head of this file).
    bool NotesStand() const;
    void NotePrimitives();
    void NoteLinearGradient();
    void ForgetNotes();
    void DeleteLists();
    // A lone linear gradient whose band spans every vertex of the shape's polygons needs no
    // clipping: the polygons are drawn in the gradient's colours at their vertices, which the
    // smooth shading blends as the band would. Draws so and answers true, or answers false
    // when the shape is not such a gradient.
    bool drawLinearGradientDirectly(const wxLU3DMatrix& colourMatrix);
    std::unique_ptr<wxLU3DShape> DeepCopyWith(wxLU3DModel* model, bool anyShare) const;

    wxLU3DModel* m_model = nullptr;
    PrimitiveArray m_primitives;
    SHADEMODE m_shadeMode = SHADE_FLAT;
    float m_smoothRadian = DefaultSmoothRadian;
    SHAPE_STENCIL_KIND m_stencilKind = STENCIL_NORMAL;
    unsigned int m_list = 0;
    unsigned int m_gradationList = 0;
    wxLU3DGLNameOwner m_names;  // where the lists were made
    // When set, m_list is its name and not the shape's own.
    std::shared_ptr<CSharedList> m_sharedList;
    PrimitiveArray m_gradation;
    // A mask's colour matrices (null: both the identity), shared by copies. Scenes hold
    // hundreds of thousands of shapes and few masks or gradients: their parts are held apart.
    struct SMaskColours {
        wxLU3DMatrix inside, outside;
    };
    std::shared_ptr<const SMaskColours> m_maskColours;
    // The linear gradient that made the only gradation primitive (strip), if one did.
    struct SLinearGradient {
        wxLU3DVector start, end;
        wxLU3DColor startColour, endColour;
        const wxLU3DPrimitive* strip = nullptr;
    };
    std::unique_ptr<SLinearGradient> m_linear;
    struct SPrimitiveNote {
        const wxLU3DPrimitive* primitive = nullptr;
        std::uint64_t serial = 0;
        std::size_t vertices = 0;
        unsigned int mode = 0;  // GetFilledMode()
        int bucket = 3;         // sortPrimitive's, when opaque
        bool vertexAlphaBelowOne = false;
    };
    struct SGradientNote {
        bool spans = false;          // drawLinearGradientDirectly may draw the gradient
        bool finite = false;         // every component of every colour
        bool opaque = false;         // every colour's alpha is exactly 1
        std::vector<float> colours;  // RGBA at each vertex, primitives in order
    };
    struct SNotes {
        bool valid = false;
        // Every primitive has one flat colour (HasOneFlatColour).
        bool oneFlatColourEach = false;
        // No primitive has a texture, and every vertex colour is finite with alpha exactly 1:
        // blended or not, such primitives draw alike under exactly the identity colour matrix.
        bool exactlyOpaque = false;
        std::vector<SPrimitiveNote> primitives;
        SGradientNote gradient;
    } m_notes;
};

// Shapes drawn farthest first, by the first position of each.
using cmpShapeForSort = wxLU3DFartherFirst<wxLU3DShape, &wxLU3DShape::GetShapePosition>;
