#include "model/services/LetterLooks.h"

#include "model/items/LuItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace NLetterLooks {

namespace {

using namespace NPropId;

using SLook = std::tuple<int, wxString, int, int, int, int>;
using LookSet = std::set<SLook>;

// The looks of items and pages, each worked out once: pages share backgrounds, groups and
// symbols, and a text names one letter many times over.
class CLooks {
public:
    explicit CLooks(std::size_t most) : m_most(most) {}

    // The looks a page shows: its own and those of the symbols it shows.
    LookSet Shown(const CLuPage& page)
    {
        LookSet looks = Own(page);
        auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
        ILuMovieClipHolder::Visited clipsVisited;
        page.CollectMovieClips(clips, clipsVisited);
        for (const auto& clip : *clips)
            AddPages(clip.get(), looks);
        auto pads = std::make_shared<ILuDrawingPadHolder::DrawingPadSet>();
        ILuDrawingPadHolder::Visited padsVisited;
        page.CollectDrawingPads(pads, padsVisited);
        for (const auto& pad : *pads)
            AddPages(pad.get(), looks);
        return looks;
    }

private:
    void AddPages(const ILuPageOwner* owner, LookSet& looks)
    {
        for (int p = 0; owner && p < owner->GetPageCount() && looks.size() <= m_most; ++p)
            if (const auto page = owner->GetPageAt(p))
                Add(Own(*page), looks);
    }

    void Add(const LookSet& more, LookSet& looks)
    {
        for (auto it = more.begin(); it != more.end() && looks.size() <= m_most; ++it)
            looks.insert(*it);
    }

    // The page's items, background and prescene.
    const LookSet& Own(const CLuPage& page)
    {
        const auto [at, added] = m_known.try_emplace(&page);
        if (added) {
            LookSet looks = Items(page);
            Add(Item(page.GetBackground().get()), looks);
            Add(Item(page.GetPrescene().get()), looks);
            at->second = std::move(looks);
        }
        return at->second;
    }

    LookSet Items(const CLuItemOwner& owner)
    {
        LookSet looks;
        for (int i = 0; i < owner.GetItemCount() && looks.size() <= m_most; ++i)
            Add(Item(owner.GetItemAt(i).get()), looks);
        return looks;
    }

    const LookSet& Item(const CLuItem* item)
    {
        static const LookSet none;
        if (!item)
            return none;
        const auto [at, added] = m_known.try_emplace(item);
        if (!added)
            return at->second;
        LookSet looks;
        if (const auto* text = dynamic_cast<const CLuTextItem*>(item)) {
            const CLuLetter* last = nullptr;
            for (int l = 0; l < text->GetLetterCount() && looks.size() <= m_most; ++l) {
                const auto letter = text->GetLetterAt(l);
                if (letter.get() == last)
                    continue;
                last = letter.get();
                looks.emplace(letter->Get(ip_LetterCharCode), letter->Get(ip_LetterFontName),
                              letter->Get(ip_LetterFontStyle), letter->Get(ip_LetterFontHeight),
                              letter->Get(ip_ForeColor), letter->Get(ip_Alpha));
            }
        } else if (const auto* owner = dynamic_cast<const CLuItemOwner*>(item)) {
            looks = Items(*owner);
        }
        // The entry made above still stands where it was: a map's entries never move.
        at->second = std::move(looks);
        return at->second;
    }

    std::size_t m_most;
    std::map<const void*, LookSet> m_known;
};

}  // namespace

std::size_t MostOnOnePage(const CLuDocRoot& root, std::size_t most)
{
    CLooks looks(most);
    std::size_t highest = 0;
    const auto pages = [&](const ILuPageOwner* owner) {
        for (int p = 0; owner && p < owner->GetPageCount() && highest <= most; ++p)
            if (const auto page = owner->GetPageAt(p))
                highest = std::max(highest, looks.Shown(*page).size());
    };
    pages(&root);
    for (int i = 0; i < root.GetLibraryItemCount() && highest <= most; ++i)
        pages(dynamic_cast<const ILuPageOwner*>(root.GetLibraryItemAt(i).get()));
    return highest;
}

}  // namespace NLetterLooks
