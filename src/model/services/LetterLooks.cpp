#include "model/services/LetterLooks.h"

#include "model/items/LuItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <tuple>
#include <unordered_set>
#include <set>

namespace NLetterLooks {

namespace {

using namespace NPropId;

using SLook = std::tuple<int, wxString, int, int, int, int>;

class CCount {
public:
    explicit CCount(std::size_t most) : m_most(most) {}

    bool Full() const { return m_looks.size() > m_most; }
    std::size_t Looks() const { return m_looks.size(); }

    void Owner(const ILuPageOwner& owner)
    {
        for (int p = 0; p < owner.GetPageCount() && !Full(); ++p)
            if (const auto page = owner.GetPageAt(p)) {
                Items(*page);
                Item(page->GetBackground().get());
                Item(page->GetPrescene().get());
            }
    }

private:
    // Every owner of items once: a group that many pages share is looked into once.
    void Items(const CLuItemOwner& owner)
    {
        if (!m_seen.insert(&owner).second)
            return;
        for (int i = 0; i < owner.GetItemCount() && !Full(); ++i)
            Item(owner.GetItemAt(i).get());
    }

    void Item(const CLuItem* item)
    {
        if (!item || Full())
            return;
        if (const auto* text = dynamic_cast<const CLuTextItem*>(item)) {
            if (!m_seen.insert(text).second)
                return;
            for (int l = 0; l < text->GetLetterCount() && !Full(); ++l)
                Letter(*text->GetLetterAt(l));
        } else if (const auto* owner = dynamic_cast<const CLuItemOwner*>(item)) {
            Items(*owner);
        }
    }

    void Letter(const CLuLetter& letter)
    {
        // Texts name one letter many times over: each letter is looked at once.
        if (!m_seen.insert(&letter).second)
            return;
        m_looks.emplace(letter.Get(ip_LetterCharCode), letter.Get(ip_LetterFontName), letter.Get(ip_LetterFontStyle),
                        letter.Get(ip_LetterFontHeight), letter.Get(ip_ForeColor), letter.Get(ip_Alpha));
    }

    std::size_t m_most;
    std::set<SLook> m_looks;
    std::unordered_set<const void*> m_seen;
};

}  // namespace

std::size_t CountUpTo(const CLuDocRoot& root, std::size_t most)
{
    CCount count(most);
    count.Owner(root);
    // The symbols the pages show, and those only the library holds.
    auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
    ILuMovieClipHolder::Visited clipsVisited;
    root.CollectMovieClips(clips, clipsVisited);
    for (const auto& clip : *clips)
        if (!count.Full() && clip)
            count.Owner(*clip);
    auto pads = std::make_shared<ILuDrawingPadHolder::DrawingPadSet>();
    ILuDrawingPadHolder::Visited padsVisited;
    root.CollectDrawingPads(pads, padsVisited);
    for (const auto& pad : *pads)
        if (!count.Full() && pad)
            count.Owner(*pad);
    for (int i = 0; i < root.GetLibraryItemCount() && !count.Full(); ++i)
        if (const auto* owner = dynamic_cast<const ILuPageOwner*>(root.GetLibraryItemAt(i).get()))
            count.Owner(*owner);
    return count.Looks();
}

}  // namespace NLetterLooks
