// Item hashes: the byte stream of every primitive kind, fed to SHA-256, so that primitives
// met again in later frames reuse the SWF definition made for the first of them.
//
// Numbers are fed little-endian whatever the processor: integers and floats as 4 bytes,
// doubles as 8, texts as one 4-byte code point per character with no length or terminator.

#include "composer/MediaPrimitives.h"
#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"

#include "swfwriters/PublishServices.h"

#include "model/items/LuItem.h"
#include "model/items/LuVideoItem.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "toolbox/SHA256.h"

#include <cstdint>
#include <cstring>

using namespace NPropId;

namespace NImageBuilder {

namespace {

// The kind codes that open each stream.
enum EHashKind : int32_t {
    kHashNull = 1,
    kHashEndOfMask = 2,
    kHashConvexPolygon = 3,
    kHashQStrip = 4,
    kHashTriangleFan = 5,
    kHashOval = 6,
    kHashLetter = 7,
    kHashDynamicText = 8,
    kHashImage = 9,
    kHashTileImage = 10,
    kHashMovieClip = 11,
    kHashDrawingPad = 12,
    kHashVideo = 13,
    kHashLineList = 14,
    kHashLineStrip = 15,
    kHashBezierStrip = 16,
};

// The fill codes: the SWF fill-style types of a solid, linear and radial fill.
constexpr int32_t kHashFillSolid = 0;
constexpr int32_t kHashFillLinear = 16;
constexpr int32_t kHashFillRadial = 18;

void FeedBytesLE(luSHA256& hash, uint64_t value, int count)
{
    uint8_t bytes[8];
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    hash.Update(bytes, static_cast<size_t>(count));
}

void FeedInt(luSHA256& hash, int32_t value)
{
    FeedBytesLE(hash, static_cast<uint32_t>(value), 4);
}

void FeedFloat(luSHA256& hash, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    FeedBytesLE(hash, bits, 4);
}

void FeedDouble(luSHA256& hash, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    FeedBytesLE(hash, bits, 8);
}

void FeedByte(luSHA256& hash, bool value)
{
    const uint8_t byte = value ? 1 : 0;
    hash.Update(&byte, 1);
}

void FeedText(luSHA256& hash, const wxString& text)
{
    for (const wxUniChar c : text)
        FeedBytesLE(hash, static_cast<uint32_t>(c.GetValue()), 4);
}

// A library object's identity: its address, whole (objects alive at once never share one).
void FeedIdentity(luSHA256& hash, const void* object)
{
    FeedBytesLE(hash, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)), 8);
}

}  // namespace

// ---- base ----

std::shared_ptr<const wxString> CPrimitive::GetItemHash()
{
    if (!m_itemHash.text) {
        luSHA256 hash;
        CreateItemHash(hash);
        hash.Final();
        m_itemHash.text = std::make_shared<const wxString>(hash.GetDigest());
    }
    return m_itemHash.text;
}

void CPrimitive::CreateItemHash(luSHA256&) {}

void CNullPrimitive::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashNull);
}

void CEndOfMask::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashEndOfMask);
}

// ---- shapes: script units and fills ----

void CBasicShape::CreateItemHash(luSHA256& hash)
{
    const auto item = std::dynamic_pointer_cast<CLuItem>(GetItem());
    const LuScriptUnitVector* units = item ? item->GetScriptUnitVector() : nullptr;
    if (!units || units->empty())
        return;
    FeedInt(hash, static_cast<int32_t>(units->size()));
    for (const auto& unit : *units) {
        if (!unit)
            continue;
        FeedInt(hash, unit->Get(ip_ScriptTrigger));
        FeedInt(hash, unit->Get(ip_ScriptTriggerParamI));
        FeedText(hash, unit->Get(ip_ScriptTriggerParamS));
        FeedText(hash, unit->Get(ip_ScriptConditionS));
        FeedInt(hash, unit->Get(ip_ScriptType));
        FeedInt(hash, unit->Get(ip_ScriptParamI));
        FeedText(hash, unit->Get(ip_ScriptParamS));
        FeedText(hash, unit->Get(ip_ScriptObject));
    }
}

void CBasicShape::CreateColorHash(luSHA256& hash)
{
    const CFillStyle* fill = GetFillStyle().get();
    if (const auto* solid = dynamic_cast<const CFillStyleSolid*>(fill)) {
        FeedInt(hash, kHashFillSolid);
        FeedInt(hash, solid->GetColour().GetInt32());
    } else if (const auto* linear = dynamic_cast<const CFillStyleGradL*>(fill)) {
        FeedInt(hash, kHashFillLinear);
        CreateGradientHash(hash, *linear, true);
    } else if (const auto* circular = dynamic_cast<const CFillStyleGradC*>(fill)) {
        FeedInt(hash, kHashFillRadial);
        CreateGradientHash(hash, *circular, false);
    }
}

void CBasicShape::CreateGradientHash(luSHA256& hash, const CFillStyleGrad& fill, bool linear)
{
    const auto* withAngle = dynamic_cast<const CFillStyleGradL*>(&fill);
    FeedDouble(hash, linear && withAngle ? withAngle->GetAngle() * 57.29577951308232 : 0.0);
    std::vector<NSwfKit::SGradientRecord> records;
    GetFillGrad(fill, records);
    for (const auto& r : records) {
        FeedInt(hash, r.ratio);
        FeedInt(hash, r.color.red);
        FeedInt(hash, r.color.blue);
        FeedInt(hash, r.color.green);
        FeedInt(hash, r.color.alpha);
    }
}

// ---- point lists and the oval ----

void CManyPointsShape::CreateItemHash(luSHA256& hash)
{
    CBasicShape::CreateItemHash(hash);
    FeedFloat(hash, static_cast<float>(m_points.size()));
    for (const auto& p : m_points) {
        FeedFloat(hash, p ? static_cast<float>(p->p2.x) : 0.0f);
        FeedFloat(hash, p ? static_cast<float>(p->p2.y) : 0.0f);
    }
    CreateColorHash(hash);
}

void CConvexPolygon::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashConvexPolygon);
    CManyPointsShape::CreateItemHash(hash);
}

void CQStrip::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashQStrip);
    CManyPointsShape::CreateItemHash(hash);
}

void CTriangleFan::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashTriangleFan);
    CManyPointsShape::CreateItemHash(hash);
}

void CLineList::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashLineList);
    CManyPointsShape::CreateItemHash(hash);
}

void CLineStrip::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashLineStrip);
    CManyPointsShape::CreateItemHash(hash);
    FeedDouble(hash, GetLineThickness());
}

void CBezierStrip::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashBezierStrip);
    CManyPointsShape::CreateItemHash(hash);
    FeedDouble(hash, GetLineThickness());
}

void COval::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashOval);
    CBasicShape::CreateItemHash(hash);
    FeedFloat(hash, static_cast<float>(m_radii.x));
    FeedFloat(hash, static_cast<float>(m_radii.y));
    CreateColorHash(hash);
}

// ---- letters ----

void CLetter::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashLetter);
    CBasicShape::CreateItemHash(hash);
    FeedInt(hash, static_cast<int32_t>(GetChar()));
    FeedInt(hash, m_pixelSize);
    FeedByte(hash, m_bold);
    FeedByte(hash, m_italic);
    FeedText(hash, m_faceName);
    CreateColorHash(hash);
}

void CDynamicText::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashDynamicText);
    FeedText(hash, m_variableName);
    CBasicShape::CreateItemHash(hash);
    FeedByte(hash, IsBold());
    FeedByte(hash, IsItalic());
    FeedText(hash, GetFaceName());
    CreateColorHash(hash);
    FeedInt(hash, GetPixelSize());
    FeedFloat(hash, static_cast<float>(m_size.first));
    FeedFloat(hash, static_cast<float>(m_size.second));
    FeedFloat(hash, static_cast<float>(m_baseSize.first));
    FeedFloat(hash, static_cast<float>(m_baseSize.second));
}

// ---- pictures, symbols and video ----

std::shared_ptr<const wxString> GetImageDigest(const wxImage& image, ISwfPublishServices* publisher)
{
    if (!image.IsOk())
        return nullptr;
    if (publisher)
        if (auto cached = publisher->GetChachedHashString(image))
            return cached;
    const int width = image.GetWidth(), height = image.GetHeight();
    if (int64_t(width) * height == 0)
        return nullptr;
    luSHA256 digest;
    FeedInt(digest, width);
    FeedInt(digest, height);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> row;
    row.reserve(size_t(width) * 4);
    for (size_t i = 0; i < count; ++i) {
        row.insert(row.end(), {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], alpha ? alpha[i] : uint8_t(255)});
        if (row.size() == size_t(width) * 4) {
            digest.Update(row.data(), row.size());
            row.clear();
        }
    }
    digest.Final();
    auto text = std::make_shared<const wxString>(digest.GetDigest());
    if (publisher)
        publisher->SetChachedHashString(image, text);
    return text;
}

void CImage::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashImage);
    if (const auto digest = GetImageDigest(m_image, publisher))
        FeedText(hash, *digest);
    CBasicShape::CreateItemHash(hash);
}

void CTileImage::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashTileImage);
    if (const auto digest = GetImageDigest(m_image, publisher))
        FeedText(hash, *digest);
    CBasicShape::CreateItemHash(hash);
    FeedFloat(hash, static_cast<float>(m_size.first));
    FeedFloat(hash, static_cast<float>(m_size.second));
}

void CMovieClip::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashMovieClip);
    FeedIdentity(hash, m_clip.get());
    CBasicShape::CreateItemHash(hash);
}

void CDrawingPad::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashDrawingPad);
    FeedIdentity(hash, m_pad.get());
    CBasicShape::CreateItemHash(hash);
}

void CVideo::CreateItemHash(luSHA256& hash)
{
    FeedInt(hash, kHashVideo);
    if (const auto item = std::dynamic_pointer_cast<CLuVideoItem>(GetItem()))
        if (const auto data = item->GetDataHash())
            FeedText(hash, *data);
    CBasicShape::CreateItemHash(hash);
}

}  // namespace NImageBuilder
