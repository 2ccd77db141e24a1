/*
 * Finds the local files in a list of addresses copied to the clipboard. GetCopiedFiles picks a
 * format and fetches its bytes, ReadCopiedFiles splits them into lines, and LocalFileBytes turns
 * each address into a file name or rejects it. Rejected addresses are counted, not dropped
 * silently, so a caller can tell that something was left out. The clipboard must already be open.
 */
#include "toolbox/ClipboardUtils.h"
#include "toolbox/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace luwx {

namespace {

// The local file an address names, as the name's bytes; nothing for any other address.
std::optional<std::string> LocalFileBytes(const std::string& address)
{
    static const char kScheme[] = "file:";
    // The scheme matches in either case, so "FILE:/tmp/a" is accepted too.
    if (address.size() < 5 || !std::equal(kScheme, kScheme + 5, address.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return std::nullopt;
    std::string path = address.substr(5);
    if (path.compare(0, 2, "//") == 0) {
        const std::size_t slash = path.find('/', 2);
        if (slash == std::string::npos)
            return std::nullopt;
        const std::string host = path.substr(2, slash - 2);
        if (!host.empty() && host != "localhost")
            return std::nullopt;
        // Erasing up to the slash leaves the absolute path: "//localhost/tmp/a%20b" becomes
        // "/tmp/a%20b", decoded below to "/tmp/a b".
        path.erase(0, slash);
    }
    if (path.empty() || path[0] != '/')
        return std::nullopt;
    // A NUL can be no part of a file's name.
    std::optional<std::string> name = PercentDecoded(path);
    // The test follows the decoding because a "%00" escape becomes a NUL only then.
    if (!name || name->find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

}  // namespace

SCopiedFiles ReadCopiedFiles(const void* bytes, std::size_t size, ECopiedFilesForm form)
{
    const char* text = static_cast<const char*>(bytes);
    // The search is bounded by size, so the bytes need no closing NUL.
    const void* end = text ? std::memchr(text, '\0', size) : nullptr;
    const std::string all = text ? std::string(text, end ? static_cast<const char*>(end) - text : size) : "";
    SCopiedFiles files;
    bool first = true;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t stop = all.find('\n', start);
        if (stop == std::string::npos)
            stop = all.size();
        std::string line = all.substr(start, stop - start);
        start = stop + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first line of this form is the verb and is skipped whatever it says.
        const bool verb = first && form == ECopiedFilesForm::kGnomeCopiedFiles;
        first = false;
        if (verb || line.empty() || (form == ECopiedFilesForm::kUriList && line[0] == '#'))
            continue;
        const auto name = LocalFileBytes(line);
        // A name that can't be converted gives an empty string and is counted under others, like a
        // rejected address.
        const wxString path = name ? wxString(name->c_str(), *wxConvFileName) : wxString();
        if (path.empty())
            ++files.others;
        else
            files.paths.push_back(path);
    }
    return files;
}

std::optional<SCopiedFiles> GetCopiedFiles(wxClipboard* clipboard)
{
    if (!clipboard || !clipboard->IsOpened())
        return std::nullopt;
    const std::pair<const char*, ECopiedFilesForm> forms[] = {
        {"x-special/gnome-copied-files", ECopiedFilesForm::kGnomeCopiedFiles},
        {"text/uri-list", ECopiedFilesForm::kUriList},
    };
    for (const auto& [name, form] : forms) {
        const wxDataFormat format(name);
        if (!clipboard->IsSupported(format))
            continue;
        wxCustomDataObject data(format);
        // If a supported format delivers nothing, the loop tries the next. A delivered list is
        // final, even when it names no local file.
        if (clipboard->GetData(data))
            return ReadCopiedFiles(data.GetData(), data.GetSize(), form);
    }
    return std::nullopt;
}

CClipboardLocker::CClipboardLocker(wxClipboard* clipboard) : m_locker(clipboard) {}

bool CBitmapDataObject::SetData(size_t len, const void* buf)
{
    return wxBitmapDataObject::SetData(len, buf);
}

}  // namespace luwx
