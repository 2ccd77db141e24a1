#pragma once
// Extra property ids described by the text file "extags" beside the executable. Each line
// after the heading describes one id for the property panel (caption, unit, kind of control);
// lines of type "integer" also make an int tag with a default and a range.

#include "model/store/PropId.h"

#include <deque>
#include <map>
#include <memory>
#include <wx/string.h>

namespace NPropId {

// One line of the file, its tab-separated columns in this order.
struct SExtraTagInfo {
    wxString type;    // "integer" makes an int tag; anything else only describes
    int id = 0;       // decimal, or hexadecimal after 0x
    wxString defval;  // for "integer": default, minimum and maximum, read like the id
    wxString minval;
    wxString maxval;
    wxString control;  // "number": a numeric field in the property panel; else a text field
    wxString caption;  // the property's caption in the property panel
    wxString unit;     // shown after the value
};

// The descriptions of one file, in file order, and the int tags made from them.
class CExtraTagInfoMan {
public:
    CExtraTagInfoMan() = default;
    CExtraTagInfoMan(const CExtraTagInfoMan&) = delete;
    CExtraTagInfoMan& operator=(const CExtraTagInfoMan&) = delete;

    // How much of a file is read: its first kMaxFileBytes (up to the last whole line among
    // them) and its first kMaxLines lines that are not blank; the rest is ignored.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxLines = 10000;

    // Appends the descriptions of the file at path. A missing, unreadable or empty file adds
    // none; blank lines (spaces and tabs only) are skipped; malformed lines never fail
    // (missing columns are empty, bad numbers read as 0).
    void Load(const wxString& path);

    // The description of the last line with that id, or null.
    const SExtraTagInfo* GetById(int id) const;
    // The index-th description in file order (from 0), or null.
    const SExtraTagInfo* GetByIndex(int index) const;
    int GetCount() const { return static_cast<int>(m_infos.size()); }

    // The int tag of the first "integer" line with that id, or null.
    const TTag<int>* GetTag(int id) const;

private:
    void AddLine(const wxString& line);

    std::deque<SExtraTagInfo> m_infos;  // a deque keeps the index's pointers valid
    std::map<int, const SExtraTagInfo*> m_byId;
    std::map<int, std::unique_ptr<TTag<int>>> m_tags;
};

// The descriptions of the "extags" file in the executable's folder (luwx::GetModuleDir),
// read on first use and kept until exit.
const CExtraTagInfoMan& GetExtraTagInfoMan();

const CTagBase* GetExtraTag(int id);
const SExtraTagInfo* GetExtraTagInfoById(int id);
const SExtraTagInfo* GetExtraTagInfoByIndex(int index);

}  // namespace NPropId
