// Buttons: hit rectangle, face and DefineButton2.

#include "swfwriters/SwfButton.h"

#include "swfwriters/SwfMovie.h"

using namespace NSwfKit;

// Wraps a face shape into a DefineButton2. WriteDefine first puts the definitions of a hit
// rectangle and of the face into the records, because the button record refers to both by
// character id. Depth and colour transform are passed on to the face, which is shared and may be
// null. The two derived buttons differ just in the face and the bounds they choose.
luSwfButton::luSwfButton(std::shared_ptr<luSwfShape> face, int x1, int y1, int x2, int y2)
    : luSwfShape(x1, y1, x2, y2), m_face(std::move(face))
{
    m_fillType = kFillNone;
}

luSwfButton& luSwfButton::SetDepth(uint16_t depth)
{
    luSwfShape::SetDepth(depth);
    if (m_face)
        m_face->SetDepth(depth);
    return *this;
}

bool luSwfButton::HasColorTransform() const
{
    return m_face && m_face->HasColorTransform();
}

void luSwfButton::CreateColorTransform(SColorTransform& transform) const
{
    if (m_face)
        m_face->CreateColorTransform(transform);
}

std::shared_ptr<luSwfShape> luSwfButton::CreateBoundShape(const luSwfShape& face)
{
    const SRect& b = face.GetBounds();
    auto rectangle = std::make_shared<luSwfRectangle>(b.xMin, b.yMin, b.xMax, b.yMax);
    rectangle->SetDepth(face.GetDepth());
    rectangle->SetPlacedByParent(face.IsPlacedByParent());
    rectangle->SetMatrix(face.GetMatrix());
    return rectangle;
}

void luSwfButton::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    // Without a face no id is taken and the definition stays unwritten; after a success the id is
    // kept.
    if (m_definitionWritten || !m_face)
        return;
    m_hitShape = CreateBoundShape(*m_face);
    // Flagged before AddToObjectList, since the button record and not the frame shows both shapes.
    m_hitShape->SetPlacedByParent(true);
    m_hitShape->AddToObjectList(records, movie, frame);
    m_face->SetPlacedByParent(true);
    m_face->AddToObjectList(records, movie, frame);

    SButtonRecord shown;
    shown.states = kButtonStateUp | kButtonStateOver | kButtonStateDown;
    shown.characterId = m_face->GetCharacterId();
    shown.layer = 1;
    SButtonRecord hit;
    hit.states = kButtonStateHitTest;
    // A negative id means the rectangle has no character; the face then is its own hit area. Ids 5
    // and 6 give 5, ids -1 and 6 give 6.
    hit.characterId = m_hitShape->GetCharacterId() >= 0 ? m_hitShape->GetCharacterId() : m_face->GetCharacterId();
    hit.layer = 2;

    const int id = movie.GetTopMovie().GetNewID();
    records.push_back(
        std::make_shared<CDefineButton2>(id, false, std::vector<SButtonRecord>{shown, hit}, m_buttonEvents));
    m_characterId = id;
    m_definitionWritten = true;
}

void luSwfButton::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);
}

luSwfActionButton::luSwfActionButton(std::shared_ptr<luSwfShape> face) : luSwfButton(std::move(face), 0, 0, 0, 0)
{
    CalculateAndSetBounds();
}

void luSwfActionButton::CalculateAndSetBounds()
{
    if (!m_face)
        return;
    // A face from (20, 40) to (120, 90) gives (0, 0, 100, 50).
    const SRect& b = m_face->GetBounds();
    SetBounds(0, 0, b.xMax - b.xMin, b.yMax - b.yMin);
}

luSwfNoShapeButton::luSwfNoShapeButton() : luSwfButton(std::make_shared<luSwfRectangle>(-1, -1, 0, 0), -1, -1, 1, 1) {}
