// Feeds arbitrary bytes to the reader of the extra property descriptions ("extags" beside the
// executable), as a damaged or hostile file would be. Reading must never crash or read out of
// bounds; every description it keeps is reachable by its index and by its id, and an
// "integer" line's tag has that id.

#include "model/store/ExtraTags.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// One file in memory for the whole run, rewritten for each input: the reader opens it by a
// path like any other, without a file system's costs.
const std::string& FilePath()
{
    static const std::string path = [] {
        const int fd = ::memfd_create("extags", MFD_CLOEXEC);
        Check(fd >= 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

int FileDescriptor()
{
    static const int fd = std::stoi(FilePath().substr(std::string("/proc/self/fd/").size()));
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;  // longer files only slow the search down
    const std::string& path = FilePath();
    Check(::ftruncate(FileDescriptor(), 0) == 0);
    Check(size == 0 || ::pwrite(FileDescriptor(), data, size, 0) == static_cast<ssize_t>(size));

    NPropId::CExtraTagInfoMan man;
    man.Load(wxString::FromUTF8(path));
    Check(man.GetCount() >= 0 && man.GetCount() <= NPropId::CExtraTagInfoMan::kMaxLines);
    for (int i = 0; i < man.GetCount(); ++i) {
        const NPropId::SExtraTagInfo* info = man.GetByIndex(i);
        Check(info != nullptr);
        const NPropId::SExtraTagInfo* byId = man.GetById(info->id);
        Check(byId != nullptr && byId->id == info->id);
        if (info->type == "integer") {
            const auto* tag = man.GetTag(info->id);
            Check(tag != nullptr && tag->Id() == info->id);
        }
    }
    Check(man.GetByIndex(man.GetCount()) == nullptr && man.GetByIndex(-1) == nullptr);
    return 0;
}
