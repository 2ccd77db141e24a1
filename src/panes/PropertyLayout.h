#pragma once
// How the property panel fits its texts to its width: a caption, a unit or a check box's text
// is broken into lines that each measure at most the width. Lines break after a space or a
// slash; a word wider than the width alone is broken between letters, so that no line is wider
// than the width unless a single letter is. Nothing is left out: joined again, the lines give
// the text (the spaces at the breaks become the line ends).

#include <functional>
#include <wx/string.h>

namespace NPropertyLayout {

// The width of a piece of text, in pixels.
using TextWidth = std::function<int(const wxString&)>;

// The text with "\n" at its breaks.
wxString WrapText(const wxString& text, int width, const TextWidth& measure);
// The width of the text's widest piece between breaks (without its space): the least width at
// which it breaks only between words.
int WidestWord(const wxString& text, const TextWidth& measure);

}  // namespace NPropertyLayout
