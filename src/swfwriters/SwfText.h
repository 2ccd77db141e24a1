#pragma once
// Text in a published movie: embedded fonts (one glyph outline per character used, read from
// the installed font), static text drawn with those glyphs, and text fields on a device font
// bound to a variable of the main timeline.

#include "swfwriters/SwfShape.h"

#include <wx/font.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

// One embedded glyph: outline and bounds on the 1024-unit em square, advance in twips at the
// font's size, and the character it draws.
struct FSGlyph {
    std::vector<NSwfKit::TShapeRecord> shape;
    NSwfKit::SRect bounds;
    int advance = 0;
    wxChar code = 0;
};

class luSwfFont : public luSwfObject {
public:
    luSwfFont(const wxString& face, int size, bool bold, bool italic, bool device);

    // Same face, size, style and kind, and either a device font or one that has a glyph for
    // character already.
    bool IsSameFont(const wxString& face, wxChar character, int size, bool bold, bool italic, bool device) const;
    // Embeds the outline of character, unless this is a device font or it is already there.
    // A character the outline reader cannot lay out adds nothing.
    void AddFontGlyph(wxChar character);
    int GetGlyphCodeFromAscii(wxChar character) const;  // index in the glyph list, or -1
    int GetAdvance(int glyphIndex) const;
    // Advance of the character alone, twips, at the font's pixel size.
    int GetGlyphAdvance(wxChar character) const;
    wxFont CreateWxFont(int pointSize) const;

    // DefineFont and DefineFontInfo under a new id of the outermost movie, once.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    // A font is only defined, never placed.
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void RemoveFromFrame(TSwfRecords&, luSwfMovie&) override {}

    const wxString& GetFace() const { return m_face; }
    int GetSize() const { return m_size; }
    bool IsDevice() const { return m_device; }
    int GetFontId() const { return m_fontId; }
    const std::vector<std::shared_ptr<FSGlyph>>& Glyphs() const { return m_glyphs; }

private:
    wxString m_face;
    int m_size;
    bool m_bold;
    bool m_italic;
    bool m_device;
    std::vector<std::shared_ptr<FSGlyph>> m_glyphs;
    int m_fontId = 0;
};

// A line of static text drawn with the glyphs of an embedded font; characters the font has no
// glyph for are left out.
class luSwfText : public luSwfShape {
public:
    luSwfText(const wxString& text, std::shared_ptr<luSwfFont> font);
    void SetData(const wxString& text, std::shared_ptr<luSwfFont> font);

    // The font's definition, then (once) a DefineText2 with one record in the fill colour.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    // A rectangle over the text's bounds, as its hit area.
    std::shared_ptr<luSwfShape> CreateBoundShape() override;

private:
    wxString m_text;
    std::shared_ptr<luSwfFont> m_font;
};

// The path by which a text field of a movie of this SWF version names the variable of the main
// timeline: "_root." + name from SWF 5, the slash path "/:" + name before (SWF 4 knows no _root).
std::string RootVariablePath(const wxString& name, int swfVersion);

// A read-only, unselectable text field on a device font that shows the variable of the main
// timeline by that path.
class luSwfDynamicText : public luSwfShape {
public:
    luSwfDynamicText(int x1, int y1, int x2, int y2, std::shared_ptr<luSwfFont> font);
    void SetVariable(const wxString& name) { m_variable = name; }
    EKind GetKind() const override { return EKind::dynamicText; }

    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

    // The box the player fits the field's text into (set by the creator).
    double boundWidth = 0;
    double boundHeight = 0;

private:
    std::shared_ptr<luSwfFont> m_font;
    wxString m_variable;
};
