#include "swfkit/DefineShape.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace NSwfKit {

namespace {

// Edge deltas are stored in at most 2 + 15 = 17 bits; a style index width in 4 bits.
constexpr int kMaxEdgeBits = 17;
constexpr int64_t kMaxEdgeDelta = (int64_t(1) << (kMaxEdgeBits - 1)) - 1;
constexpr int kMaxStyleBits = 15;

bool FitsEdge(int64_t v)
{
    return v >= -kMaxEdgeDelta && v <= kMaxEdgeDelta;
}

// The bits of v's magnitude: v for a value >= 0, its one's complement for a negative one.
inline uint32_t Magnitude(int32_t v)
{
    return static_cast<uint32_t>(v ^ (v >> 31));
}

// The width of the edge fields that hold values whose magnitudes are or-ed in magnitudes:
// the widest signed width, and never less than 2, since the stored count is the width less 2.
inline int EdgeBits(uint32_t magnitudes)
{
    return 33 - __builtin_clz(magnitudes | 1);
}

// Each edge record is joined into one or two WriteBits calls of the run; the widths come from
// the values, so every field fits.
__attribute__((always_inline)) inline void WriteStraight(CBitRun& out, int32_t dx, int32_t dy)
{
    using W = CBitWriter;
    // Edge record (1), straight (1), the width less 2 (4 bits), then the kind and the deltas.
    if (dx != 0 && dy != 0) {
        const int n = EdgeBits(Magnitude(dx) | Magnitude(dy));
        const uint64_t head = (uint64_t(0x3) << 5) | (uint64_t(n - 2) << 1) | 1;  // general line
        out.WriteBits(7 + 2 * n, (((head << n) | W::Field(dx, n)) << n) | W::Field(dy, n));
    } else if (dx == 0 && dy != 0) {
        const int n = EdgeBits(Magnitude(dy));
        const uint64_t head = (uint64_t(0x3) << 6) | (uint64_t(n - 2) << 2) | 1;  // vertical
        out.WriteBits(8 + n, (head << n) | W::Field(dy, n));
    } else {
        const int n = EdgeBits(Magnitude(dx));
        const uint64_t head = (uint64_t(0x3) << 6) | (uint64_t(n - 2) << 2);  // horizontal
        out.WriteBits(8 + n, (head << n) | W::Field(dx, n));
    }
}

// A long straight edge becomes k pieces whose end points lie on the edge (rounded toward
// zero), so the pieces add up to the edge exactly.
void WriteStraightSplit(CBitRun& out, int64_t dx, int64_t dy)
{
    const int64_t longest = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t k = (longest + kMaxEdgeDelta - 1) / kMaxEdgeDelta;
    if (k <= 1) {
        WriteStraight(out, static_cast<int32_t>(dx), static_cast<int32_t>(dy));
        return;
    }
    int64_t px = 0;
    int64_t py = 0;
    for (int64_t i = 1; i <= k; ++i) {
        const int64_t x = dx * i / k;
        const int64_t y = dy * i / k;
        WriteStraight(out, static_cast<int32_t>(x - px), static_cast<int32_t>(y - py));
        px = x;
        py = y;
    }
}

// A straight edge, split when it is longer than the edge fields allow. Widths below the
// largest (17 bits) always fit, so only the widest edges need the exact test.
inline void WriteEdge(CBitRun& out, int32_t dx, int32_t dy)
{
    if (EdgeBits(Magnitude(dx) | Magnitude(dy)) < kMaxEdgeBits || (FitsEdge(dx) && FitsEdge(dy)))
        WriteStraight(out, dx, dy);
    else
        WriteStraightSplit(out, dx, dy);
}

__attribute__((always_inline)) inline void WriteCurved(CBitRun& out, int32_t cdx, int32_t cdy, int32_t adx, int32_t ady)
{
    using W = CBitWriter;
    const int n = EdgeBits(Magnitude(cdx) | Magnitude(cdy) | Magnitude(adx) | Magnitude(ady));
    // Edge record (1), curved (0), the width less 2 (4 bits), control deltas; anchor deltas.
    const uint64_t head = (uint64_t(0x2) << 4) | uint64_t(n - 2);
    out.WriteBits(6 + 2 * n, (((head << n) | W::Field(cdx, n)) << n) | W::Field(cdy, n));
    out.WriteBits(2 * n, (W::Field(adx, n) << n) | W::Field(ady, n));
}

int64_t FloorHalf(int64_t v)
{
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// A long curve is halved (de Casteljau) until its deltas fit. The end points of the halves
// are whole twips taken from the absolute points, so the curve still ends exactly at its
// anchor; the midpoints move by at most half a twip.
void WriteCurvedSplit(CBitRun& out, int64_t cdx, int64_t cdy, int64_t adx, int64_t ady)
{
    if (FitsEdge(cdx) && FitsEdge(cdy) && FitsEdge(adx) && FitsEdge(ady)) {
        WriteCurved(out, static_cast<int32_t>(cdx), static_cast<int32_t>(cdy), static_cast<int32_t>(adx),
                    static_cast<int32_t>(ady));
        return;
    }
    // Absolute points relative to the pen: start (0, 0), control c, anchor a.
    const int64_t cx = cdx, cy = cdy;
    const int64_t ax = cdx + adx, ay = cdy + ady;
    const int64_t qx = FloorHalf(cx), qy = FloorHalf(cy);                      // start..control
    const int64_t rx = cx + FloorHalf(ax - cx), ry = cy + FloorHalf(ay - cy);  // control..anchor
    const int64_t mx = qx + FloorHalf(rx - qx), my = qy + FloorHalf(ry - qy);  // on the curve
    WriteCurvedSplit(out, qx, qy, mx - qx, my - qy);
    WriteCurvedSplit(out, rx - mx, ry - my, ax - rx, ay - ry);
}

// A curved edge, halved when it is longer than the edge fields allow.
inline void WriteCurve(CBitRun& out, int32_t cdx, int32_t cdy, int32_t adx, int32_t ady)
{
    if (EdgeBits(Magnitude(cdx) | Magnitude(cdy) | Magnitude(adx) | Magnitude(ady)) < kMaxEdgeBits)
        WriteCurved(out, cdx, cdy, adx, ady);
    else
        WriteCurvedSplit(out, cdx, cdy, adx, ady);
}

void CheckStyleIndex(const std::optional<int>& index, int count, int bits, const char* what)
{
    if (!index)
        return;
    if (*index < 0 || *index > count)
        throw CSwfError(std::string(what) + " index " + std::to_string(*index) + " points past the style array of " +
                        std::to_string(count));
    if (CBitWriter::UnsignedBits(static_cast<uint32_t>(*index)) > bits)
        throw CSwfError(std::string(what) + " index " + std::to_string(*index) + " does not fit " +
                        std::to_string(bits) + " bits");
}

int StyleBits(size_t count)
{
    const int bits = CBitWriter::UnsignedBits(static_cast<uint32_t>(std::min<size_t>(count, 0xFFFFFFFFu)));
    if (bits > kMaxStyleBits)
        throw CSwfError("too many styles in one array: " + std::to_string(count));
    return bits;
}

void WriteStyleChange(CBitWriter& out, const SStyleChange& change, int& fillCount, int& fillBits, int& lineCount,
                      int& lineBits, const SEncodeContext& context)
{
    const bool newStyles = change.newFillStyles.has_value();
    if (!newStyles && !change.moveTo && !change.fillStyle0 && !change.fillStyle1 && !change.lineStyle)
        return;

    // The indices are written with the widths in force before this record, but select from
    // the arrays this record brings when it brings new ones.
    const int selectFillCount = newStyles ? static_cast<int>(change.newFillStyles->size()) : fillCount;
    const int selectLineCount = newStyles ? 0 : lineCount;
    CheckStyleIndex(change.fillStyle0, selectFillCount, fillBits, "fill style");
    CheckStyleIndex(change.fillStyle1, selectFillCount, fillBits, "fill style");
    CheckStyleIndex(change.lineStyle, selectLineCount, lineBits, "line style");

    // Non-edge record (0), then the flags: new styles, line style, fill style 1, fill style 0,
    // move.
    const uint64_t flags = (uint64_t(newStyles) << 4) | (uint64_t(change.lineStyle.has_value()) << 3) |
                           (uint64_t(change.fillStyle1.has_value()) << 2) |
                           (uint64_t(change.fillStyle0.has_value()) << 1) | uint64_t(change.moveTo.has_value());
    if (change.moveTo) {
        const int n = std::max(CBitWriter::SignedBits(change.moveTo->x), CBitWriter::SignedBits(change.moveTo->y));
        if (n > 31)
            throw CSwfError("move-to point is out of range");
        out.WriteBits(11 + n, (((flags << 5) | uint64_t(n)) << n) | CBitWriter::Field(change.moveTo->x, n));
        out.WriteBits(n, CBitWriter::Field(change.moveTo->y, n));
    } else {
        out.WriteBits(6, flags);
    }
    if (change.fillStyle0)
        out.WriteUB(fillBits, static_cast<uint32_t>(*change.fillStyle0));
    if (change.fillStyle1)
        out.WriteUB(fillBits, static_cast<uint32_t>(*change.fillStyle1));
    if (change.lineStyle)
        out.WriteUB(lineBits, static_cast<uint32_t>(*change.lineStyle));
    if (newStyles) {
        fillCount = static_cast<int>(change.newFillStyles->size());
        fillBits = StyleBits(change.newFillStyles->size());
        lineCount = 0;
        lineBits = 0;
        WriteFillStyles(out, *change.newFillStyles, context);  // byte-aligned arrays
        out.WriteU8(0);                                        // no line styles
        out.WriteUB(4, fillBits);
        out.WriteUB(4, lineBits);
    }
}

}  // namespace

SFillStyle SFillStyle::Solid(const SColor& color)
{
    SFillStyle s;
    s.type = EFillType::Solid;
    s.color = color;
    return s;
}

SFillStyle SFillStyle::LinearGradient(const SMatrix& matrix, std::vector<SGradientRecord> records)
{
    SFillStyle s;
    s.type = EFillType::LinearGradient;
    s.matrix = matrix;
    s.gradient = std::move(records);
    return s;
}

SFillStyle SFillStyle::RadialGradient(const SMatrix& matrix, std::vector<SGradientRecord> records)
{
    SFillStyle s = LinearGradient(matrix, std::move(records));
    s.type = EFillType::RadialGradient;
    return s;
}

SFillStyle SFillStyle::Bitmap(EFillType type, int bitmapId, const SMatrix& matrix)
{
    SFillStyle s;
    s.type = type;
    s.bitmapId = bitmapId;
    s.matrix = matrix;
    return s;
}

int MaxGradientRecords(int version)
{
    return version < 8 ? 8 : 15;
}

void WriteFillStyle(CBitWriter& out, const SFillStyle& style, const SEncodeContext& context)
{
    switch (style.type) {
    case EFillType::Solid:
        out.WriteU8(static_cast<uint8_t>(style.type));
        WriteRGBA(out, style.color);
        return;
    case EFillType::LinearGradient:
    case EFillType::RadialGradient: {
        const int count = static_cast<int>(std::min<size_t>(style.gradient.size(), 0xFFFF));
        RequireRange(count, 1, MaxGradientRecords(context.version), "gradient record count");
        out.WriteU8(static_cast<uint8_t>(style.type));
        WriteMatrix(out, style.matrix);
        // Spread mode pad and normal interpolation (both 0) in the upper four bits.
        out.WriteU8(static_cast<uint32_t>(count));
        for (const SGradientRecord& r : style.gradient) {
            out.WriteU8(RequireRange(r.ratio, 0, 255, "gradient ratio"));
            WriteRGBA(out, r.color);
        }
        return;
    }
    case EFillType::RepeatingBitmap:
    case EFillType::ClippedBitmap:
        out.WriteU8(static_cast<uint8_t>(style.type));
        out.WriteU16(RequireRange(style.bitmapId, 0, 0xFFFF, "bitmap id"));
        WriteMatrix(out, style.matrix);
        return;
    }
    throw CSwfError("unknown fill style type " + std::to_string(static_cast<int>(style.type)));
}

void WriteFillStyles(CBitWriter& out, const std::vector<SFillStyle>& styles, const SEncodeContext& context)
{
    const size_t count = styles.size();
    if (count < 0xFF) {
        out.WriteU8(static_cast<uint32_t>(count));
    } else {
        out.WriteU8(0xFF);
        out.WriteU16(RequireRange(static_cast<int64_t>(count), 0, 0xFFFF, "fill style count"));
    }
    for (const SFillStyle& s : styles)
        WriteFillStyle(out, s, context);
}

namespace {

// Style arrays in force while shape records are written.
struct SStyleState {
    int fillCount;
    int fillBits;
    int lineCount;
    int lineBits;
};

// Edges are written in runs (CBitRun) between style changes; this writes the changes.
void WriteStyleChange(CBitWriter& out, const SStyleChange& change, SStyleState& styles, const SEncodeContext& context)
{
    WriteStyleChange(out, change, styles.fillCount, styles.fillBits, styles.lineCount, styles.lineBits, context);
}

void WriteEndRecord(CBitWriter& out)
{
    out.WriteUB(6, 0);  // end record: non-edge with no flags set
    out.Align();
}

SStyleChange PathStart(const std::vector<SPathEntry>& path, bool selectFill)
{
    SStyleChange start;
    if (!path.empty())
        start.moveTo = SStyleChange::SPoint{path[0].x, path[0].y};
    if (selectFill)
        start.fillStyle1 = 1;
    return start;
}

// The record of the entry, or none for a line of no length.
// The record of an entry that is neither a line nor a curve: a move to its point.
SStyleChange PathMove(const SPathEntry& e, const std::optional<SFillStyle>& subPathFill)
{
    SStyleChange move;
    move.moveTo = SStyleChange::SPoint{e.x, e.y};
    if (subPathFill) {
        move.newFillStyles = std::vector<SFillStyle>{*subPathFill};
        move.fillStyle1 = 1;
    }
    return move;
}

std::optional<TShapeRecord> PathRecord(const SPathEntry& e, const std::optional<SFillStyle>& subPathFill)
{
    switch (e.kind) {
    case SPathEntry::kLine:
        if (e.x == 0 && e.y == 0)
            return std::nullopt;
        return TShapeRecord(SStraightEdge{e.x, e.y});
    case SPathEntry::kCurve:
        return TShapeRecord(SCurvedEdge{e.controlX, e.controlY, e.x, e.y});
    default:
        return TShapeRecord(PathMove(e, subPathFill));
    }
}

}  // namespace

void WriteShapeRecords(CBitWriter& out, const std::vector<TShapeRecord>& records, int fillStyleCount, int fillBits,
                       int lineStyleCount, int lineBits, const SEncodeContext& context)
{
    SStyleState styles{fillStyleCount, fillBits, lineStyleCount, lineBits};
    for (size_t i = 0; i < records.size();) {
        if (const auto* change = std::get_if<SStyleChange>(&records[i])) {
            WriteStyleChange(out, *change, styles, context);
            ++i;
            continue;
        }
        // The edges up to the next style change, in one run.
        CBitRun run(out);
        for (; i < records.size() && !std::holds_alternative<SStyleChange>(records[i]); ++i) {
            if (const auto* line = std::get_if<SStraightEdge>(&records[i]))
                WriteEdge(run, line->dx, line->dy);
            else if (const auto* curve = std::get_if<SCurvedEdge>(&records[i]))
                WriteCurve(run, curve->controlDx, curve->controlDy, curve->anchorDx, curve->anchorDy);
        }
    }
    WriteEndRecord(out);
}

std::vector<TShapeRecord> PathRecords(const std::vector<SPathEntry>& path, const std::optional<SFillStyle>& subPathFill,
                                      bool selectFill)
{
    std::vector<TShapeRecord> records;
    records.reserve(path.size());
    records.push_back(PathStart(path, selectFill));
    for (size_t i = 1; i < path.size(); ++i)
        if (auto record = PathRecord(path[i], subPathFill))
            records.push_back(std::move(*record));
    return records;
}

void WritePathRecords(CBitWriter& out, const std::vector<SPathEntry>& path,
                      const std::optional<SFillStyle>& subPathFill, bool selectFill, int fillStyleCount, int fillBits,
                      const SEncodeContext& context)
{
    SStyleState styles{fillStyleCount, fillBits, 0, 0};
    WriteStyleChange(out, PathStart(path, selectFill), styles, context);
    const SPathEntry* e = path.data() + std::min<size_t>(path.size(), 1);
    const SPathEntry* const end = path.data() + path.size();
    while (e != end) {
        {
            // The edges up to the next move, in one run; lines of no length are left out.
            CBitRun run(out);
            for (; e != end && (e->kind == SPathEntry::kLine || e->kind == SPathEntry::kCurve); ++e) {
                if (e->kind == SPathEntry::kCurve)
                    WriteCurve(run, e->controlX, e->controlY, e->x, e->y);
                else if (e->x != 0 || e->y != 0)
                    WriteEdge(run, e->x, e->y);
            }
        }
        if (e != end)
            WriteStyleChange(out, PathMove(*e++, subPathFill), styles, context);
    }
    WriteEndRecord(out);
}

CDefineShape3::CDefineShape3(int shapeId, const SRect& bounds, std::vector<SFillStyle> fillStyles,
                             std::vector<TShapeRecord> records)
    : m_shapeId(shapeId), m_bounds(bounds), m_fillStyles(std::move(fillStyles)), m_records(std::move(records))
{
}

CDefineShape3::CDefineShape3(int shapeId, const SRect& bounds, std::vector<SFillStyle> fillStyles,
                             std::shared_ptr<const std::vector<SPathEntry>> path, std::optional<SFillStyle> subPathFill,
                             bool selectFill)
    : m_shapeId(shapeId),
      m_bounds(bounds),
      m_fillStyles(std::move(fillStyles)),
      m_path(SPath{std::move(path), std::move(subPathFill), selectFill})
{
}

const std::vector<TShapeRecord>& CDefineShape3::Records() const
{
    if (m_path && m_records.empty())
        m_records = PathRecords(*m_path->entries, m_path->subPathFill, m_path->selectFill);
    return m_records;
}

void CDefineShape3::WriteBody(CBitWriter& out, const SEncodeContext& context) const
{
    out.WriteU16(RequireRange(m_shapeId, 0, 0xFFFF, "shape id"));
    WriteRect(out, m_bounds);
    WriteFillStyles(out, m_fillStyles, context);
    out.WriteU8(0);  // no line styles
    const int fillBits = StyleBits(m_fillStyles.size());
    out.WriteUB(4, fillBits);
    out.WriteUB(4, 0);
    const int fillCount = static_cast<int>(m_fillStyles.size());
    if (m_path)
        WritePathRecords(out, *m_path->entries, m_path->subPathFill, m_path->selectFill, fillCount, fillBits, context);
    else
        WriteShapeRecords(out, m_records, fillCount, fillBits, 0, 0, context);
}

}  // namespace NSwfKit
