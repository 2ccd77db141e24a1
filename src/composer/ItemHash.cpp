// Item keys and hashes: the byte stream of every primitive kind, so that primitives met again
// in later frames reuse the SWF definition made for the first of them. The stream is the key;
// its SHA-256 text is the hash.
//
// Numbers are fed little-endian whatever the processor: integers and floats as 4 bytes,
// doubles as 8, texts as one 4-byte code point per character with no length or terminator.

#include "composer/CachedCast.h"
#include "composer/ItemHash.h"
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
    // The code is fed first in each stream that has one, so the values must stay distinct: two
    // kinds with equal contents would otherwise share a key, and with it a definition.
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

// The count may be at most 8, the size of the buffer in AddLE.
void FeedBytesLE(CItemHashStream& hash, uint64_t value, int count)
{
    hash.AddLE(value, count);
}

// Writes the float's 4 bytes at out, least significant first; answers the next place.
char* PutFloat(char* out, float value)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(out, &value, 4);  // already in that order
#else
    // Shifting the bits gives the same bytes on a big-endian processor as the plain copy gives
    // above: 1.0f is 0x3F800000 and comes out as 00 00 80 3F.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>(bits >> (8 * i)));
#endif
    // Handing back the next place lets a caller fill a stretch it has already extended, value
    // after value, without growing the stream again.
    return out + 4;
}

void FeedInt(CItemHashStream& hash, int32_t value)
{
    FeedBytesLE(hash, static_cast<uint32_t>(value), 4);
}

void FeedFloat(CItemHashStream& hash, float value)
{
    // The place from Extend is written at once, since the next growth of the stream may move its
    // bytes. The bits are taken as they are, so 0.0 and -0.0 give different keys.
    PutFloat(hash.Extend(4), value);
}

void FeedDouble(CItemHashStream& hash, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    FeedBytesLE(hash, bits, 8);
}

void FeedByte(CItemHashStream& hash, bool value)
{
    const uint8_t byte = value ? 1 : 0;
    hash.Add(&byte, 1);
}

void FeedText(CItemHashStream& hash, const wxString& text)
{
    for (const wxUniChar c : text)
        FeedBytesLE(hash, static_cast<uint32_t>(c.GetValue()), 4);
}

// A library object's identity: its address, whole (objects alive at once never share one).
void FeedIdentity(CItemHashStream& hash, const void* object)
{
    // Widened to 8 bytes so that the field is equally long with 32-bit pointers. The address tells
    // objects apart only while they live; a later object may get the same one.
    FeedBytesLE(hash, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)), 8);
}

}  // namespace

// ---- base ----

std::shared_ptr<const std::string> CPrimitive::GetItemKey()
{
    // The key is built on the first call and kept. Nothing here notices a later change to the
    // primitive, so whatever alters hashed state must also empty m_itemHash, or the old key is
    // answered.
    if (!m_itemHash.key) {
        CItemHashStream stream;
        CreateItemHash(stream);
        m_itemHash.key = std::make_shared<const std::string>(stream.Take());
    }
    return m_itemHash.key;
}

std::shared_ptr<const wxString> CPrimitive::GetItemHash()
{
    // The text is derived from the kept key, never from a second walk over the primitive, so the
    // two cannot disagree when made together. Callers that need just the key are spared the
    // SHA-256.
    if (!m_itemHash.text) {
        const auto key = GetItemKey();
        luSHA256 hash;
        hash.Update(key->data(), key->size());
        hash.Final();
        m_itemHash.text = std::make_shared<const wxString>(hash.GetDigest());
    }
    return m_itemHash.text;
}

// Feeds nothing, so a kind that does not override this has an empty key, equal to that of any
// other such kind.
void CPrimitive::CreateItemHash(CItemHashStream&) {}

void CNullPrimitive::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashNull);
}

void CEndOfMask::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashEndOfMask);
}

// ---- shapes: script units and fills ----

void CBasicShape::CreateItemHash(CItemHashStream& hash)
{
    const auto item = GetLuItem();
    const LuScriptUnitVector* units = item ? item->GetScriptUnitVector() : nullptr;
    // An item without script units adds no bytes at all, not even a zero count, so its shape
    // matches one that has no item.
    if (!units || units->empty())
        return;
    // The count includes null units, which the loop then skips.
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

void CBasicShape::CreateColorHash(CItemHashStream& hash)
{
    const CFillStyle* fill = GetFillStyle().get();
    // A missing fill, or one of another class, adds nothing; not even a fill code is fed.
    if (const auto* solid = CachedCast<const CFillStyleSolid>(fill)) {
        FeedInt(hash, kHashFillSolid);
        FeedInt(hash, solid->GetColour().GetInt32());
    } else if (const auto* linear = CachedCast<const CFillStyleGradL>(fill)) {
        FeedInt(hash, kHashFillLinear);
        CreateGradientHash(hash, *linear, true);
    } else if (const auto* circular = CachedCast<const CFillStyleGradC>(fill)) {
        FeedInt(hash, kHashFillRadial);
        CreateGradientHash(hash, *circular, false);
    }
}

void CBasicShape::CreateGradientHash(CItemHashStream& hash, const CFillStyleGrad& fill, bool linear)
{
    const auto* withAngle = dynamic_cast<const CFillStyleGradL*>(&fill);
    // The angle goes in as degrees: a quarter turn of 1.5708 radians is fed as about 90. A radial
    // fill feeds 0.0 in its place, so both gradient kinds have the same layout.
    FeedDouble(hash, linear && withAngle ? withAngle->GetAngle() * 57.29577951308232 : 0.0);
    std::vector<NSwfKit::SGradientRecord> records;
    GetFillGrad(fill, records);
    for (const auto& r : records) {
        FeedInt(hash, r.ratio);
        // Blue goes before green here. The order does not matter for telling colours apart, but it
        // must be the same for every record. One record takes five integers, 20 bytes.
        FeedInt(hash, r.color.red);
        FeedInt(hash, r.color.blue);
        FeedInt(hash, r.color.green);
        FeedInt(hash, r.color.alpha);
    }
}

// ---- point lists and the oval ----

void CManyPointsShape::CreateItemHash(CItemHashStream& hash)
{
    // Scripts come first, then the points and the fill. The shape's matrix is not fed, so the same
    // shape placed elsewhere gets the same key and can share one definition.
    CBasicShape::CreateItemHash(hash);
    // The count, the points, and room for the fill and what a kind adds after it.
    hash.Reserve(4 + 8 * m_points.size() + 64);
    FeedFloat(hash, static_cast<float>(m_points.size()));
    // The room for all points is made in one step, 8 bytes each, so four points take 32. Nothing
    // may be added to the stream inside the loop: growth could move the bytes and leave out
    // pointing at the old ones.
    char* out = hash.Extend(8 * m_points.size());
    for (const auto& p : m_points) {
        // A null point is written as (0, 0), which keeps the later points in their places and
        // leaves no extended byte unwritten. Narrowing to float lets coordinates that differ by
        // less than float precision match.
        out = PutFloat(out, p ? static_cast<float>(p->p2.x) : 0.0f);
        out = PutFloat(out, p ? static_cast<float>(p->p2.y) : 0.0f);
    }
    CreateColorHash(hash);
}

void CConvexPolygon::CreateItemHash(CItemHashStream& hash)
{
    // The kind goes ahead of the shared body, so the same points and fill as a polygon (3) and as
    // a strip (4) already differ in the first integer.
    FeedInt(hash, kHashConvexPolygon);
    CManyPointsShape::CreateItemHash(hash);
}

void CQStrip::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashQStrip);
    CManyPointsShape::CreateItemHash(hash);
}

void CTriangleFan::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashTriangleFan);
    CManyPointsShape::CreateItemHash(hash);
}

void CLineList::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashLineList);
    CManyPointsShape::CreateItemHash(hash);
}

void CLineStrip::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashLineStrip);
    CManyPointsShape::CreateItemHash(hash);
    // Thickness follows the shared body: lines through the same points with different widths must
    // not share a definition.
    FeedDouble(hash, GetLineThickness());
}

void CBezierStrip::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashBezierStrip);
    CManyPointsShape::CreateItemHash(hash);
    FeedDouble(hash, GetLineThickness());
}

void COval::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashOval);
    CBasicShape::CreateItemHash(hash);
    // An oval is described by its two radii instead of a point list.
    FeedFloat(hash, static_cast<float>(m_radii.x));
    FeedFloat(hash, static_cast<float>(m_radii.y));
    CreateColorHash(hash);
}

// ---- letters ----

void CLetter::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashLetter);
    CBasicShape::CreateItemHash(hash);
    // Character, size, style and face together pick the glyph; with the fill they let a repeated
    // letter reuse one definition wherever it stands.
    FeedInt(hash, static_cast<int32_t>(GetChar()));
    FeedInt(hash, m_pixelSize);
    FeedByte(hash, m_bold);
    FeedByte(hash, m_italic);
    FeedText(hash, m_faceName);
    CreateColorHash(hash);
}

void CDynamicText::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashDynamicText);
    // The variable name is part of the key, so two fields that look alike but are bound to
    // different variables stay apart.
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
    // Null means there is no digest to give; the picture kinds below then leave it out of their
    // streams.
    if (!image.IsOk())
        return nullptr;
    if (publisher)
        if (auto cached = publisher->GetChachedHashString(image))
            return cached;
    const int width = image.GetWidth(), height = image.GetHeight();
    // Multiplied in 64 bits because the product can exceed an int: 70000 by 70000 is
    // 4,900,000,000.
    if (int64_t(width) * height == 0)
        return nullptr;
    luSHA256 digest;
    CItemHashStream size;
    // The size goes in before the pixels, since the same 16 pixels can form a 2 by 8 or a 4 by 4
    // picture.
    FeedInt(size, width);
    FeedInt(size, height);
    digest.Update(size.Bytes().data(), size.Bytes().size());
    const unsigned char* rgb = image.GetData();
    // A picture without an alpha channel is digested as if each alpha were 255, so it matches the
    // same picture with a fully opaque channel.
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const size_t count = size_t(width) * size_t(height);
    // Pixels are gathered as RGBA and handed over a row at a time, 2560 bytes for a width of 640.
    // The pixel count is a multiple of the width, so no part row is left when the loop ends.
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

void CImage::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashImage);
    // The key rests on the pixels and not on the image object, so separate copies of one picture
    // share a definition.
    if (const auto digest = GetImageDigest(m_image, publisher))
        FeedText(hash, *digest);
    CBasicShape::CreateItemHash(hash);
}

void CTileImage::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashTileImage);
    if (const auto digest = GetImageDigest(m_image, publisher))
        FeedText(hash, *digest);
    CBasicShape::CreateItemHash(hash);
    // The tiled size counts too: the same tile spread over a different area needs its own key.
    FeedFloat(hash, static_cast<float>(m_size.first));
    FeedFloat(hash, static_cast<float>(m_size.second));
}

void CMovieClip::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashMovieClip);
    // Clips are told apart by object and not by content: two primitives match when they hold the
    // same clip, while an equal copy gets a key of its own.
    FeedIdentity(hash, m_clip.get());
    CBasicShape::CreateItemHash(hash);
}

void CDrawingPad::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashDrawingPad);
    FeedIdentity(hash, m_pad.get());
    CBasicShape::CreateItemHash(hash);
}

void CVideo::CreateItemHash(CItemHashStream& hash)
{
    FeedInt(hash, kHashVideo);
    // Without a video or a data hash, just the kind and the scripts are left in the key.
    if (m_video)
        if (const auto data = m_video->GetDataHash())
            FeedText(hash, *data);
    CBasicShape::CreateItemHash(hash);
}

}  // namespace NImageBuilder
