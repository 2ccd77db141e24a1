#include "render3d/LU3DCanvas.h"

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DCamera.h"
#include "render3d/LU3DContinuousPrimitive.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DGLShareGroup.h"
#include "render3d/LU3DLight.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonShape.h"
#include "render3d/LU3DPolylinePrimitive.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DVertex.h"
#include "render3d/LU3DWorld.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Tiles of pictures added with AddBillboardModel.
constexpr unsigned int BillboardTileSize = 256;
constexpr unsigned int BillboardTileBorder = 8;

wxLU3DCacheShapeOperator& GlobalCache()
{
    static wxLU3DCacheShapeOperator cache;
    return cache;
}

// The model and every model below it.
void ForSubtree(wxLU3DModel* model, const std::function<void(wxLU3DModel*)>& visit)
{
    visit(model);
    for (const auto& child : model->GetChildModelArray())
        ForSubtree(child.get(), visit);
}

wxLU3DMatrix Translation(const wxLU3DVector& v)
{
    wxLU3DMatrix m;
    m.LoadTranslate(wxLU3DVector(v.X(), v.Y(), v.Z(), 1.0f));
    return m;
}

wxLU3DMatrix Scaling(const wxLU3DVector& v)
{
    wxLU3DMatrix m;
    m.LoadScale(wxLU3DVector(v.X(), v.Y(), v.Z(), 1.0f));
    return m;
}

wxLU3DMatrix Rotation(float angle, const wxLU3DVector& axis)
{
    wxLU3DMatrix m;
    m.LoadRotate(angle, axis);
    return m;
}

}  // namespace

wxLU3DCanvas::wxLU3DCanvas() = default;

wxLU3DCanvas::wxLU3DCanvas(wxLU3DLibOperator* op, const wxLU3DCanvas* share) : m_operator(op)
{
    if (share) {
        m_root = share->m_root;
        m_world = share->m_world;
    }
    InitializeCanvas();
}

wxLU3DCanvas::~wxLU3DCanvas()
{
    if (!m_operator)
        return;
    // The scene's names belong to this canvas's context: release them there, then the
    // operator, then give the thread back the context it had.
    lu3dgl::SCurrentBinding previous;
    m_operator->SetCurrent();
    m_imageShapes.clear();
    m_textShapes.clear();
    m_textureChanged.clear();
    m_geometryChanged.clear();
    m_matrixChanged.clear();
    m_lights.clear();
    m_camera.reset();
    m_root = nullptr;
    m_world.reset();
    previous.Forget(m_operator->GetNativeContext());
    m_operator.reset();
}

void wxLU3DCanvas::InitializeCanvas()
{
    if (!m_operator)
        return;
    m_operator->SetCurrent();
    if (m_root)
        return;
    m_world = std::make_shared<wxLU3DWorld>();
    auto root = std::make_shared<wxLU3DModel>(m_world.get(), nullptr);
    m_root = root.get();
    m_world->SetModel(root);
}

void wxLU3DCanvas::Initialize()
{
    InitializeCanvas();
}

// What the kept underlay needs to know between draws.
struct wxLU3DCanvas::SUnderlay {
    // The view and colours of a draw: the projection and model-view matrices, the viewport,
    // the background and ambient colours.
    using View = std::array<float, 16 + 16 + 4 + 4 + 4>;

    // The root's children in the order of the last draw, and those changed or removed since.
    std::vector<const wxLU3DModel*> lastDrawn;
    std::unordered_set<const wxLU3DModel*> touched;
    // How many of the first models the copy holds (0: none), and the view it was drawn in.
    std::size_t kept = 0;
    View keptView{};
    int reuses = 0;

    static View ViewNow(const wxLU3DColor& back, const wxLU3DColor& ambient)
    {
        View view{};
        glGetFloatv(GL_PROJECTION_MATRIX, view.data());
        glGetFloatv(GL_MODELVIEW_MATRIX, view.data() + 16);
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (int i = 0; i < 4; ++i)
            view[32 + i] = float(viewport[i]);
        std::copy(back.GetPointer(), back.GetPointer() + 4, view.data() + 36);
        std::copy(ambient.GetPointer(), ambient.GetPointer() + 4, view.data() + 40);
        return view;
    }
};

void wxLU3DCanvas::SetKeepsUnderlay(bool keep)
{
    if (!keep)
        m_underlay.reset();
    else if (!m_underlay)
        m_underlay = std::make_unique<SUnderlay>();
}

int wxLU3DCanvas::GetUnderlayReuses() const
{
    return m_underlay ? m_underlay->reuses : 0;
}

void wxLU3DCanvas::NoteUnderlayTouched(wxLU3DModel* model)
{
    if (!m_underlay)
        return;
    while (model && model->GetParentModel() && model->GetParentModel() != m_root)
        model = model->GetParentModel();
    m_underlay->touched.insert(model);
}

void wxLU3DCanvas::DrawOverUnderlay(bool onScreen)
{
    SUnderlay& underlay = *m_underlay;
    m_operator->SetGlobalAmbientLight(m_ambientColour);
    m_operator->SetCamera(m_camera);
    const SUnderlay::View view = SUnderlay::ViewNow(m_backColour, m_ambientColour);
    // Changes still waiting for the flush leave their models other than they last drew.
    for (const ModelSet* pending : {&m_textureChanged, &m_geometryChanged, &m_matrixChanged})
        for (wxLU3DModel* model : *pending)
            NoteUnderlayTouched(model);
    static const wxLU3DModel::ModelArray none;
    const wxLU3DModel::ModelArray& children = m_root ? m_root->GetChildModelArray() : none;
    // The first models that come as they came in the last draw, unchanged.
    std::size_t same = 0;
    while (same < children.size() && same < underlay.lastDrawn.size() &&
           children[same].get() == underlay.lastDrawn[same] && underlay.touched.count(children[same].get()) == 0)
        ++same;
    const bool plain = m_lights.empty() && m_root && m_root->GetShapeArray().empty();
    std::size_t from = 0;
    if (plain && underlay.kept > 0 && underlay.kept <= same && view == underlay.keptView &&
        m_operator->RestoreDrawing()) {
        from = underlay.kept;
        ++underlay.reuses;
    } else {
        underlay.kept = 0;
        m_operator->DrawBackGround(m_backColour);
        if (plain && same >= LeastUnderlayModels) {
            m_world->DrawPartForGL(onScreen, 0, same);
            from = same;
            if (m_world->IsStencilIdle() && m_operator->KeepDrawing()) {
                underlay.kept = same;
                underlay.keptView = view;
            }
        }
    }
    m_world->DrawPartForGL(onScreen, from, children.size());
    m_world->EndDrawForGL();
    DrawOverWorld();
    m_operator->DrawEnd();
    underlay.lastDrawn.clear();
    for (const auto& child : children)
        underlay.lastDrawn.push_back(child.get());
    underlay.touched.clear();
}

void wxLU3DCanvas::Draw(bool onScreen)
{
    if (!m_operator)
        return;
    m_operator->DrawInitialize();
    if (m_underlay && m_world) {
        DrawOverUnderlay(onScreen);
        return;
    }
    m_operator->DrawBackGround(m_backColour);
    m_operator->SetGlobalAmbientLight(m_ambientColour);
    m_operator->SetCamera(m_camera);
    for (std::size_t i = 0; i < m_lights.size(); ++i)
        m_operator->SetLight(m_lights[i], static_cast<unsigned int>(i));
    m_operator->DrawWorld(m_world, onScreen);
    DrawOverWorld();
    m_operator->DrawEnd();
}

void wxLU3DCanvas::ChangeViewSize(const wxSize& size)
{
    NoteSceneChange();
    if (m_operator)
        m_operator->ChangeViewSize(m_camera, size);
}

bool wxLU3DCanvas::HitTest(float x, float y, wxLU3DVector& point, wxLU3DPrimitive*& primitive, wxLU3DShape*& shape,
                           wxLU3DModel*& model)
{
    if (!m_camera || !m_world || !m_world->GetModel())
        return false;
    wxLU3DVector origin;
    wxLU3DVector direction;
    m_camera->GlanceToScreen(x, y, origin, direction);
    return m_world->GetModel()->HitTestWithChild(origin, direction, point, primitive, shape, model);
}

std::shared_ptr<wxLU3DModel> wxLU3DCanvas::NewModel()
{
    if (!m_root)
        return nullptr;
    return std::make_shared<wxLU3DModel>(m_world.get(), m_root);
}

wxLU3DModel* wxLU3DCanvas::Adopt(const std::shared_ptr<wxLU3DModel>& model)
{
    NoteSceneChange();
    m_root->GetChildModelArray().push_back(model);
    m_geometryChanged.insert(model.get());
    return model.get();
}

wxLU3DModel* wxLU3DCanvas::addShapeModel(wxLU3DShape* shape)
{
    std::shared_ptr<wxLU3DShape> owned(shape);
    std::shared_ptr<wxLU3DModel> model = NewModel();
    if (!model || !owned)
        return nullptr;
    owned->SetControledModel(model.get());
    owned->AddFlag(wxLU3DShape::NoLighting);
    owned->SetCullFlag(false);
    model->GetShapeArray().push_back(owned);
    return Adopt(model);
}

wxLU3DModel* wxLU3DCanvas::addPrimitiveModel(const PointArray& points, wxLU3DPrimitive* primitive)
{
    std::shared_ptr<wxLU3DPrimitive> owned(primitive);
    if (!owned)
        return nullptr;
    std::shared_ptr<wxLU3DModel> model = NewModel();
    if (!model)
        return nullptr;
    auto shape = std::make_shared<wxLU3DShape>(model.get());
    shape->AddFlag(wxLU3DShape::NoLighting);
    shape->SetCullFlag(false);
    owned->SetControledShape(shape.get());
    for (const auto& point : points)
        owned->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(point));
    shape->GetPrimitiveArray().push_back(owned);
    model->GetShapeArray().push_back(shape);
    return Adopt(model);
}

wxLU3DModel* wxLU3DCanvas::AddBillboardModel(const wxImage& image, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                                             bool centred)
{
    if (!image.IsOk())
        return nullptr;
    std::shared_ptr<wxLU3DModel> model = NewModel();
    if (!model)
        return nullptr;
    const bool sharing = (m_flag & ImageSharing) != 0;

    std::shared_ptr<wxLU3DShape> shape;
    if (sharing) {
        const auto range = m_imageShapes.equal_range(image);
        for (auto it = range.first; it != range.second && !shape; ++it)
            if (std::shared_ptr<wxLU3DShape> living = it->second.lock())
                shape = living->DeepCopyAnyShare(model.get());
    }
    if (!shape) {
        if (std::unique_ptr<wxLU3DShape> cached = GlobalCache().GetShapeFrom(image)) {
            cached->SetControledModel(model.get());
            shape = std::move(cached);
        } else {
            auto billboard = std::make_shared<wxLU3DBillBoardShape>(model.get());
            const float left = centred ? -image.GetWidth() / 2.0f : 0.0f;
            const float top = centred ? -image.GetHeight() / 2.0f : 0.0f;
            if (!billboard->CreateFrom(image, left, top, BillboardTileSize, BillboardTileSize, BillboardTileBorder, mag,
                                       min, wxLU3DTexture::ADDRESS_CLAMP, wxLU3DTexture::ADDRESS_CLAMP,
                                       wxLU3DTexture::INVOLUTION_PAD))
                return nullptr;
            shape = billboard;
        }
        m_textureChanged.insert(model.get());
    }
    if (sharing) {
        m_imageShapes.emplace(image, shape);
        GlobalCache().EntryShape(image, std::shared_ptr<wxLU3DShape>(shape->DeepCopy(nullptr)));
    }
    shape->AddFlag(wxLU3DShape::NoLighting);
    shape->SetCullFlag(false);
    model->GetShapeArray().push_back(shape);
    return Adopt(model);
}

wxLU3DModel* wxLU3DCanvas::AddBillboardModel(const wxImage& image, float width, float height, bool fitWidth,
                                             bool fitHeight, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                                             bool centred)
{
    if (!image.IsOk() || !m_root)
        return nullptr;
    auto shape = std::make_unique<wxLU3DBillBoardShape>();
    const float left = centred ? -image.GetWidth() / 2.0f : 0.0f;
    const float top = centred ? -image.GetHeight() / 2.0f : 0.0f;
    if (!shape->CreateFrom(image, width, height, left, top, fitWidth, fitHeight, mag, min,
                           wxLU3DTexture::ADDRESS_REPEAT, wxLU3DTexture::ADDRESS_REPEAT))
        return nullptr;
    wxLU3DModel* model = addShapeModel(shape.release());
    if (model)
        m_textureChanged.insert(model);
    return model;
}

namespace {

template <typename Shape, typename... Args>
std::unique_ptr<Shape> Built(Args&&... args)
{
    auto shape = std::make_unique<Shape>();
    if (!shape->CreateFrom(std::forward<Args>(args)...))
        return nullptr;
    return shape;
}

}  // namespace

wxLU3DModel* wxLU3DCanvas::AddRuggedPolygonModel(const PointArray& points)
{
    return m_root ? addShapeModel(Built<wxLU3DPolygonShape>(points, false).release()) : nullptr;
}

wxLU3DModel* wxLU3DCanvas::AddConvexPolygonModel(const PointArray& points)
{
    return m_root ? addShapeModel(Built<wxLU3DPolygonShape>(points, true).release()) : nullptr;
}

wxLU3DModel* wxLU3DCanvas::AddPolygonModel(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c)
{
    return m_root ? addShapeModel(Built<wxLU3DPolygonShape>(a, b, c).release()) : nullptr;
}

wxLU3DModel* wxLU3DCanvas::AddPolygonModel(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                           const wxLU3DVector& d)
{
    return m_root ? addShapeModel(Built<wxLU3DPolygonShape>(a, b, c, d).release()) : nullptr;
}

wxLU3DModel* wxLU3DCanvas::AddTriangleStripModel(const PointArray& points)
{
    return addPrimitiveModel(points, new wxLU3DTriangleStripPrimitive);
}

wxLU3DModel* wxLU3DCanvas::AddQuadStripModel(const PointArray& points)
{
    return addPrimitiveModel(points, new wxLU3DQuadStripPrimitive);
}

wxLU3DModel* wxLU3DCanvas::AddTriangleFanModel(const PointArray& points)
{
    return addPrimitiveModel(points, new wxLU3DTriangleFanPrimitive);
}

wxLU3DModel* wxLU3DCanvas::AddLineListModel(const PointArray& points)
{
    return addPrimitiveModel(points, new wxLU3DLineListPrimitive);
}

wxLU3DModel* wxLU3DCanvas::AddLineStripModel(const PointArray& points)
{
    return addPrimitiveModel(points, new wxLU3DLineStripPrimitive);
}

wxLU3DModel* wxLU3DCanvas::AddMultiStripModel(const PointArray& points)
{
    return m_root ? addShapeModel(Built<wxLU3DMultiPolygonShape>(points).release()) : nullptr;
}

wxLU3DModel* wxLU3DCanvas::AddEllipseModel(float x, float y, float width, float height, float z)
{
    const wxLU3DMatrix placement =
        Translation(wxLU3DVector(x + width / 2.0f, y + height / 2.0f, z)) * Scaling(wxLU3DVector(width, height, 1.0f));
    PointArray points;
    points.reserve(ELLIPSE_VERTEX_POINT_NUM);
    for (int i = 0; i < ELLIPSE_VERTEX_POINT_NUM; ++i) {
        const float angle = static_cast<float>(i * 0.03490658503988659);
        const wxLU3DVector unit(0.5f * std::cos(angle), 0.5f * std::sin(angle), 0.0f, 1.0f);
        points.push_back(std::make_shared<wxLU3DVector>(placement * unit));
    }
    return AddConvexPolygonModel(points);
}

namespace {

std::atomic<std::size_t> mostTextPictureBytes{0};

void NoteTextPictureBytes(std::size_t bytes)
{
    std::size_t most = mostTextPictureBytes.load();
    while (bytes > most && !mostTextPictureBytes.compare_exchange_weak(most, bytes)) {
    }
}

}  // namespace

std::size_t wxLU3DCanvas::GetMostTextPictureBytes()
{
    return mostTextPictureBytes.load();
}

void wxLU3DCanvas::ResetMostTextPictureBytes()
{
    mostTextPictureBytes.store(0);
}

wxLU3DModel* wxLU3DCanvas::AddTextBitmapModel(const wxFont& font, const wxLU3DColor& colour, const wxString& text)
{
    return AddTextBitmapModel(font, colour, text, wxLU3DColor(0.0f, 0.0f, 0.0f, 0.0f));
}

wxLU3DModel* wxLU3DCanvas::AddTextBitmapModel(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                                              const wxLU3DColor& background)
{
    if (!m_root)
        return nullptr;
    if ((m_flag & ImageSharing) == 0 || !font.IsOk())
        return addShapeModel(Built<wxLU3DTextBillBoardShape>(font, colour, text, background).release());
    std::array<std::uint32_t, 8> colours{};
    const float components[8] = {colour.X(),     colour.Y(),     colour.Z(),     colour.W(),
                                 background.X(), background.Y(), background.Z(), background.W()};
    std::memcpy(colours.data(), components, sizeof components);
    const TextKey key{font.GetNativeFontInfoDesc(), text, colours};
    // The text's tiles stand in a shape of their own, in no model, which lives as long as some
    // model shows them: every model showing the text holds a share of it (a shape, no tiles,
    // vertices or points of its own).
    std::weak_ptr<wxLU3DShape>& kept = m_textShapes[key];
    auto source = std::dynamic_pointer_cast<const wxLU3DTextBillBoardShape>(kept.lock());
    if (!source) {
        // Drawn at the size the texts to come share, and smaller for as long as the picture as
        // made passes what is left of the budget: a wide text costs more than the square a
        // letter is priced at, and texts past the count told get what is left. A text that fits
        // at no size is not shown.
        std::unique_ptr<wxLU3DTextBillBoardShape> made;
        std::size_t bytes = 0;
        for (int tallest = TallestTextPicture();; tallest = SmallerTextPicture(tallest)) {
            if (tallest == 0)
                return nullptr;
            made = std::make_unique<wxLU3DTextBillBoardShape>();
            made->SetTallestPicture(tallest);
            if (!made->CreateFrom(font, colour, text, background))
                return nullptr;
            bytes = made->GetPictureBytes();
            if (*m_textPictureBytes + bytes <= m_textPictureBudget)
                break;
        }
        // The tiles draw by their shape's flags: those every share gets on the canvas.
        made->AddFlag(wxLU3DShape::NoLighting);
        made->SetCullFlag(false);
        *m_textPictureBytes += bytes;
        NoteTextPictureBytes(*m_textPictureBytes);
        std::weak_ptr<std::size_t> counted = m_textPictureBytes;
        std::shared_ptr<wxLU3DTextBillBoardShape> owned(made.release(),
                                                        [counted, bytes](wxLU3DTextBillBoardShape* shape) {
                                                            if (const auto total = counted.lock())
                                                                *total -= bytes;
                                                            delete shape;
                                                        });
        kept = owned;
        source = owned;
    }
    return addShapeModel(wxLU3DTextBillBoardShape::ShareText(source).release());
}

std::size_t wxLU3DCanvas::TextPictureCost(int tallest)
{
    // A square picture with its border, and its texture: a power of two, and no smaller than
    // the 64 × 64 texels that the software renderer lays every texture out in.
    const int border = tallest >= wxLU3DTextBillBoardShape::LargestPicture ? 8 : std::clamp(tallest / 30, 1, 8);
    const std::size_t picture = std::size_t(tallest + 2 * border);
    const std::size_t texture = std::max<std::size_t>(64, wxLU3DTexture::correctSizeToInvolutionOfTwo(picture));
    return 4 * picture * picture + 4 * texture * texture;
}

int wxLU3DCanvas::TallestTextPicture() const
{
    const std::size_t used = *m_textPictureBytes, count = std::max<std::size_t>(m_textsToCome, 1);
    for (const int tallest : {wxLU3DTextBillBoardShape::LargestPicture, 120, 60, 30}) {
        const std::size_t cost = TextPictureCost(tallest);
        if (count * cost <= m_textPictureBudget && used + cost <= m_textPictureBudget)
            return tallest;
    }
    return 14;
}

int wxLU3DCanvas::SmallerTextPicture(int tallest)
{
    for (const int smaller : {wxLU3DTextBillBoardShape::LargestPicture, 120, 60, 30, 14, 7, 3})
        if (smaller < tallest)
            return smaller;
    return 0;
}

wxLU3DModel* wxLU3DCanvas::AddTextPolygonModel(const wxFont& font, const wxLU3DColor& colour, const wxString& text)
{
    return m_root ? addShapeModel(Built<wxLU3DTextPolygonShape>(font, colour, text).release()) : nullptr;
}

wxLU3DModel* wxLU3DCanvas::AddPolylineModel(const PointArray& points, const wxLU3DColor& colour, bool closed,
                                            bool joined, bool smooth, float width, unsigned int factor,
                                            std::uint16_t pattern)
{
    if (!m_root)
        return nullptr;
    auto shape = std::make_unique<wxLU3DShape>();
    auto line = std::make_shared<wxLU3DPolylinePrimitive>(shape.get());
    for (const auto& point : points)
        line->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(point));
    line->SetFlatShadingColorWithoutLighting(colour);
    if (closed)
        line->AddFlag(wxLU3DPolylinePrimitive::ClosedLoop);
    if (!joined)
        line->AddFlag(wxLU3DPolylinePrimitive::Segments);
    if (smooth)
        line->AddFlag(wxLU3DPolylinePrimitive::Smoothed);
    line->SetWidth(width);
    line->SetFactor(factor);
    line->SetPattern(pattern);
    shape->GetPrimitiveArray().push_back(line);
    return addShapeModel(shape.release());
}

void wxLU3DCanvas::MaskOn(wxLU3DModel* model, const wxLU3DMatrix& inside, const wxLU3DMatrix& outside, bool merged)
{
    NoteSceneChange();
    if (!model)
        return;
    for (const auto& shape : model->GetShapeArray())
        shape->ChangeAsMaskShape(merged, inside, outside);
    m_geometryChanged.insert(model);
    for (const auto& child : model->GetChildModelArray())
        MaskOn(child.get(), inside, outside, merged);
}

wxLU3DModel* wxLU3DCanvas::AddMaskClearModel(wxLU3DModel* mask)
{
    if (!mask || !m_root)
        return nullptr;
    std::shared_ptr<wxLU3DModel> copy(mask->Copy().release());
    recreateCopiedShapeWithStencilKind(copy.get());
    copy->DisableHitTest();
    m_root->GetChildModelArray().push_back(copy);
    SetModelPosition(copy.get(), wxLU3DVector(0.0f, 0.0f, 0.0f, 1.0f));
    m_geometryChanged.insert(copy.get());
    return copy.get();
}

void wxLU3DCanvas::recreateCopiedShapeWithStencilKind(wxLU3DModel* model)
{
    if (!model)
        return;
    for (auto& slot : model->GetShapeArray()) {
        std::shared_ptr<wxLU3DShape> copy(slot->Copy().release());
        if (slot->GetStencilKind() == wxLU3DShape::STENCIL_MASK)
            copy->SetStencilKind(wxLU3DShape::STENCIL_MASK_CLEAR);
        else if (slot->GetStencilKind() == wxLU3DShape::STENCIL_MERGED_MASK)
            copy->SetStencilKind(wxLU3DShape::STENCIL_MERGED_MASK_CLEAR);
        copy->SetControledModel(model);
        slot = copy;
    }
    for (const auto& child : model->GetChildModelArray())
        recreateCopiedShapeWithStencilKind(child.get());
}

void wxLU3DCanvas::SetFrameForPolygonModel(wxLU3DModel* model, const wxLU3DColor& colour, float width,
                                           unsigned int factor, std::uint16_t pattern)
{
    if (!model)
        return;
    for (const auto& shape : model->GetShapeArray()) {
        auto* polygon = dynamic_cast<wxLU3DPolygonShape*>(shape.get());
        if (!polygon)
            continue;
        polygon->AddFlag(wxLU3DShape::FrameOutline);
        polygon->SetFrameColor(colour);
        polygon->SetFrameWidth(width);
        polygon->SetFrameFactor(factor);
        polygon->SetFramePattern(pattern);
    }
    m_geometryChanged.insert(model);
}

void wxLU3DCanvas::ModifyWorld()
{
    NoteSceneChange();
    // Without its context (a window not shown yet) the changes wait: compiled elsewhere they
    // would be names of another context.
    if (!m_operator || !m_operator->SetCurrent())
        return;
    if (m_underlay)
        for (const ModelSet* changed : {&m_textureChanged, &m_geometryChanged, &m_matrixChanged})
            for (wxLU3DModel* model : *changed)
                NoteUnderlayTouched(model);
    for (wxLU3DModel* model : m_textureChanged)
        m_operator->ModifyTexture(model);
    m_textureChanged.clear();
    const bool sort = !m_geometryChanged.empty() || !m_matrixChanged.empty();
    for (wxLU3DModel* model : m_geometryChanged) {
        if (m_compileLists)
            m_operator->ModifyModel(model);
        else
            model->ModifyForGLWithoutList();
        model->ForgetDepthKeysWithChild();
    }
    m_geometryChanged.clear();
    for (wxLU3DModel* model : m_matrixChanged) {
        model->ModifyWorldMatrixWithChild();
        model->ForgetDepthKeysWithChild();
    }
    m_matrixChanged.clear();
    if (sort && m_root) {
        const wxLU3DViewDepth view(m_camera.get());
        if (!m_notedView || !(*m_notedView == view)) {
            m_root->ForgetDepthKeysWithChild();
            m_notedView = std::make_unique<wxLU3DViewDepth>(view);
        }
        m_root->SortDepthWithChildByNotedKeys(m_camera.get());
    }
}

void wxLU3DCanvas::RemoveModel(wxLU3DModel* model)
{
    NoteSceneChange();
    if (!model || !m_root || !m_operator)
        return;
    if (m_removalBatches > 0) {
        m_notedForRemoval.insert(model);
        return;
    }
    m_operator->SetCurrent();
    auto& children = m_root->GetChildModelArray();
    const auto it = std::find_if(children.begin(), children.end(),
                                 [model](const std::shared_ptr<wxLU3DModel>& child) { return child.get() == model; });
    if (it != children.end()) {
        NoteUnderlayTouched(model);
        // The recursive editors record child models too: none of them may stay behind.
        ForSubtree(model, [this](wxLU3DModel* node) {
            m_textureChanged.erase(node);
            m_geometryChanged.erase(node);
            m_matrixChanged.erase(node);
        });
        children.erase(it);
    }
    // The maps are walked whole once the removals since the last walk reach half their
    // entries: a stage of many distinct pictures taken down a model at a time would otherwise
    // walk them once a model.
    if (2 * ++m_removalsSincePruning >= m_imageShapes.size() + m_textShapes.size())
        gabageCorrectMmapOverlapBillBoard();
}

void wxLU3DCanvas::RemoveNotedModels()
{
    NoteSceneChange();
    std::unordered_set<wxLU3DModel*> noted;
    noted.swap(m_notedForRemoval);
    if (noted.empty() || !m_root || !m_operator)
        return;
    m_operator->SetCurrent();
    auto& children = m_root->GetChildModelArray();
    // The removed models are destroyed after the pass, once the change sets forget them.
    std::vector<std::shared_ptr<wxLU3DModel>> removed;
    std::size_t kept = 0;
    for (auto& child : children) {
        if (noted.count(child.get()) != 0) {
            NoteUnderlayTouched(child.get());
            ForSubtree(child.get(), [this](wxLU3DModel* node) {
                m_textureChanged.erase(node);
                m_geometryChanged.erase(node);
                m_matrixChanged.erase(node);
            });
            removed.push_back(std::move(child));
        } else {
            if (&children[kept] != &child)
                children[kept] = std::move(child);
            ++kept;
        }
    }
    children.resize(kept);
    removed.clear();
    gabageCorrectMmapOverlapBillBoard();
}

wxLU3DCanvas::RemovalBatch::RemovalBatch(wxLU3DCanvas* canvas) : m_canvas(canvas)
{
    if (m_canvas)
        ++m_canvas->m_removalBatches;
}

wxLU3DCanvas::RemovalBatch::~RemovalBatch()
{
    if (m_canvas && --m_canvas->m_removalBatches == 0)
        m_canvas->RemoveNotedModels();
}

void wxLU3DCanvas::SetModelPosition(wxLU3DModel* model, const wxLU3DVector& position)
{
    SetModelMatrix(model, Translation(position));
}

void wxLU3DCanvas::SetModelScale(wxLU3DModel* model, const wxLU3DVector& scale)
{
    SetModelMatrix(model, Scaling(scale));
}

void wxLU3DCanvas::SetModelRotate(wxLU3DModel* model, float angle, const wxLU3DVector& axis)
{
    SetModelMatrix(model, Rotation(angle, axis));
}

void wxLU3DCanvas::SetModelRotate(wxLU3DModel* model, float angle)
{
    SetModelRotate(model, angle, wxLU3DVector(0.0f, 0.0f, 1.0f, 0.0f));
}

void wxLU3DCanvas::SetModelShape(wxLU3DModel* model, const wxLU3DVector& position, const wxLU3DVector& scale,
                                 float angle, const wxLU3DVector& axis)
{
    SetModelMatrix(model, Scaling(scale) * Rotation(angle, axis) * Translation(position));
}

void wxLU3DCanvas::SetModelMatrix(wxLU3DModel* model, const wxLU3DMatrix& matrix)
{
    NoteSceneChange();
    if (!model)
        return;
    model->SetLocalMatrix(matrix);
    m_matrixChanged.insert(model);
}

void wxLU3DCanvas::SetModelColor(wxLU3DModel* model, const wxLU3DColor& colour)
{
    NoteSceneChange();
    if (!model)
        return;
    for (const auto& shape : model->GetShapeArray())
        shape->SetFlatShadingColorWithoutLighting(colour);
    m_geometryChanged.insert(model);
    for (const auto& child : model->GetChildModelArray())
        SetModelColor(child.get(), colour);
}

wxLU3DColor* wxLU3DCanvas::GetModelColor(wxLU3DModel* model) const
{
    if (!model)
        return nullptr;
    for (const auto& shape : model->GetShapeArray())
        if (wxLU3DColor* colour = shape->GetFlatShadingColorWithoutLighting())
            return colour;
    for (const auto& child : model->GetChildModelArray())
        if (wxLU3DColor* colour = GetModelColor(child.get()))
            return colour;
    return nullptr;
}

void wxLU3DCanvas::SetModelGradationColor(wxLU3DModel* model, GRADATION_KIND kind, const wxLU3DVector& p0,
                                          const wxLU3DColor& c0, const wxLU3DVector& p1, const wxLU3DColor& c1)
{
    NoteSceneChange();
    if (!model)
        return;
    const wxLU3DShape::SHAPE_GRADATION_KIND shapeKind =
        kind == 1 ? wxLU3DShape::GRADATION_RADIAL : wxLU3DShape::GRADATION_LINEAR;
    for (const auto& shape : model->GetShapeArray())
        shape->SetGradationColorWithoutLighting(shapeKind, p0, c0, p1, c1);
    m_geometryChanged.insert(model);
    for (const auto& child : model->GetChildModelArray())
        SetModelGradationColor(child.get(), kind, p0, c0, p1, c1);
}

wxLU3DModel* wxLU3DCanvas::GetHitModel(int x, int y)
{
    if (!m_camera)
        return nullptr;
    const float w = static_cast<float>(m_camera->GetScreenWidth());
    const float h = static_cast<float>(m_camera->GetScreenHeight());
    wxLU3DVector point;
    wxLU3DPrimitive* primitive = nullptr;
    wxLU3DShape* shape = nullptr;
    wxLU3DModel* model = nullptr;
    if (!HitTest(x - 0.5f * w, y - 0.5f * h, point, primitive, shape, model))
        return nullptr;
    return model;
}

bool wxLU3DCanvas::IsHitRect(const wxRect& rect, const wxLU3DModel* model, bool wholeOnly)
{
    if (!model || !model->IsAvailableHitTest() || !m_camera)
        return false;
    if (rect.width <= 1 && rect.height <= 1)
        return GetHitModel(rect.x, rect.y) == model;

    auto* target = const_cast<wxLU3DModel*>(model);
    const float sx = m_camera->GetScreenXScaleRate();
    const float sy = m_camera->GetScreenYScaleRate();
    const float w = static_cast<float>(m_camera->GetScreenWidth());
    const float h = static_cast<float>(m_camera->GetScreenHeight());
    const float x0 = (rect.x - w / 2.0f) / sx;
    const float x1 = (rect.x + rect.width - 1 - w / 2.0f) / sx;
    const float y0 = (rect.y - h / 2.0f) / sy;
    const float y1 = (rect.y + rect.height - 1 - h / 2.0f) / sy;
    const wxLU3DMatrix& view = m_camera->GetViewMatrix();
    const wxLU3DVector c[4] = {view * wxLU3DVector(x0, y0, 0.0f, 1.0f), view * wxLU3DVector(x1, y0, 0.0f, 1.0f),
                               view * wxLU3DVector(x1, y1, 0.0f, 1.0f), view * wxLU3DVector(x0, y1, 0.0f, 1.0f)};

    // Each side's plane, its normal pointing into the rectangle.
    bool inside = true;
    for (int i = 0; i < 4 && inside; ++i) {
        const wxLU3DVector& p = c[i];
        const wxLU3DVector& towards = c[(i + 3) % 4];
        inside = target->IsPlaneInsideWithChild(p, towards - p, true);
    }
    if (inside)
        return true;
    if (wholeOnly)
        return false;

    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    if (GetHitModel(rect.x, rect.y) == model && GetHitModel(right, rect.y) == model &&
        GetHitModel(right, bottom) == model && GetHitModel(rect.x, bottom) == model)
        return true;

    const float nearZ = m_camera->GetNearPlane();
    const float farZ = m_camera->GetFarPlane();
    wxLU3DVector n[4];
    wxLU3DVector f[4];
    for (int i = 0; i < 4; ++i) {
        n[i] = wxLU3DVector(c[i].X(), c[i].Y(), nearZ, 1.0f);
        f[i] = wxLU3DVector(c[i].X(), c[i].Y(), farZ, 1.0f);
    }
    if (rect.width <= 1)
        return target->HitTestWithQuadWithChild(n[1], n[2], f[2], f[1]);
    if (rect.height <= 1)
        return target->HitTestWithQuadWithChild(n[0], n[1], f[1], f[0]);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (target->HitTestWithQuadWithChild(n[i], n[j], f[j], f[i]))
            return true;
    }
    return false;
}

void wxLU3DCanvas::ResetWorld()
{
    NoteSceneChange();
    if (m_underlay)
        m_underlay = std::make_unique<SUnderlay>();
    m_textureChanged.clear();
    m_geometryChanged.clear();
    m_matrixChanged.clear();
    gabageCorrectMmapOverlapBillBoard();
    Initialize();
}

void wxLU3DCanvas::HitTestOn(wxLU3DModel* model)
{
    if (model)
        model->EnableHitTest();
}

void wxLU3DCanvas::HitTestOff(wxLU3DModel* model)
{
    if (model)
        model->DisableHitTest();
}

void wxLU3DCanvas::gabageCorrectMmapOverlapBillBoard()
{
    m_removalsSincePruning = 0;
    for (auto it = m_imageShapes.begin(); it != m_imageShapes.end();)
        it = it->second.expired() ? m_imageShapes.erase(it) : std::next(it);
    for (auto it = m_textShapes.begin(); it != m_textShapes.end();)
        it = it->second.expired() ? m_textShapes.erase(it) : std::next(it);
}

void wxLU3DCanvas::ClearGlobalCache()
{
    GlobalCache().ClearAll();
}

wxLU3DCacheShapeOperator& wxLU3DCanvas::GetGlobalCache()
{
    return GlobalCache();
}
