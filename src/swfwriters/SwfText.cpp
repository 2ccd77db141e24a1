// Embedded fonts, static text and text fields of a published movie.

#include "swfwriters/SwfText.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfPolygon.h"

#include "swfkit/DefineFont.h"
#include "swfkit/DefineText.h"
#include "toolbox/GetGlyphOutline.h"
#include "toolbox/WindowUtils.h"

#include <cmath>

using namespace NSwfKit;

namespace {

// The face name's UTF-8 bytes, cut at a character boundary so the length fits its byte.
std::string FaceNameBytes(const wxString& face)
{
    const wxScopedCharBuffer utf8 = face.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    // The loop runs only for names over 255 bytes. If bytes 254 to 256 of a 300-byte name form one
    // character, bytes[255] is a continuation byte, end steps back to 254, the lead byte stops it,
    // and 254 bytes stay.
    if (bytes.size() > 255) {
        size_t end = 255;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;  // bytes[end] continues a character: cut before that character
        bytes.resize(end);
    }
    return bytes;
}

SGlyphFont GlyphFont(const wxString& face, double pointSize, bool bold, bool italic)
{
    SGlyphFont font;
    font.face = face;
    font.pointSize = pointSize;
    font.bold = bold;
    font.italic = italic;
    return font;
}

}  // namespace

luSwfFont::luSwfFont(const wxString& face, int size, bool bold, bool italic, bool device)
    : m_face(face), m_size(size), m_bold(bold), m_italic(italic), m_device(device)
{
}

// For an embedded font a match also needs the character's glyph to be present already, so false
// can mean either another font or a missing glyph. A device font holds no glyphs and matches on
// its attributes alone.
bool luSwfFont::IsSameFont(const wxString& face, wxChar character, int size, bool bold, bool italic, bool device) const
{
    if (face != m_face || size != m_size || bold != m_bold || italic != m_italic || device != m_device)
        return false;
    return m_device || GetGlyphCodeFromAscii(character) >= 0;
}

// The result is a position in m_glyphs, not a character code. WriteDefine writes outlines and
// codes in this same order and text records refer to glyphs by this position, so glyphs may be
// appended but not reordered. Returns -1 for a character without a glyph.
int luSwfFont::GetGlyphCodeFromAscii(wxChar character) const
{
    for (size_t i = 0; i < m_glyphs.size(); ++i)
        if (m_glyphs[i]->code == character)
            return static_cast<int>(i);
    return -1;
}

int luSwfFont::GetAdvance(int glyphIndex) const
{
    if (glyphIndex < 0 || glyphIndex >= static_cast<int>(m_glyphs.size()))
        return 0;
    return m_glyphs[glyphIndex]->advance;
}

// Measures the distance between the two glyph origins, multiplies it by 20 and rounds to the
// nearest integer: origins at 0 and 7.3 give 146. Returns 0 when the layout fails or yields fewer
// than two glyphs.
int luSwfFont::GetGlyphAdvance(wxChar character) const
{
    // The character laid out twice: the second one starts where the first one's advance ends.
    const wxString pair = wxString(character) + wxString(character);
    const CGetGlyphOutline layout(GlyphFont(m_face, luwx::PointFromPixel(m_size), m_bold, m_italic), pair);
    if (layout.m_Status != 0 || layout.m_GlyphPaths.size() < 2)
        return 0;
    return static_cast<int>(std::lround((layout.m_GlyphPaths[1]->m_X - layout.m_GlyphPaths[0]->m_X) * 20));
}

wxFont luSwfFont::CreateWxFont(int pointSize) const
{
    return wxFont(pointSize, wxFONTFAMILY_DEFAULT, m_italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  m_bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, m_face, wxFONTENCODING_DEFAULT);
}

// Adds each character at most once and does nothing for a device font. When no outline can be had
// the font stays unchanged, and the text classes' lookups then get -1 for that character.
void luSwfFont::AddFontGlyph(wxChar character)
{
    if (m_device || GetGlyphCodeFromAscii(character) >= 0)
        return;
    // The advance is measured at the font's own size, while the outline below is taken at 1024
    // points, so the two are on different scales.
    const int advance = GetGlyphAdvance(character);
    // At 1024 points the outlines come on the 1024-unit em square.
    const CGetGlyphOutline outline(GlyphFont(m_face, 1024, m_bold, m_italic), wxString(character));
    if (outline.m_Status != 0 || outline.m_GlyphPaths.empty())
        return;

    luSwfPolygon polygon(0, 0);
    bool firstContour = true;
    bool contourStarts = true;
    int contourFirstEdge = 1;
    double penX = 0;
    double penY = 0;
    for (const auto& path : outline.m_GlyphPaths) {
        const double ox = path->m_X;
        const double oy = path->m_Y;
        for (const CGlyphPathPoints& element : path->m_Elements) {
            const auto& p = element.m_Points;
            // A new contour is only noted here. Its move is emitted with the first line or curve
            // that follows, so a contour without segments leaves no move in the polygon.
            if (element.m_Kind == glyphpath_new) {
                contourStarts = true;
                continue;
            }
            if (element.m_Kind == glyphpath_close) {
                polygon.MakePolygonClosedExactly(contourFirstEdge);
                contourStarts = true;
                continue;
            }
            if (element.m_Kind != glyphpath_line && element.m_Kind != glyphpath_curve)
                continue;
            if (contourStarts) {
                // Element points are relative to the glyph path's origin, hence the added ox and
                // oy. p[0] is where the segment starts; a line ends at p[1], and a curve has its
                // control point at p[1] and its end at p[2].
                penX = ox + p[0].x;
                penY = oy + p[0].y;
                if (firstContour)
                    polygon.SetOrigin(static_cast<int>(penX), static_cast<int>(penY));
                else
                    polygon.AddRecChange(static_cast<int>(penX), static_cast<int>(penY));
                firstContour = false;
                contourStarts = false;
                // Taken after the move was added, so the count is the position the contour's first
                // edge will get; the close element passes it on to close this contour and not an
                // earlier one.
                contourFirstEdge = static_cast<int>(polygon.Entries().size());
            }
            if (element.m_Kind == glyphpath_line) {
                const double ex = ox + p[1].x;
                const double ey = oy + p[1].y;
                // Each delta is truncated toward zero while the pen keeps the unrounded end. Two
                // steps of 10.6 are written as 10 and 10 although the pen stands at 21.2, so a
                // contour's integer edges need not add up to zero.
                polygon.AddStraightLine(static_cast<int>(ex - penX), static_cast<int>(ey - penY));
                penX = ex;
                penY = ey;
            } else {
                const double cx = ox + p[1].x;
                const double cy = oy + p[1].y;
                const double ax = ox + p[2].x;
                const double ay = oy + p[2].y;
                // The control point is given relative to the pen and the end point relative to the
                // control point: pen (0, 0), control (10, 5), end (20, 0) gives (10, 5) and (10,
                // -5).
                polygon.AddCurvedLine(static_cast<int>(cx - penX), static_cast<int>(cy - penY),
                                      static_cast<int>(ax - cx), static_cast<int>(ay - cy));
                penX = ax;
                penY = ay;
            }
        }
    }
    polygon.MakePolygonClosedExactly(1);
    // The bounds must be computed from the finished path before they are shifted by the ascent,
    // because computing them sets them anew. The glyph takes the shifted bounds.
    polygon.CalculateAndSetBounds();
    polygon.OffsetBoundsDelta(0, static_cast<int>(outline.GetAscent()));

    auto glyph = std::make_shared<FSGlyph>();
    glyph->shape = polygon.CreateFSShape();
    glyph->bounds = polygon.GetBounds();
    glyph->advance = advance;
    glyph->code = character;
    m_glyphs.push_back(std::move(glyph));
}

// The font is written once, with the glyphs it holds at that moment, so every character must be
// added before the first call. Outlines and codes go out as two records under one id, entry i of
// each describing the same glyph.
void luSwfFont::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (m_definitionWritten)
        return;
    m_fontId = movie.GetNewID();
    m_characterId = m_fontId;
    std::vector<TGlyphOutline> outlines;
    std::vector<uint32_t> codes;
    for (const auto& glyph : m_glyphs) {
        outlines.push_back(glyph->shape);
        // The code table serves text search only; what it cannot hold is the replacement mark.
        const auto code = static_cast<uint32_t>(glyph->code);
        codes.push_back(code > 0xFFFF ? 0xFFFD : code);
    }
    records.push_back(std::make_shared<CDefineFont>(m_fontId, std::move(outlines)));
    records.push_back(
        std::make_shared<CDefineFontInfo>(m_fontId, FaceNameBytes(m_face), m_italic, m_bold, std::move(codes)));
    m_definitionWritten = true;
}

void luSwfFont::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    WriteDefine(records, movie, frame);
}

luSwfText::luSwfText(const wxString& text, std::shared_ptr<luSwfFont> font) : luSwfShape(0, 0, 0, 0)
{
    SetData(text, std::move(font));
}

// Measures with the glyphs the font holds now, so they must be added beforehand; characters
// without a glyph add no width, just as WriteDefine leaves them out. Advances of 200 and 240 give
// a width of 880. Without a font the bounds are empty.
void luSwfText::SetData(const wxString& text, std::shared_ptr<luSwfFont> font)
{
    m_text = text;
    m_font = std::move(font);
    int advances = 0;
    int height = 0;
    if (m_font) {
        for (const wxChar c : m_text) {
            const int index = m_font->GetGlyphCodeFromAscii(c);
            if (index >= 0)
                advances += m_font->GetAdvance(index);
        }
        height = luwx::PixelFromPoint(m_font->GetSize()) * 40;
    }
    SetBounds(0, 0, 2 * advances, height);
}

void luSwfText::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (!m_font)
        return;
    // The font goes first because the text record names its id, which is assigned only when the
    // font is defined. A font already written by another text returns at once.
    m_font->WriteDefine(records, movie, frame);
    if (m_definitionWritten)
        return;
    // One record carries the whole text, so it has a single font, height and colour. The height is
    // the font size times 20: size 12 gives 240.
    STextRecord record;
    record.fontId = m_font->GetFontId();
    record.textHeight = m_font->GetSize() * 20;
    record.color = m_fillColour;
    for (const wxChar c : m_text) {
        const int index = m_font->GetGlyphCodeFromAscii(c);
        if (index >= 0)
            record.glyphs.push_back(SGlyphEntry{index, m_font->GetAdvance(index)});
    }
    const int id = movie.GetNewID();
    records.push_back(std::make_shared<CDefineText2>(id, m_bounds, SMatrix{}, std::vector<STextRecord>{record}));
    m_characterId = id;
    m_definitionWritten = true;
}

void luSwfText::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);  // the definition writes the font's first
}

// A filled rectangle over the text's bounds also covers the gaps between and inside letters. It
// takes over depth, placement by a parent and matrix, so it lies where the text does; alpha and
// blur are not copied.
std::shared_ptr<luSwfShape> luSwfText::CreateBoundShape()
{
    auto rectangle = std::make_shared<luSwfRectangle>(m_bounds.xMin, m_bounds.yMin, m_bounds.xMax, m_bounds.yMax);
    rectangle->SetDepth(m_depth);
    rectangle->SetPlacedByParent(m_placedByParent);
    rectangle->SetMatrix(m_matrix);
    return rectangle;
}

// For the name "score", version 4 gives "/:score" and version 5 gives "_root.score".
std::string RootVariablePath(const wxString& name, int swfVersion)
{
    // SWF 4 players know no "_root": their paths are slash paths, "/" being the main timeline.
    return (swfVersion < 5 ? std::string("/:") : std::string("_root.")) + name.utf8_str().data();
}

luSwfDynamicText::luSwfDynamicText(int x1, int y1, int x2, int y2, std::shared_ptr<luSwfFont> font)
    : luSwfShape(x1, y1, x2, y2), m_font(std::move(font))
{
}

// Unlike static text, a field is written even without a font; it then carries no font id or
// height.
void luSwfDynamicText::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (m_font)
        m_font->WriteDefine(records, movie, frame);
    if (m_definitionWritten)
        return;
    SEditText field;
    field.multiline = true;
    field.readOnly = true;
    field.autoSize = true;
    field.noSelect = true;
    if (m_font) {
        field.fontId = m_font->GetFontId();
        field.fontHeight = m_font->GetSize() * 20;
    }
    field.color = m_fillColour;
    // The path starts at the main timeline, so a field inside a nested clip shows the same
    // variable as one outside. The name is read here, so it must be set before the first
    // definition.
    field.variableName = RootVariablePath(m_variable, movie.GetTopSwfVersion());
    field.initialText = std::string();
    const int id = movie.GetNewID();
    records.push_back(std::make_shared<CDefineEditText>(id, m_bounds, std::move(field)));
    m_characterId = id;
    m_definitionWritten = true;
}

void luSwfDynamicText::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);  // the definition writes the font's first
}
