#pragma once
// The canvas: how the program builds, edits, draws and hit-tests a scene of the 3D engine.
//
// A canvas owns a drawing operator (LU3DGLOperator.h), a camera, and a world with its root
// model; every model it makes is a child of that root. Callers keep the returned model
// pointers and edit through the canvas, which only records what changed (textures to load,
// display lists to compile, world matrices to recompute) until ModifyWorld applies it all at
// once and, when geometry or matrices changed, sorts the scene into painting order. The
// canvas never draws by itself: its window forms draw when the window paints, its off-screen
// form when a picture is asked for.
//
// Pictures: with image sharing on, the same picture (the same wxImage data) added twice gives
// models that share one set of textures, and the process-wide cache (ClearGlobalCache at the
// application's exit) keeps the tiled shapes for later canvases.
//
// A canvas without an operator (default constructor) is inert: every operation that needs
// OpenGL does nothing and the factories answer null. Factories answer null on failure; every
// editing operation ignores a null model.
//
// GL names: the canvas releases its scene with its own context current and before its
// operator, and then brings back the context that was bound before, so destroying a canvas
// never touches another canvas's names, whatever context is current at that moment.

#include "render3d/LU3DCacheShapeOperator.h"
#include "render3d/LU3DColor.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"
#include "render3d/LU3DVector.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

class wxLU3DCamera;
class wxLU3DLibOperator;
class wxLU3DLight;
class wxLU3DModel;
class wxLU3DPrimitive;
class wxLU3DWorld;

class wxLU3DCanvas {
public:
    using PointArray = std::vector<std::shared_ptr<wxLU3DVector>>;
    using LightArray = std::vector<std::shared_ptr<wxLU3DLight>>;
    using ModelSet = std::set<wxLU3DModel*>;
    using TEXTURE_FILTER_KIND = wxLU3DTexture::TEXTURE_FILTER_KIND;
    using GRADATION_KIND = wxLU3DShape::SHAPE_GRADATION_KIND;

    // Flag bit: pictures share their textures (set by every constructor).
    static constexpr std::uint32_t ImageSharing = 0x1;
    // Points of an ellipse.
    static constexpr int ELLIPSE_VERTEX_POINT_NUM = 180;

    // No operator: nothing is ever initialised.
    wxLU3DCanvas();
    // Takes the operator. With share, both canvases show share's world and root model (each
    // keeps its own change sets, camera, colours and picture map); else a new world and root.
    wxLU3DCanvas(wxLU3DLibOperator* op, const wxLU3DCanvas* share);
    virtual ~wxLU3DCanvas();
    wxLU3DCanvas(const wxLU3DCanvas&) = delete;
    wxLU3DCanvas& operator=(const wxLU3DCanvas&) = delete;

    virtual wxLU3DModel* GetRootModel() const { return m_root; }
    virtual LightArray& GetLightArray() { return m_lights; }
    virtual std::shared_ptr<wxLU3DCamera> GetCamera() const { return m_camera; }
    virtual std::shared_ptr<wxLU3DWorld> GetWorld() const { return m_world; }
    virtual wxLU3DColor GetBackColor() const { return m_backColour; }
    virtual wxLU3DColor GetAmbientColor() const { return m_ambientColour; }
    virtual void SetRootModel(wxLU3DModel* root)
    {
        m_root = root;
        NoteSceneChange();
    }
    virtual void SetCamera(std::shared_ptr<wxLU3DCamera> camera)
    {
        m_camera = std::move(camera);
        NoteSceneChange();
    }
    virtual void SetWorld(std::shared_ptr<wxLU3DWorld> world)
    {
        m_world = std::move(world);
        NoteSceneChange();
    }
    virtual void SetBackColor(const wxLU3DColor& colour)
    {
        m_backColour = colour;
        NoteSceneChange();
    }
    virtual void SetAmbientColor(const wxLU3DColor& colour)
    {
        m_ambientColour = colour;
        NoteSceneChange();
    }

    // Counts the calls that may change what a drawing of the scene shows (models added,
    // removed or edited, ModifyWorld, the colours, the camera, the view size): a window that
    // drew at one count may show that drawing again while the count stays.
    std::uint64_t GetSceneChanges() const { return m_sceneChanges; }
    void NoteSceneChange() { ++m_sceneChanges; }

    // Makes the context current and, without a root model, a new world and root.
    virtual void Initialize();
    // Clears to the background colour and draws the world with the camera; onScreen reaches
    // every shape's drawing.
    virtual void Draw(bool onScreen);
    virtual void ChangeViewSize(const wxSize& size);
    // The nearest hit of the ray through the screen point (pixels from the view's centre).
    // False without a camera or world.
    virtual bool HitTest(float x, float y, wxLU3DVector& point, wxLU3DPrimitive*& primitive, wxLU3DShape*& shape,
                         wxLU3DModel*& model);

    // A picture as tiles of at most 256 × 256 texels (borders of 8), its top-left corner at the
    // origin or its centre there (centred); shared and cached as the class comment says.
    virtual wxLU3DModel* AddBillboardModel(const wxImage& image, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                                           bool centred);
    // A picture on one quad of width × height, fitted or repeated per direction; not shared.
    virtual wxLU3DModel* AddBillboardModel(const wxImage& image, float width, float height, bool fitWidth,
                                           bool fitHeight, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                                           bool centred);
    virtual wxLU3DModel* AddRuggedPolygonModel(const PointArray& points);
    virtual wxLU3DModel* AddConvexPolygonModel(const PointArray& points);
    virtual wxLU3DModel* AddPolygonModel(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c);
    virtual wxLU3DModel* AddPolygonModel(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                         const wxLU3DVector& d);
    virtual wxLU3DModel* AddTriangleStripModel(const PointArray& points);
    virtual wxLU3DModel* AddQuadStripModel(const PointArray& points);
    virtual wxLU3DModel* AddTriangleFanModel(const PointArray& points);
    virtual wxLU3DModel* AddLineListModel(const PointArray& points);
    virtual wxLU3DModel* AddLineStripModel(const PointArray& points);
    virtual wxLU3DModel* AddMultiStripModel(const PointArray& points);
    // ELLIPSE_VERTEX_POINT_NUM points counter-clockwise from angle 0, in the box
    // (x, y, width, height) at depth z.
    virtual wxLU3DModel* AddEllipseModel(float x, float y, float width, float height, float z);
    // The text as a picture over a transparent background, or over background. With image
    // sharing on, texts of one font, colour, background and string share one shape's
    // pictures and textures while it lives: a thousand copies of one letter are one texture.
    // Null for a text whose picture fits what is left of the budget at no size.
    virtual wxLU3DModel* AddTextBitmapModel(const wxFont& font, const wxLU3DColor& colour, const wxString& text);
    virtual wxLU3DModel* AddTextBitmapModel(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                                            const wxLU3DColor& background);
    virtual wxLU3DModel* AddTextPolygonModel(const wxFont& font, const wxLU3DColor& colour, const wxString& text);
    virtual wxLU3DModel* AddPolylineModel(const PointArray& points, const wxLU3DColor& colour, bool closed, bool joined,
                                          bool smooth, float width, unsigned int factor, std::uint16_t pattern);

    // Turns the model's tree into a stencil mask (merged: adding to the open level), with
    // the colour matrices of what is drawn inside and outside it.
    virtual void MaskOn(wxLU3DModel* model, const wxLU3DMatrix& inside, const wxLU3DMatrix& outside, bool merged);
    // The model that closes a mask: a copy of it whose shapes clear the mask, at the identity
    // (the caller gives it the mask's matrix). It shares the mask's child models, whose shapes
    // become clearing copies too.
    virtual wxLU3DModel* AddMaskClearModel(wxLU3DModel* mask);
    // A frame line on the model's own polygon shapes (not its children's).
    virtual void SetFrameForPolygonModel(wxLU3DModel* model, const wxLU3DColor& colour, float width,
                                         unsigned int factor, std::uint16_t pattern);

    // Loads textures, compiles display lists, recomputes world matrices; sorts when lists or
    // matrices changed. While the operator cannot make its context current the changes stay
    // pending. The sort keeps each model's depth key until the model, its matrix or the view
    // changes (wxLU3DModel::SortDepthWithChildByNotedKeys): models changed other than
    // through the canvas must be flushed through it, as their display lists must.
    virtual void ModifyWorld();
    // Whether changes wait for a flush.
    bool HasPendingChanges() const
    {
        return !m_textureChanged.empty() || !m_geometryChanged.empty() || !m_matrixChanged.empty();
    }
    // Removes a child of the root (a deeper model is left alone), forgetting it and its
    // whole subtree in the change sets; then prunes the picture map. Inside a removal batch
    // the model is only noted, and goes when the batch closes.
    virtual void RemoveModel(wxLU3DModel* model);

    // A scope in which removals are collected: closing the outermost batch removes every
    // noted child of the root in one pass over the root's children (their order kept) and
    // prunes the picture map once, where one removal at a time would search and shift the
    // children for each. The scene is the same either way. The canvas must outlive it.
    class RemovalBatch {
    public:
        explicit RemovalBatch(wxLU3DCanvas* canvas);
        ~RemovalBatch();
        RemovalBatch(const RemovalBatch&) = delete;
        RemovalBatch& operator=(const RemovalBatch&) = delete;

    private:
        wxLU3DCanvas* m_canvas;
    };

    // Whether ModifyWorld compiles the display lists of changed models (on by default). A
    // canvas that always draws immediately turns it off: its flushes then only upload what
    // the shapes need besides their lists (wxLU3DShape::ModifyForGLWithoutList).
    bool CompilesLists() const { return m_compileLists; }
    void SetCompilesLists(bool compile) { m_compileLists = compile; }
    virtual void SetModelPosition(wxLU3DModel* model, const wxLU3DVector& position);
    virtual void SetModelScale(wxLU3DModel* model, const wxLU3DVector& scale);
    virtual void SetModelRotate(wxLU3DModel* model, float angle, const wxLU3DVector& axis);
    virtual void SetModelRotate(wxLU3DModel* model, float angle);
    // S(scale) · R(angle, axis) · T(position): translated first, then rotated, then scaled.
    virtual void SetModelShape(wxLU3DModel* model, const wxLU3DVector& position, const wxLU3DVector& scale, float angle,
                               const wxLU3DVector& axis);
    virtual void SetModelMatrix(wxLU3DModel* model, const wxLU3DMatrix& matrix);
    // The whole tree in one flat colour.
    virtual void SetModelColor(wxLU3DModel* model, const wxLU3DColor& colour);
    // The first flat colour of the model's shapes, else of its children; null for none.
    virtual wxLU3DColor* GetModelColor(wxLU3DModel* model) const;
    // The whole tree filled with a gradient (kind 1 radial, else linear).
    virtual void SetModelGradationColor(wxLU3DModel* model, GRADATION_KIND kind, const wxLU3DVector& p0,
                                        const wxLU3DColor& c0, const wxLU3DVector& p1, const wxLU3DColor& c1);
    // The model under window pixel (x, y), from the top-left corner, or null.
    virtual wxLU3DModel* GetHitModel(int x, int y);
    // Whether the rubber band rect (window pixels) catches the model: wholly inside it, or
    // (unless wholeOnly) crossing it. A rectangle of 1 × 1 or less is a point test.
    virtual bool IsHitRect(const wxRect& rect, const wxLU3DModel* model, bool wholeOnly);
    // Forgets pending changes, prunes the picture map and initialises again; the models stay.
    virtual void ResetWorld();
    virtual void HitTestOn(wxLU3DModel* model);
    virtual void HitTestOff(wxLU3DModel* model);

    // Whether Draw keeps what the first models of the painting order drew (a copy of the
    // framebuffer, where the operator can make one): a later draw in which those models come
    // first again, unchanged and under the same view and colours, starts from the copy and
    // draws only the models after them, to the same bits. The copy is taken at the end of the
    // longest run of models that came first, unchanged, in the draw before, once it holds
    // LeastUnderlayModels, no mask is open there, and the canvas has no lights and the root
    // no shapes of its own. Off by default: for a canvas that draws a run of frames over a
    // lasting part of the scene (the video export, over a background that pages share).
    void SetKeepsUnderlay(bool keep);
    static constexpr std::size_t LeastUnderlayModels = 16;
    // How many draws started from the kept copy.
    int GetUnderlayReuses() const;

    // Empties the process-wide picture cache; the application calls it once at exit.
    static void ClearGlobalCache();
    static wxLU3DCacheShapeOperator& GetGlobalCache();

    std::uint32_t GetFlag() const { return m_flag; }
    void SetFlag(std::uint32_t flag) { m_flag = flag; }
    wxLU3DLibOperator* GetOperator() const { return m_operator.get(); }
    // The pending changes, for tests.
    const ModelSet& GetTextureChangedSet() const { return m_textureChanged; }
    const ModelSet& GetGeometryChangedSet() const { return m_geometryChanged; }
    const ModelSet& GetMatrixChangedSet() const { return m_matrixChanged; }
    std::size_t GetImageShapeMapSize() const { return m_imageShapes.size(); }
    // How many texts are rendered and kept for sharing, living or gone.
    std::size_t GetTextShapeMapSize() const { return m_textShapes.size(); }
    // The bytes the living pictures of texts hold (images and textures, see
    // wxLU3DTextBillBoardShape::GetPictureBytes), and the most they may hold.
    std::size_t GetTextPictureBytes() const { return *m_textPictureBytes; }
    static constexpr std::size_t TextPictureBudget = std::size_t(128) << 20;
    // The most bytes of text pictures one canvas has held since the last reset, over every
    // canvas of the process (the stage, page icons and pictures, video frames): for tests.
    static std::size_t GetMostTextPictureBytes();
    static void ResetMostTextPictureBytes();
    // A budget of this canvas's own, for a canvas whose letters are shown small (a page icon):
    // at most TextPictureBudget.
    void SetTextPictureBudget(std::size_t bytes) { m_textPictureBudget = std::min(bytes, TextPictureBudget); }
    std::size_t GetTextPictureBudget() const { return m_textPictureBudget; }
    // How many different texts the placement about to be made draws (0: not known, taken as
    // one). Their pictures are then all drawn at one size, the largest at which that many fit
    // the budget, so that a page of thousands of different letters shows them alike.
    void SetTextsToCome(std::size_t count) { m_textsToCome = count; }
    // What a picture of a letter at most this high costs at the most, texture included.
    static std::size_t TextPictureCost(int tallest);
    // The tallest picture the next text is drawn into: the largest of 192, 120, 60 and 30
    // pixels at which the texts to come fit the canvas's budget and the next one fits what is left of
    // it; 14 when none does. A text whose picture, as made, passes what is left is made again
    // at the next smaller size (SmallerTextPicture), and one that fits at none is not shown: the
    // canvas's text pictures never hold more than its budget.
    int TallestTextPicture() const;
    // The next size below tallest of 192, 120, 60, 30, 14, 7 and 3 pixels; 0 below the last.
    static int SmallerTextPicture(int tallest);

protected:
    // Drawn over the world just before the drawing is shown (the window canvas's focus frame);
    // nothing here.
    virtual void DrawOverWorld() {}
    // A model with one primitive on the points; null for a null primitive.
    virtual wxLU3DModel* addPrimitiveModel(const PointArray& points, wxLU3DPrimitive* primitive);
    // Wraps the shape (taken over) in a new child of the root, unlit and unculled.
    virtual wxLU3DModel* addShapeModel(wxLU3DShape* shape);
    // The model's shapes (and its children's) replaced by copies that clear their mask.
    virtual void recreateCopiedShapeWithStencilKind(wxLU3DModel* model);
    // Erases the picture map's entries whose shapes are gone.
    virtual void gabageCorrectMmapOverlapBillBoard();

    // A new child of the root in the canvas's world (not yet in the root's list); null
    // without a root.
    std::shared_ptr<wxLU3DModel> NewModel();
    // Appends the model to the root's children and records it for compiling.
    wxLU3DModel* Adopt(const std::shared_ptr<wxLU3DModel>& model);
    bool HasOperator() const { return m_operator != nullptr; }
    // Records the model for compiling at the next flush.
    void MarkGeometryChanged(wxLU3DModel* model) { m_geometryChanged.insert(model); }
    // Records the model for loading its textures at the next flush.
    void MarkTextureChanged(wxLU3DModel* model) { m_textureChanged.insert(model); }
    void InitializeCanvas();

private:
    struct SUnderlay;

    // Removes the noted models in one pass (RemovalBatch).
    void RemoveNotedModels();
    // Draw with SetKeepsUnderlay on, after the operator's DrawInitialize.
    void DrawOverUnderlay(bool onScreen);
    // The model's ancestor among the root's children notes that it changed (with the
    // underlay kept).
    void NoteUnderlayTouched(wxLU3DModel* model);

    std::uint32_t m_flag = ImageSharing;
    std::unique_ptr<wxLU3DLibOperator> m_operator;
    std::uint64_t m_sceneChanges = 0;
    wxLU3DModel* m_root = nullptr;
    LightArray m_lights;
    std::shared_ptr<wxLU3DCamera> m_camera;
    std::shared_ptr<wxLU3DWorld> m_world;
    wxLU3DColor m_backColour;
    wxLU3DColor m_ambientColour;
    std::multimap<wxImage, std::weak_ptr<wxLU3DShape>, wxLUImageComp> m_imageShapes;
    // Font description, text, then the bits of the text and background colours' components.
    using TextKey = std::tuple<wxString, wxString, std::array<std::uint32_t, 8>>;
    std::map<TextKey, std::weak_ptr<wxLU3DShape>> m_textShapes;
    // Counted down as each source of m_textShapes goes, which may be after the canvas.
    std::shared_ptr<std::size_t> m_textPictureBytes = std::make_shared<std::size_t>(0);
    std::size_t m_textsToCome = 0;
    std::size_t m_textPictureBudget = TextPictureBudget;
    ModelSet m_textureChanged;
    ModelSet m_geometryChanged;
    ModelSet m_matrixChanged;
    bool m_compileLists = true;
    int m_removalBatches = 0;
    std::size_t m_removalsSincePruning = 0;  // single removals since the picture maps were pruned
    std::unordered_set<wxLU3DModel*> m_notedForRemoval;
    // The view the models' noted depth keys were worked out for.
    std::unique_ptr<wxLU3DViewDepth> m_notedView;
    std::unique_ptr<SUnderlay> m_underlay;  // only while SetKeepsUnderlay is on
};
