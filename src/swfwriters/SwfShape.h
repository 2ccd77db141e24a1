#pragma once
// Visible SWF objects: the shape base (bounds, one fill, placement matrix, alpha, blur) and
// its rectangle and oval, plus the no-shape object that carries a ready-made record (an
// action, a label, a font) into a frame. Coordinates are twips; every definition is a
// DefineShape3 written once per movie under a character id of the outermost movie.

#include "swfwriters/SwfObject.h"

#include "swfkit/DefineShape.h"

#include <memory>
#include <optional>
#include <vector>

class CShapeModify;

// Keeps at most maxCount records (at least 2): the first and the last stay, and the records
// between them are dropped evenly, so the gradient keeps its ends and its spread.
void ThinGradientRecords(std::vector<NSwfKit::SGradientRecord>& records, size_t maxCount);

class luSwfShape : public luSwfObject {
public:
    // Fill types, as the format codes them; kFillNone marks containers without a fill.
    static constexpr int kFillSolid = 0x00;
    static constexpr int kFillLinear = 0x10;
    static constexpr int kFillRadial = 0x12;
    static constexpr int kFillRepeatingBitmap = 0x40;
    static constexpr int kFillClippedBitmap = 0x41;
    static constexpr int kFillNone = 0xFF;

    luSwfShape& SetDepth(uint16_t depth) override;
    // True while alpha lies in 0..255: the placement then multiplies alpha by alpha / 255.
    bool HasColorTransform() const override;
    void CreateColorTransform(NSwfKit::SColorTransform& transform) const override;
    // The shape that stands for this one where only its area counts (a button's hit area);
    // none for plain shapes.
    virtual std::shared_ptr<luSwfShape> CreateBoundShape() { return nullptr; }

    // The kinds the publisher tells apart when it groups placements into clips and tracks them
    // from frame to frame; the writers of those kinds answer their own.
    enum class EKind { plain, movieClip, drawingPad, video, dynamicText, oneFrameClip };
    virtual EKind GetKind() const { return EKind::plain; }
    // A video's frame that its next placement shows; other objects have none.
    virtual int GetFrameNumber() const { return 0; }
    virtual void SetFrameNumber(int) {}
    // A one-frame clip's placements, in order; none for other objects.
    virtual const std::vector<std::shared_ptr<CShapeModify>>* GetClipPlacements() const { return nullptr; }

    void SetBounds(int x1, int y1, int x2, int y2);
    const NSwfKit::SRect& GetBounds() const { return m_bounds; }
    void SetAlpha(int alpha) { m_alpha = alpha; }
    int GetAlpha() const { return m_alpha; }
    // Rows (scale x, rotate-skew 1, translate x), (rotate-skew 0, scale y, translate y),
    // (0, 0, 1); translation in twips, rounded to whole twips.
    void SetMatrix(const float matrix[9]);
    void SetMatrix(const NSwfKit::SMatrix& matrix) { m_matrix = matrix; }
    // The placement matrix of those rows.
    static NSwfKit::SMatrix MatrixFromRows(const float matrix[9]);
    void SetBlur(const CBlur& blur);

    // False, changing nothing, when colour is the current fill colour; otherwise stores it and
    // has the definition written again (under a new id). The fill type stays.
    bool SetSolidFill(const NSwfKit::SColor& colour);
    const NSwfKit::SColor& GetFillColour() const { return m_fillColour; }
    // A linear gradient from (x1, y1) to (x2, y2), pixels.
    void SetLinearFill(std::vector<NSwfKit::SGradientRecord> records, double x1, double y1, double x2, double y2);
    // A radial gradient around (cx, cy) with the radius, pixels.
    void SetRadialFill(std::vector<NSwfKit::SGradientRecord> records, double cx, double cy, double radius);
    // A JPEG bitmap fill of an image width × height pixels: DefineBitsJPEG3 with the zlib alpha
    // plane when one is given, else DefineBitsJPEG2; it is written before the shape by the next
    // definition. Returns imageId.
    int SetBitmapFillJpeg(int imageId, int width, int height, std::vector<uint8_t> jpeg,
                          std::optional<std::vector<uint8_t>> compressedAlpha, bool repeat);
    int GetFillType() const { return m_fillType; }
    const NSwfKit::SMatrix& GetGradientMatrix() const { return m_gradientMatrix; }

    // The fill style of the definition. A bitmap fill appends its pending image definition to
    // records first (once); none for kFillNone or a bitmap fill whose image was handed out.
    std::optional<NSwfKit::SFillStyle> FillShapeHeader(TSwfRecords& records);
    // The same, with a gradient of more records than the movie's version allows thinned
    // (ThinGradientRecords).
    std::optional<NSwfKit::SFillStyle> FillShapeHeader(TSwfRecords& records, const luSwfMovie& movie);

protected:
    luSwfShape(int x1, int y1, int x2, int y2);

    // The DefineShape3 of the shape records under a new id of the outermost movie, with the
    // fill style given (none: no fill styles), then definitionWritten.
    void AppendDefineShape(TSwfRecords& records, luSwfMovie& movie, const std::optional<NSwfKit::SFillStyle>& fill,
                           std::vector<NSwfKit::TShapeRecord> shapeRecords);
    // The same with the records of a path (NSwfKit::PathRecords): the fill, when there is one,
    // is selected at the start and fills each sub-path.
    void AppendDefineShape(TSwfRecords& records, luSwfMovie& movie, const std::optional<NSwfKit::SFillStyle>& fill,
                           std::shared_ptr<const std::vector<NSwfKit::SPathEntry>> path);
    // Definition, then the placement unless a parent places the object.
    void DefineAndPlace(TSwfRecords& records, luSwfMovie& movie, int frame);

    NSwfKit::SRect m_bounds;
    int m_alpha = 255;
    int m_fillType = kFillSolid;
    NSwfKit::SColor m_fillColour{0, 0, 0, 255};
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    std::shared_ptr<NSwfKit::CRecord> m_imageDefinition;
    int m_imageId = 0;
    NSwfKit::SMatrix m_gradientMatrix;
    std::vector<NSwfKit::SGradientRecord> m_gradient;
};

class luSwfRectangle : public luSwfShape {
public:
    luSwfRectangle(int x1, int y1, int x2, int y2) : luSwfShape(x1, y1, x2, y2) {}

    // A move to the top-left corner selecting FillStyle1, then the four sides clockwise.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;
};

class luSwfOval : public luSwfShape {
public:
    luSwfOval(int x1, int y1, int x2, int y2) : luSwfShape(x1, y1, x2, y2) {}

    // Eight curves around the bounds, each product truncated toward zero, so the path closes.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;
};

// A ready-made record written once into the frame it is added to. It takes a character id
// although it defines nothing, and is never placed.
class luSwfNoShape : public luSwfObject {
public:
    explicit luSwfNoShape(std::shared_ptr<NSwfKit::CRecord> record) : m_record(std::move(record)) {}

    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    // Nothing was placed, so nothing is removed.
    void RemoveFromFrame(TSwfRecords&, luSwfMovie&) override {}

private:
    std::shared_ptr<NSwfKit::CRecord> m_record;
};
