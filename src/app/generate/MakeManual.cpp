// Typesets the user's manual as a PDF and writes the readme as an HTML page, both from plain
// text sources: a first line "# title", "## " section headings, "- " list entries, and
// paragraphs of lines separated by blank lines. Run at build time:
//     MakeManual <manual.txt> <readme.txt> <manual.pdf> <readme.html>

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns two marked-up text files into a PDF manual and an HTML readme. ReadBlocks cuts a file into
// SBlock records, and main passes the manual's records to WritePdf and the readme's to WriteHtml.
// WritePdf feeds a CTypesetter, which keeps a running height on the current page and starts a new
// page when a line would not fit. Both writers rely on a first block that is a title, which
// ReadBlocks checks. Both texts are read before either output is opened, so a bad input leaves
// existing outputs untouched.
struct SBlock {
    enum EKind { title, heading, paragraph, entry };
    EKind kind;
    std::string text;
};

// Gives false for a file that cannot be opened, holds no text, or has something other than a title
// as its first block; blocks may already be partly filled then. Blank lines before the title do no
// harm.
bool ReadBlocks(const char* path, std::vector<SBlock>& blocks)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    bool open = false;  // a paragraph that the next line continues
    while (std::getline(in, line)) {
        // Text with CRLF line ends may keep the '\r' after getline; left in place, it would stop a
        // blank line from counting as empty and so from ending a paragraph.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            open = false;
        } else if (line.rfind("## ", 0) == 0) {
            blocks.push_back({SBlock::heading, line.substr(3)});
            // A heading is one line long: text directly below it starts a paragraph of its own.
            open = false;
        } else if (line.rfind("# ", 0) == 0) {
            blocks.push_back({SBlock::title, line.substr(2)});
            open = false;
        } else if (line.rfind("- ", 0) == 0) {
            blocks.push_back({SBlock::entry, line.substr(2)});
            // Entries continue like paragraphs: "- one" followed by "two" becomes the single entry
            // "one two".
            open = true;
        } else if (open) {
            // Here open is true only after a paragraph or entry was pushed, so back() exists and
            // is the block to extend.
            blocks.back().text += " " + line;
        } else {
            blocks.push_back({SBlock::paragraph, line});
            open = true;
        }
    }
    return !blocks.empty() && blocks.front().kind == SBlock::title;
}

// Works in one pass over the source, so the '&' of an inserted entity is not escaped again: "a<b"
// gives "a&lt;b". Bytes of multi-byte UTF-8 characters match none of the cases and pass through
// unchanged.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// ---- the PDF: A4 pages in points, DejaVu Sans

constexpr double kPageWidth = 595.28, kPageHeight = 841.89, kMargin = 64, kFooter = 40;

// Lays blocks down the page in call order. m_y is the top of the next free line, in points from
// the page's top edge. Finish must come last, since it closes the surface to further drawing.
class CTypesetter {
public:
    // An unwritable path does not fail here: cairo hands back a surface in an error state, later
    // calls on it have no effect, and Finish reports the failure.
    explicit CTypesetter(const char* path) : m_surface(cairo_pdf_surface_create(path, kPageWidth, kPageHeight))
    {
        // Fixed dates keep every build's file the same.
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATE_DATE, "2026-01-01T00:00:00Z");
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_MOD_DATE, "2026-01-01T00:00:00Z");
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Quillo");
        m_cr = cairo_create(m_surface);
        m_y = kMargin;
    }
    ~CTypesetter()
    {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    // The class owns both cairo handles, and a copy would release them a second time.
    CTypesetter(const CTypesetter&) = delete;
    CTypesetter& operator=(const CTypesetter&) = delete;

    void Title(const std::string& text)
    {
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, text.c_str());
        Block(text, "DejaVu Sans Bold 24", 0, 0.17, 0.24, 0.42, 18);
        cairo_set_source_rgb(m_cr, 0.35, 0.55, 0.78);
        // Block has already moved m_y 18 points below the text, so the rule sits 10 points under
        // the title; the 14 added afterwards leave 20 clear points below the rule.
        cairo_rectangle(m_cr, kMargin, m_y - 8, kPageWidth - 2 * kMargin, 2);
        cairo_fill(m_cr);
        m_y += 14;
    }
    void Heading(const std::string& text)
    {
        // A heading never stands alone at the foot of a page.
        if (m_y > kPageHeight - kMargin - kFooter - 90)
            NewPage();
        m_y += 8;
        Block(text, "DejaVu Sans Bold 15", 0, 0.17, 0.24, 0.42, 6);
    }
    void Paragraph(const std::string& text) { Block(text, "DejaVu Sans 10.5", 0, 0.1, 0.1, 0.1, 8); }
    void Entry(const std::string& text) { Block(text, "DejaVu Sans 10.5", 16, 0.1, 0.1, 0.1, 4, true); }
    bool Finish()
    {
        // NewPage numbers only the pages it leaves, so the last page gets its number here.
        Footer();
        // Finishing writes out what is still pending, so the status is read only afterwards, to
        // take in errors from that last write.
        cairo_surface_finish(m_surface);
        return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
    }

private:
    // The text wrapped to the column; a list entry has a dot before its first line.
    void Block(const std::string& text, const char* font, double indent, double r, double g, double b, double after,
               bool dot = false)
    {
        PangoLayout* layout = pango_cairo_create_layout(m_cr);
        PangoFontDescription* description = pango_font_description_from_string(font);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        // Pango measures in units of 1/PANGO_SCALE point. The indent comes off the width, keeping
        // the right edge in line with unindented text: 467.28 points for a paragraph, 451.28 for
        // an entry.
        pango_layout_set_width(layout, int((kPageWidth - 2 * kMargin - indent) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_spacing(layout, 2 * PANGO_SCALE);
        pango_layout_set_text(layout, text.c_str(), -1);
        // Line by line, so that a paragraph may go on over the page.
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        bool first = true;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            const double height = double(logical.height) / PANGO_SCALE;
            // Lines end at 841.89 - 64 - 40 = 737.89 points, which keeps them above the footer at
            // 785.89. The test precedes the dot, so the dot lands on the same page as its line.
            if (m_y + height > kPageHeight - kMargin - kFooter)
                NewPage();
            if (first && dot) {
                cairo_set_source_rgb(m_cr, 0.35, 0.55, 0.78);
                cairo_arc(m_cr, kMargin + 6, m_y + height / 2, 2.2, 0, 6.2832);
                cairo_fill(m_cr);
            }
            first = false;
            const int baseline = pango_layout_iter_get_baseline(it);
            // Pango counts both values from the top of the layout; their difference is the
            // baseline's depth within this line, which stays valid after a page change.
            const double offset = double(baseline - logical.y) / PANGO_SCALE;
            // Set anew for each line, because the dot and the footer of a page just ended leave
            // their own colours in the context.
            cairo_set_source_rgb(m_cr, r, g, b);
            cairo_move_to(m_cr, kMargin + indent + double(logical.x) / PANGO_SCALE, m_y + offset);
            pango_cairo_show_layout_line(m_cr, pango_layout_iter_get_line_readonly(it));
            m_y += height;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        g_object_unref(layout);
        m_y += after;
    }
    void NewPage()
    {
        // The footer must be drawn before cairo_show_page, which ends the page, and before m_page
        // goes up.
        Footer();
        cairo_show_page(m_cr);
        m_y = kMargin;
        ++m_page;
    }
    void Footer()
    {
        PangoLayout* layout = pango_cairo_create_layout(m_cr);
        PangoFontDescription* description = pango_font_description_from_string("DejaVu Sans 8.5");
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        pango_layout_set_text(layout, std::to_string(m_page).c_str(), -1);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        cairo_set_source_rgb(m_cr, 0.45, 0.45, 0.45);
        // Unlike a single layout line, a whole layout is placed by its top left corner, so no
        // baseline offset is needed.
        cairo_move_to(m_cr, (kPageWidth - w) / 2, kPageHeight - kMargin + 8);
        pango_cairo_show_layout(m_cr, layout);
        g_object_unref(layout);
    }

    cairo_surface_t* m_surface;
    cairo_t* m_cr = nullptr;
    double m_y = 0;
    int m_page = 1;
};

bool WritePdf(const std::vector<SBlock>& blocks, const char* path)
{
    CTypesetter pdf(path);
    for (const SBlock& block : blocks) {
        switch (block.kind) {
        case SBlock::title:
            pdf.Title(block.text);
            break;
        case SBlock::heading:
            pdf.Heading(block.text);
            break;
        case SBlock::paragraph:
            pdf.Paragraph(block.text);
            break;
        case SBlock::entry:
            pdf.Entry(block.text);
            break;
        }
    }
    return pdf.Finish();
}

// Needs at least one block, because the page title is taken from the first.
bool WriteHtml(const std::vector<SBlock>& blocks, const char* path)
{
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
         << Escaped(blocks.front().text) << "</title>\n"
         << "<style>\nbody { font-family: \"DejaVu Sans\", sans-serif; max-width: 46em; margin: 2em auto; "
            "padding: 0 1em; line-height: 1.5; color: #222; }\nh1 { color: #2b3d6b; border-bottom: 2px solid "
            "#5a8cc8; }\nh2 { color: #2b3d6b; margin-top: 1.6em; }\n</style>\n</head>\n<body>\n";
    bool inList = false;
    for (const SBlock& block : blocks) {
        // Consecutive entries share one list, even with blank lines between them in the source;
        // the first block of another kind closes it.
        if (inList && block.kind != SBlock::entry) {
            html << "</ul>\n";
            inList = false;
        }
        switch (block.kind) {
        case SBlock::title:
            html << "<h1>" << Escaped(block.text) << "</h1>\n";
            break;
        case SBlock::heading:
            html << "<h2>" << Escaped(block.text) << "</h2>\n";
            break;
        case SBlock::paragraph:
            html << "<p>" << Escaped(block.text) << "</p>\n";
            break;
        case SBlock::entry:
            if (!inList)
                html << "<ul>\n";
            inList = true;
            html << "<li>" << Escaped(block.text) << "</li>\n";
            break;
        }
    }
    // Closes the list when the text ends with an entry.
    if (inList)
        html << "</ul>\n";
    html << "</body>\n</html>\n";
    std::ofstream out(path, std::ios::binary);
    out << html.str();
    // Flushing brings out write errors before the result is taken; a failed open also gives false,
    // as the stream is already in a failed state.
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: MakeManual <manual.txt> <readme.txt> <manual.pdf> <readme.html>\n");
        return 2;
    }
    std::vector<SBlock> manual, readme;
    if (!ReadBlocks(argv[1], manual) || !ReadBlocks(argv[2], readme)) {
        std::fprintf(stderr, "MakeManual: cannot read %s or %s (a first line \"# title\" is needed)\n", argv[1],
                     argv[2]);
        return 1;
    }
    if (!WritePdf(manual, argv[3]) || !WriteHtml(readme, argv[4])) {
        std::fprintf(stderr, "MakeManual: cannot write %s or %s\n", argv[3], argv[4]);
        // Both outputs go, even if only one failed, so the build is not left with half a pair.
        std::remove(argv[3]);
        std::remove(argv[4]);
        return 1;
    }
    return 0;
}
