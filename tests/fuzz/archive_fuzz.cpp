// Feeds arbitrary bytes to the archive reader, as a damaged or hostile file would. Reading
// must never crash, hang, overflow the stack or read out of bounds: it either fails with a
// failure code or gives a tree that the writer writes again, and whose second reading
// writes the very same bytes.
//
// Each input is read three times: as a document, the way the program opens one (the root,
// its owned lists and pictures, nothing after the root's body, the id counter renewed), then
// walked as the timeline and the library walk it; as a component file (a bag of objects); and
// as a probe whose body touches every form the reader knows (the store, the untyped vector, an
// owned list, an optional object, a picture, a picture share and a plain reference).

#include "model/archive/LuArchive.h"
#include "model/items/LuItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuSymbolHolders.h"
#include "model/store/LuPartOfDoc.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <type_traits>
#include <wx/mstream.h>

namespace {

class CProbe : public lulib::inherit<CLuObj> {
public:
    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return LuNew<CProbe>(); }
    const std::set<int>& Tags() const override
    {
        static const std::set<int> none;
        return none;
    }
    void Serialize(CLuArchive& ar) override
    {
        CLuObj::Serialize(ar);
        ar.SerializeSimple(&m_bag);
        ar.Serialize(&m_owned);
        ar.SerializeSharedPtr(&m_optional);
        // clang-format off
        ar & m_picture;
        // clang-format on
        ar.SerializeImageShare<SShare>(
            &m_share, [](const SShare& s) { return s.image; },
            [](const wxImage& image) { return std::make_shared<SShare>(SShare{image}); });
        // clang-format off
        ar & m_shown;
        // clang-format on
    }

private:
    struct SShare {
        wxImage image;
    };
    LuObjVector m_bag;
    std::vector<std::shared_ptr<CLuObj>> m_owned;
    std::shared_ptr<CLuPartOfDoc> m_optional;
    wxImage m_picture;
    std::shared_ptr<SShare> m_share;
    std::shared_ptr<ILuObj> m_shown;
};

// Reads the bytes into a new top object of class T; empty when the reader refuses them.
template <class T>
std::shared_ptr<T> Read(const void* data, size_t size)
{
    auto top = LuNew<T>();
    wxMemoryInputStream in(data, size);
    try {
        if constexpr (std::is_same_v<T, CLuDocRoot>) {
            top->ReadFile(in);
        } else {
            CLuArchive ar(in);
            // clang-format off
            ar & *top;
            // clang-format on
        }
    } catch (CLuArchive::failed_to_archive) {
        return nullptr;
    }
    return top;
}

// What the timeline and the library ask of an opened document: every page's length and mask
// runs, every item's mask answer, and the symbols its pages use. A document whose items were
// named many times would make this walk take far longer than its read.
void Walk(const std::shared_ptr<CLuDocRoot>& root)
{
    auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
    ILuMovieClipHolder::Visited visited;
    if (const ILuMovieClipHolder* pages = ILuMovieClipHolder::GetPtr(root))
        pages->CollectMovieClips(clips, visited);
    for (int p = 0; p < root->GetPageCount(); ++p) {
        const auto page = root->GetPageAt(p);
        page->GetFrameCount();
        for (int i = 0; i < page->GetItemCount(); ++i) {
            page->GetItemAt(i)->IsMask();
            page->IsHeadOfMask(i);
        }
    }
}

std::string Write(ILuObj& top)
{
    wxMemoryOutputStream out;
    try {
        CLuArchive ar(out);
        // clang-format off
        ar & top;
        // clang-format on
    } catch (CLuArchive::failed_to_archive) {
        std::abort();  // the reader took something the writer refuses
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

template <class T>
void ReadWriteRead(const uint8_t* data, size_t size)
{
    const auto top = Read<T>(data, size);
    if (!top)
        return;
    if constexpr (std::is_same_v<T, CLuDocRoot>)
        Walk(top);
    const std::string once = Write(*top);
    const auto again = Read<T>(once.data(), once.size());
    if (!again || Write(*again) != once)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;  // longer files only slow the search down
    ReadWriteRead<CLuDocRoot>(data, size);
    ReadWriteRead<CLuPartOfDoc>(data, size);
    ReadWriteRead<CProbe>(data, size);
    return 0;
}
