#pragma once
// Shapes: fill styles (solid, linear and radial gradients, bitmap fills), shape records
// (style changes, straight and curved edges) and the DefineShape3 record that carries them.
// The record list encoder is separate from DefineShape3 so that other outlines (glyphs) can
// use it with their own style arrays.

#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace NSwfKit {

enum class EFillType : uint8_t {
    Solid = 0x00,
    LinearGradient = 0x10,
    RadialGradient = 0x12,
    RepeatingBitmap = 0x40,
    ClippedBitmap = 0x41,
};

// One control point of a gradient; ratio 0..255 places it along the gradient.
struct SGradientRecord {
    int ratio = 0;
    SColor color;
};

struct SFillStyle {
    EFillType type = EFillType::Solid;
    SColor color;                           // solid fills
    SMatrix matrix;                         // gradient square or bitmap mapping
    std::vector<SGradientRecord> gradient;  // gradient fills
    int bitmapId = 0;                       // bitmap fills

    static SFillStyle Solid(const SColor& color);
    static SFillStyle LinearGradient(const SMatrix& matrix, std::vector<SGradientRecord> records);
    static SFillStyle RadialGradient(const SMatrix& matrix, std::vector<SGradientRecord> records);
    // type is RepeatingBitmap or ClippedBitmap.
    static SFillStyle Bitmap(EFillType type, int bitmapId, const SMatrix& matrix);
};

// Moves the pen to an absolute point of the shape, selects styles, or starts new style
// arrays (and with them new index spaces). Style index 0 means "no style".
struct SStyleChange {
    struct SPoint {
        int32_t x = 0;
        int32_t y = 0;
    };
    std::optional<SPoint> moveTo;
    std::optional<int> fillStyle0;
    std::optional<int> fillStyle1;
    std::optional<int> lineStyle;
    // New fill styles (and an empty line-style array); the indices of this same record
    // then refer to the new arrays.
    std::optional<std::vector<SFillStyle>> newFillStyles;
};

struct SStraightEdge {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Deltas from the pen to the control point, then from the control point to the anchor.
struct SCurvedEdge {
    int32_t controlDx = 0;
    int32_t controlDy = 0;
    int32_t anchorDx = 0;
    int32_t anchorDy = 0;
};

using TShapeRecord = std::variant<SStyleChange, SStraightEdge, SCurvedEdge>;

// A path as the shape writers keep it: entry 0 is its origin; the entries after it are straight
// and curved edges (deltas) and moves (absolute points) that start new sub-paths.
struct SPathEntry {
    enum EKind { kCurve = 0, kLine = 1, kMove = -1 };
    int kind = kLine;
    int x = 0;  // line: delta; curve: control-to-anchor delta; move: absolute point
    int y = 0;
    int controlX = 0;  // curve: pen-to-control delta
    int controlY = 0;
};

// The shape records of a path (at least its origin): a move to the origin, selecting fill
// style 1 when selectFill, then the entries, lines of no length left out. With subPathFill
// every later move starts new style arrays holding just that style and selects it, so each
// sub-path is filled on its own; without, moves are plain.
std::vector<TShapeRecord> PathRecords(const std::vector<SPathEntry>& path, const std::optional<SFillStyle>& subPathFill,
                                      bool selectFill);

// The shape records followed by the end record, then byte alignment. fillStyleCount and
// lineStyleCount are the sizes of the style arrays in force at the start, with the bit
// widths of their indices. A style index past the arrays in force, or one that its field
// cannot hold, is refused. A style change that changes nothing is left out (its bits would
// read as the end record). Edges longer than their field allows are written as several
// edges along the same path.
void WriteShapeRecords(CBitWriter& out, const std::vector<TShapeRecord>& records, int fillStyleCount, int fillBits,
                       int lineStyleCount, int lineBits, const SEncodeContext& context);

// The same bits as WriteShapeRecords of PathRecords(path, subPathFill, selectFill), written
// straight from the path.
void WritePathRecords(CBitWriter& out, const std::vector<SPathEntry>& path,
                      const std::optional<SFillStyle>& subPathFill, bool selectFill, int fillStyleCount, int fillBits,
                      const SEncodeContext& context);

// FILLSTYLEARRAY (with the extended count where needed) and one FILLSTYLE, with RGBA colours.
void WriteFillStyles(CBitWriter& out, const std::vector<SFillStyle>& styles, const SEncodeContext& context);
void WriteFillStyle(CBitWriter& out, const SFillStyle& style, const SEncodeContext& context);

// Most gradient records a shape may hold in a file of this version.
int MaxGradientRecords(int version);

class CDefineShape3 : public CRecord {
public:
    CDefineShape3(int shapeId, const SRect& bounds, std::vector<SFillStyle> fillStyles,
                  std::vector<TShapeRecord> records);
    // The records of a path (PathRecords), kept as the path (shared, never changed) and written
    // straight from it.
    CDefineShape3(int shapeId, const SRect& bounds, std::vector<SFillStyle> fillStyles,
                  std::shared_ptr<const std::vector<SPathEntry>> path, std::optional<SFillStyle> subPathFill,
                  bool selectFill);

    uint16_t TagCode() const override { return kTagDefineShape3; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int ShapeId() const { return m_shapeId; }
    const SRect& Bounds() const { return m_bounds; }
    const std::vector<SFillStyle>& FillStyles() const { return m_fillStyles; }
    // The shape records; those of a path are listed on the first call.
    const std::vector<TShapeRecord>& Records() const;

private:
    struct SPath {
        std::shared_ptr<const std::vector<SPathEntry>> entries;
        std::optional<SFillStyle> subPathFill;
        bool selectFill = true;
    };

    int m_shapeId;
    SRect m_bounds;
    std::vector<SFillStyle> m_fillStyles;
    mutable std::vector<TShapeRecord> m_records;
    std::optional<SPath> m_path;
};

}  // namespace NSwfKit
