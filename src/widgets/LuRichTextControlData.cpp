/*
 * Measures styled letters, turns them into byte records and back, and moves the caret and
 * selection over a sequence of them. A letter caches its extent, so each setter here that changes
 * the font measures again through CalcSize, which asks a screen DC. The stream operators share the
 * small Put and Get helpers; the writer sends the cached measurements along and the reader takes
 * them over without measuring. Any short read ends the reading and leaves the letter invalid. The
 * caret class holds only two indexes and no letters, so callers pass in the count or the sequence
 * it works on.
 */
#include "widgets/LuRichTextControlData.h"

#include "toolbox/WindowUtils.h"
#include "widgets/DCSaver.h"

#include <algorithm>
#include <wx/dcscreen.h>
#include <wx/settings.h>

namespace luwx {

using CLetter = CLuRichTextControlTypes::CLetter;

namespace {

// Both SetPixHeight and the record reader clamp to these bounds.
constexpr int kMinPixHeight = 1;
constexpr int kMaxPixHeight = 1000;

// Field tags of a letter's record; each field is tag, payload size, payload, all integers
// 32-bit little-endian. The end tag stands alone.
enum : uint32_t {
    // These numbers are the stored format itself: a changed value makes records from other builds
    // lose that field, since the reader skips tags it does not know.
    kTagEnd = 0,
    kTagChar = 4097,
    kTagPos = 4098,
    kTagSize = 4099,
    kTagPixHeight = 4100,
    kTagBold = 4101,
    kTagItalic = 4102,
    kTagFaceName = 4103,
    kTagDescent = 4104,
    kTagExternalLeading = 4105,
    kTagColour = 4106,
    kTagAlpha = 4107,
};

wxString DefaultFaceName()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName();
}

// Refuses the surrogate range and anything above the last code point. Zero passes, so a caller for
// whom zero is unusable has to test for it separately.
bool IsUnicodeCharacter(uint32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

void PutU32(wxOutputStream& out, uint32_t value)
{
    // Shifting fixes the byte order whatever the machine's own is: 4097 (0x1001) goes out as 01 10
    // 00 00.
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    out.Write(bytes, 4);
}

void PutInt(wxOutputStream& out, int value)
{
    PutU32(out, static_cast<uint32_t>(value));
}

void PutField(wxOutputStream& out, uint32_t tag, uint32_t size)
{
    PutU32(out, tag);
    PutU32(out, size);
}

bool GetBytes(wxInputStream& in, void* buffer, size_t size)
{
    if (size == 0)
        return true;
    in.Read(buffer, size);
    // A partial read counts as failure, which lets GetU32 and GetInt leave their output untouched
    // unless all four bytes arrived.
    return in.LastRead() == size;
}

bool GetU32(wxInputStream& in, uint32_t& value)
{
    unsigned char bytes[4];
    if (!GetBytes(in, bytes, 4))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool GetInt(wxInputStream& in, int& value)
{
    uint32_t raw;
    if (!GetU32(in, raw))
        return false;
    // Going through int32_t brings negative numbers back: PutInt writes -1 as FF FF FF FF, and it
    // returns as -1.
    value = static_cast<int32_t>(raw);
    return true;
}

// Passes over size bytes without holding them all: the size comes from the record and may be
// anything up to 4 GB.
bool Skip(wxInputStream& in, uint32_t size)
{
    char chunk[256];
    while (size > 0) {
        // A size of 600 is consumed as 256, 256 and 88 bytes. A false size runs into the end of
        // the stream and fails there.
        const uint32_t part = std::min<uint32_t>(size, sizeof chunk);
        if (!GetBytes(in, chunk, part))
            return false;
        size -= part;
    }
    return true;
}

}  // namespace

CLetter::CLetter() : m_faceName(DefaultFaceName())
{
    CalcSize();
}

CLetter::CLetter(uint32_t character, const wxString& faceName, bool italic, bool bold, int pixHeight,
                 const wxColour& colour, int alpha)
    : m_char(character),
      m_pixHeight(pixHeight),
      m_bold(bold),
      m_italic(italic),
      m_faceName(faceName),
      m_colour(colour),
      m_alpha(alpha)
{
    CalcSize();
}

CLetter CLetter::NewLine()
{
    CLetter letter;
    letter.m_char = 10;
    // The default constructor measured a space; measuring again after the character changes brings
    // the width to 0 and keeps the height of a space.
    letter.CalcSize();
    return letter;
}

CLetter CLetter::NewLetter(uint32_t character) const
{
    // The copy carries over the position as well as the look; only the character and the
    // measurements are renewed.
    CLetter letter(*this);
    letter.m_char = character;
    letter.CalcSize();
    return letter;
}

wxFont CLetter::GetFont() const
{
    // A font of no points is refused by the toolkit; the smallest heights still get one.
    const int points = std::max(1, PointFromPixel(m_pixHeight));
    wxFont font(points, wxFONTFAMILY_DEFAULT, m_italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                m_bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, m_faceName, wxFONTENCODING_DEFAULT);
    font.SetPointSize(points);
    return font;
}

wxString CLetter::GetText() const
{
    if (!IsUnicodeCharacter(m_char))
        return wxString();
    return wxString(wxUniChar(static_cast<wxUint32>(m_char)));
}

void CLetter::SetPos(const wxPoint& pos)
{
    m_x = pos.x;
    m_y = pos.y;
}

void CLetter::SetPixHeight(int pixHeight)
{
    // Clamping comes before the comparison, so asking for 5000 on a letter already at 1000 returns
    // without measuring again.
    pixHeight = std::clamp(pixHeight, kMinPixHeight, kMaxPixHeight);
    if (pixHeight == m_pixHeight)
        return;
    m_pixHeight = pixHeight;
    CalcSize();
}

void CLetter::SetBold(bool bold)
{
    if (bold == m_bold)
        return;
    m_bold = bold;
    CalcSize();
}

void CLetter::SetItalic(bool italic)
{
    if (italic == m_italic)
        return;
    m_italic = italic;
    CalcSize();
}

void CLetter::SetFontName(const wxString& faceName)
{
    if (faceName == m_faceName)
        return;
    m_faceName = faceName;
    CalcSize();
}

bool CLetter::operator==(const CLetter& other) const
{
    // Two unset colours count as equal, and an unset one never equals a set one. Channels are
    // compared only when both are set.
    const bool sameColour =
        m_colour.IsOk() == other.m_colour.IsOk() &&
        (!m_colour.IsOk() || (m_colour.Red() == other.m_colour.Red() && m_colour.Green() == other.m_colour.Green() &&
                              m_colour.Blue() == other.m_colour.Blue() && m_colour.Alpha() == other.m_colour.Alpha()));
    return m_char == other.m_char && sameColour && m_alpha == other.m_alpha && m_bold == other.m_bold &&
           m_italic == other.m_italic && m_pixHeight == other.m_pixHeight && m_faceName == other.m_faceName;
}

// Must run after any change to the character, face, height, bold or italic. Colour and opacity do
// not affect the extent, and the position is left alone.
void CLetter::CalcSize()
{
    wxScreenDC dc;
    CDCSaver guard(dc);
    guard.add<wxFont>([](const wxDC& d) { return d.GetFont(); }, [](wxDC& d, const wxFont& f) { d.SetFont(f); });
    // Has to come before SetFont, while the DC still holds its previous font.
    guard.Save();
    dc.SetFont(GetFont());
    wxCoord width = 0, height = 0, descent = 0, leading = 0;
    // A line break is as tall as a space and takes no room along the line.
    const wxString text = IsNewLine() ? wxString(" ") : GetText();
    dc.GetTextExtent(text, &width, &height, &descent, &leading);
    if (IsNewLine())
        width = 0;
    m_width = width;
    m_height = height;
    m_descent = descent;
    m_externalLeading = leading;
}

// The end tag closes every record, because the reader treats one without it as cut short. A record
// takes 133 bytes plus 4 for each character of the face name, so "Arial" gives 153.
wxOutputStream& operator<<(wxOutputStream& out, const CLetter& letter)
{
    PutField(out, kTagChar, 4);
    PutU32(out, letter.m_char);
    PutField(out, kTagPos, 8);
    PutInt(out, letter.m_x);
    PutInt(out, letter.m_y);
    PutField(out, kTagSize, 8);
    PutInt(out, letter.m_width);
    PutInt(out, letter.m_height);
    PutField(out, kTagPixHeight, 4);
    PutInt(out, letter.m_pixHeight);
    PutField(out, kTagBold, 1);
    out.PutC(letter.m_bold ? 1 : 0);
    PutField(out, kTagItalic, 1);
    out.PutC(letter.m_italic ? 1 : 0);
    // The size announced must equal what the loop below writes, 4 bytes per character; otherwise
    // the reader would look for the next tag in the wrong place.
    PutField(out, kTagFaceName, static_cast<uint32_t>(4 * letter.m_faceName.length()));
    for (const wxUniChar c : letter.m_faceName)
        PutU32(out, static_cast<uint32_t>(c.GetValue()));
    PutField(out, kTagDescent, 4);
    PutInt(out, letter.m_descent);
    PutField(out, kTagExternalLeading, 4);
    PutInt(out, letter.m_externalLeading);
    PutField(out, kTagColour, 3);
    const wxColour& colour = letter.m_colour;
    // An unset colour is written as black and so reads back as a set one. The colour's own alpha
    // is not stored; the letter's opacity has its own field.
    const unsigned char rgb[3] = {colour.IsOk() ? colour.Red() : (unsigned char)0,
                                  colour.IsOk() ? colour.Green() : (unsigned char)0,
                                  colour.IsOk() ? colour.Blue() : (unsigned char)0};
    out.Write(rgb, 3);
    PutField(out, kTagAlpha, 4);
    PutInt(out, letter.m_alpha);
    PutU32(out, kTagEnd);
    return out;
}

wxInputStream& operator>>(wxInputStream& in, CLetter& letter)
{
    // Cleared first so that a record without a character field ends up invalid. Other fields
    // missing from the record keep the values the letter had before.
    letter.m_char = 0;
    bool complete = false;
    for (;;) {
        uint32_t tag = 0, size = 0;
        if (!GetU32(in, tag))
            break;
        // Tested before a size is read, since the end tag has none; reading one would eat into
        // whatever follows the record.
        if (tag == kTagEnd) {
            complete = true;
            break;
        }
        if (!GetU32(in, size))
            break;
        bool ok = true;
        // Each fixed-size branch also checks the size, so a known tag with an unexpected size
        // falls through to the final branch and is skipped whole.
        if (tag == kTagChar && size == 4) {
            ok = GetU32(in, letter.m_char);
        } else if ((tag == kTagPos || tag == kTagSize) && size == 8) {
            int a = 0, b = 0;
            ok = GetInt(in, a) && GetInt(in, b);
            if (ok && tag == kTagPos)
                letter.m_x = a, letter.m_y = b;
            else if (ok)
                letter.m_width = a, letter.m_height = b;
        } else if ((tag == kTagPixHeight || tag == kTagDescent || tag == kTagExternalLeading || tag == kTagAlpha) &&
                   size == 4) {
            int value = 0;
            ok = GetInt(in, value);
            if (ok && tag == kTagPixHeight)
                letter.m_pixHeight = std::clamp(value, kMinPixHeight, kMaxPixHeight);
            else if (ok && tag == kTagDescent)
                letter.m_descent = value;
            else if (ok && tag == kTagExternalLeading)
                letter.m_externalLeading = value;
            else if (ok)
                letter.m_alpha = std::clamp(value, 0, 255);
        } else if ((tag == kTagBold || tag == kTagItalic) && size == 1) {
            unsigned char flag = 0;
            ok = GetBytes(in, &flag, 1);
            if (ok)
                (tag == kTagBold ? letter.m_bold : letter.m_italic) = flag != 0;
        } else if (tag == kTagFaceName) {
            // Characters are read one by one so that a made-up size costs no memory beyond the
            // bytes really there; bytes of a last, incomplete character are passed over.
            wxString name;
            // A size of 22 gives five characters, and the 2 bytes left over are skipped below.
            for (uint32_t i = 0; ok && i < size / 4; ++i) {
                uint32_t code = 0;
                ok = GetU32(in, code);
                // Zero and codes that are not characters are dropped singly; the rest of the name
                // is kept.
                if (ok && IsUnicodeCharacter(code) && code != 0)
                    name += wxUniChar(static_cast<wxUint32>(code));
            }
            ok = ok && Skip(in, size % 4);
            // The old face name stays unless the whole payload was read.
            if (ok)
                letter.m_faceName = name;
        } else if (tag == kTagColour && size == 3) {
            unsigned char rgb[3];
            ok = GetBytes(in, rgb, 3);
            if (ok)
                letter.m_colour = wxColour(rgb[0], rgb[1], rgb[2], wxALPHA_OPAQUE);
        } else {
            // Consuming exactly the announced size puts the stream at the next tag, so records
            // with additional fields remain readable.
            ok = Skip(in, size);
        }
        if (!ok)
            break;
    }
    // Only the character is cleared on failure; fields read before the break stay changed, so
    // callers must check IsValid before using the letter.
    if (!complete || !IsUnicodeCharacter(letter.m_char))
        letter.m_char = 0;
    return in;
}

void CLuCursorPos::Goto(int index, bool extend)
{
    // The index is stored unchecked; keeping it between 0 and the letter count is up to the
    // caller. With extend the anchor stays and the selection stretches to the index.
    m_end = index;
    if (!extend)
        m_start = index;
}

void CLuCursorPos::Right(bool extend, int count)
{
    if (extend) {
        if (m_end < count)
            ++m_end;
        return;
    }
    // An existing selection collapses to its right edge without a further step: 2 to 5 gives caret
    // 5. Only a bare caret advances, stopping at count, the place after the last letter.
    if (m_start != m_end)
        m_start = Max();
    else if (m_start < count)
        ++m_start;
    m_end = m_start;
}

void CLuCursorPos::Left(bool extend)
{
    if (extend) {
        if (m_end > 0)
            --m_end;
        return;
    }
    // Mirrors Right: a selection from 2 to 5, made in either direction, collapses to 2, and a bare
    // caret stops at 0.
    if (m_start != m_end)
        m_start = Min();
    else if (m_start >= 1)
        --m_start;
    m_end = m_start;
}

bool CLuCursorPos::IsSelected(int index) const
{
    // With equal indexes no letter satisfies this, so a bare caret selects nothing.
    return Min() <= index && index < Max();
}

void CLuCursorPos::Erase(CLetters& letters)
{
    const int low = Min();
    const int high = Max();
    // Checking low first makes the cast sound, as high is never below low. With six letters,
    // anchor 5 and end 2, letters 2, 3 and 4 go and both indexes become 2.
    if (low < 0 || static_cast<size_t>(high) > letters.size())
        return;
    letters.erase(letters.begin() + low, letters.begin() + high);
    m_start = m_end = low;
}

}  // namespace luwx
