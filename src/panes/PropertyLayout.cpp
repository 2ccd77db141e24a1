// Breaking the property panel's texts into lines; see PropertyLayout.h.

#include "panes/PropertyLayout.h"

#include <algorithm>
#include <vector>

namespace NPropertyLayout {

namespace {

// The text cut after every space and slash; each piece keeps its own space or slash.
std::vector<wxString> Pieces(const wxString& text)
{
    std::vector<wxString> pieces;
    wxString piece;
    for (wxUniChar c : text) {
        piece += c;
        if (c == ' ' || c == '/') {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

}  // namespace

wxString WrapText(const wxString& text, int width, const TextWidth& measure)
{
    wxString result, line;
    const auto endLine = [&result, &line] {
        wxString done = line;
        while (done.EndsWith(" "))
            done.RemoveLast();
        if (!result.empty())
            result += '\n';
        result += done;
        line.clear();
    };
    for (const wxString& piece : Pieces(text)) {
        wxString trimmed = piece;
        trimmed.Trim();
        if (measure(line + trimmed) <= width) {
            line += piece;
            continue;
        }
        if (!line.empty())
            endLine();
        if (measure(trimmed) <= width) {
            line = piece;
            continue;
        }
        // A word wider than the width alone: as many letters on each line as fit, at least one.
        for (wxUniChar c : piece) {
            if (c == ' ')
                continue;
            if (!line.empty() && measure(line + c) > width)
                endLine();
            line += c;
        }
    }
    if (!line.empty() || result.empty())
        endLine();
    return result;
}

int WidestWord(const wxString& text, const TextWidth& measure)
{
    int widest = 0;
    for (wxString piece : Pieces(text)) {
        piece.Trim();
        widest = std::max(widest, measure(piece));
    }
    return widest;
}

}  // namespace NPropertyLayout
