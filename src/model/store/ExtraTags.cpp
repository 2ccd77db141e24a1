#include "model/store/ExtraTags.h"

#include "toolbox/StrConv.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>
#include <wx/convauto.h>
#include <wx/filename.h>

namespace NPropId {

namespace {

constexpr size_t kColumns = 8;

// The size of one character unit in the file: 4 or 2 after a UTF-32 or UTF-16 byte-order
// mark (whose length goes to *bom), else 1.
size_t UnitSize(const std::vector<char>& bytes, size_t* bom)
{
    const auto starts = [&](const char* mark, size_t length) {
        return bytes.size() >= length && std::equal(mark, mark + length, bytes.begin());
    };
    if (starts("\xFF\xFE\0\0", 4) || starts("\0\0\xFE\xFF", 4)) {
        *bom = 4;
        return 4;
    }
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        *bom = 2;
        return 2;
    }
    *bom = 0;
    return 1;
}

// The file's text: its encoding from a byte-order mark, UTF-8 when there is none. Only the
// first kMaxFileBytes are read, cut after the last line end among them (at the end of its
// character unit), so that a line is never cut in the middle of a character.
wxString ReadText(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return wxString();
    std::ifstream in(path.fn_str(), std::ios::binary | std::ios::ate);
    if (!in)
        return wxString();
    // Room for the file as it is (one byte more, to see whether it is longer than the limit),
    // not for the most that is read: a small file needs no large buffer.
    const std::streamoff length = in.tellg();
    in.seekg(0);
    const size_t room = length >= 0 ? std::min(static_cast<size_t>(length), CExtraTagInfoMan::kMaxFileBytes) + 1
                                    : CExtraTagInfoMan::kMaxFileBytes + 1;
    std::vector<char> bytes(room);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    if (bytes.size() > CExtraTagInfoMan::kMaxFileBytes) {
        bytes.pop_back();
        size_t bom = 0;
        const size_t unit = UnitSize(bytes, &bom);
        size_t cut = bytes.size();
        while (cut > bom && bytes[cut - 1] != '\n' && bytes[cut - 1] != '\r')
            --cut;
        if (cut > bom)
            cut = std::min(bytes.size(), bom + (cut - bom + unit - 1) / unit * unit);
        bytes.resize(cut);
    }
    if (bytes.empty())
        return wxString();
    return wxString(bytes.data(), wxConvAuto(), bytes.size());
}

// Calls each(line) for the lines of text, ended by LF, CR LF or CR, until it returns false; a
// final line end opens no further line.
template <class Each>
void ForEachLine(const wxString& text, Each each)
{
    wxString line;
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\r' || c == '\n') {
            if (!each(line))
                return;
            line.clear();
            if (c == '\r') {
                auto next = it;
                ++next;
                if (next != text.end() && *next == '\n')
                    it = next;
            }
        } else {
            line += c;
        }
    }
    if (!line.empty())
        each(line);
}

// Columns between tabs. A run of tabs separates once and tabs at either end open no column,
// so no column is ever empty. "Quoted" columns lose their quotes; a bare "" stays.
std::vector<wxString> SplitColumns(const wxString& line)
{
    std::vector<wxString> columns;
    wxString column;
    auto flush = [&] {
        if (column.empty())
            return;
        if (column.length() > 2 && column[0] == '"' && column.Last() == '"')
            column = column.Mid(1, column.length() - 2);
        columns.push_back(column);
        column.clear();
    };
    for (const wxUniChar c : line) {
        if (columns.size() == kColumns)
            break;
        if (c == '\t')
            flush();
        else
            column += c;
    }
    if (columns.size() < kColumns)
        flush();
    columns.resize(kColumns);
    return columns;
}

}  // namespace

void CExtraTagInfoMan::Load(const wxString& path)
{
    bool heading = true;
    int added = 0;
    ForEachLine(ReadText(path), [&](const wxString& line) {
        if (heading) {
            heading = false;  // the first line names the columns
            return true;
        }
        if (line.find_first_not_of(" \t") == wxString::npos)
            return true;  // blank lines describe nothing
        AddLine(line);
        return ++added < kMaxLines;
    });
}

void CExtraTagInfoMan::AddLine(const wxString& line)
{
    const std::vector<wxString> c = SplitColumns(line);
    SExtraTagInfo info;
    info.type = c[0];
    info.id = luwx::StrToInt(c[1]);
    info.defval = c[2];
    info.minval = c[3];
    info.maxval = c[4];
    info.control = c[5];
    info.caption = c[6];
    info.unit = c[7];
    m_infos.push_back(info);
    const SExtraTagInfo& stored = m_infos.back();
    m_byId[stored.id] = &stored;  // the last line of an id describes it

    // ...but the first "integer" line of an id makes its tag.
    if (stored.type == "integer" && m_tags.find(stored.id) == m_tags.end()) {
        auto range = std::make_unique<TNumericRange<int>>(luwx::StrToInt(stored.defval), luwx::StrToInt(stored.minval),
                                                          luwx::StrToInt(stored.maxval));
        m_tags.emplace(stored.id, std::make_unique<TTag<int>>(stored.id, std::move(range)));
    }
}

const SExtraTagInfo* CExtraTagInfoMan::GetById(int id) const
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

const SExtraTagInfo* CExtraTagInfoMan::GetByIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_infos[static_cast<size_t>(index)];
}

const TTag<int>* CExtraTagInfoMan::GetTag(int id) const
{
    const auto it = m_tags.find(id);
    return it == m_tags.end() ? nullptr : it->second.get();
}

const CExtraTagInfoMan& GetExtraTagInfoMan()
{
    static CExtraTagInfoMan man;
    static const bool loaded = [] {
        man.Load(luwx::GetModuleDir() + wxFileName::GetPathSeparator() + "extags");
        return true;
    }();
    (void)loaded;
    return man;
}

const CTagBase* GetExtraTag(int id)
{
    return GetExtraTagInfoMan().GetTag(id);
}

const SExtraTagInfo* GetExtraTagInfoById(int id)
{
    return GetExtraTagInfoMan().GetById(id);
}

const SExtraTagInfo* GetExtraTagInfoByIndex(int index)
{
    return GetExtraTagInfoMan().GetByIndex(index);
}

}  // namespace NPropId
