#include "model/services/LetterLooks.h"

#include "model/items/LuItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace NLetterLooks {

namespace {

using namespace NPropId;

using SLook = std::tuple<int, wxString, int, int, int, int>;
// Looks by their numbers, sorted, each once. A list that passed the most keeps only its first
// most + 1: whatever shows it is past the most already.
using Looks = std::vector<int>;
using LooksPtr = std::shared_ptr<const Looks>;

// The looks of items, pages and symbols, each worked out once: pages share backgrounds, groups
// and symbols, a text names one letter many times over, and a list that is the only part of
// another with looks is shared, not copied.
class CLooks {
public:
    explicit CLooks(std::size_t most) : m_most(most) {}

    // The most looks that one of the owner's pages shows, or highest when none shows more.
    std::size_t Highest(const ILuPageOwner* owner, std::size_t highest)
    {
        for (int p = 0; owner && p < owner->GetPageCount() && highest <= m_most; ++p) {
            const auto page = owner->GetPageAt(p);
            if (!page)
                continue;
            // The page shows no more looks than its parts together: a page whose parts add up
            // to no more than the highest so far need not be joined up.
            std::size_t upTo = 0;
            for (const auto& part : Parts(*page))
                upTo += part->size();
            if (upTo > highest)
                highest = std::max(highest, Page(*page)->size());
        }
        return highest;
    }

private:
    // The looks of the page's items, background and pre-scene, with those of the symbols its
    // items show.
    LooksPtr Page(const CLuPage& page)
    {
        const auto [entry, added] = Entry(&page);
        if (added)
            entry = Join(Parts(page));
        return entry;
    }

    // The looks of each of the page's items, of its background and of its pre-scene.
    std::vector<LooksPtr> Parts(const CLuPage& page)
    {
        std::vector<LooksPtr> parts;
        for (int i = 0; i < page.GetItemCount(); ++i)
            Add(Item(page.GetItemAt(i).get()), parts);
        Add(Item(page.GetBackground().get()), parts);
        Add(Item(page.GetPrescene().get()), parts);
        return parts;
    }

    // The looks of every page of a movie clip or a drawing pad.
    LooksPtr Symbol(const ILuPageOwner* symbol)
    {
        if (!symbol)
            return Empty();
        const auto [entry, added] = Entry(symbol);
        if (added) {
            std::vector<LooksPtr> parts;
            for (int p = 0; p < symbol->GetPageCount(); ++p)
                if (const auto page = symbol->GetPageAt(p))
                    Add(Page(*page), parts);
            entry = Join(parts);
        }
        return entry;
    }

    LooksPtr Items(const CLuItemOwner& owner)
    {
        std::vector<LooksPtr> parts;
        for (int i = 0; i < owner.GetItemCount(); ++i)
            Add(Item(owner.GetItemAt(i).get()), parts);
        return Join(parts);
    }

    // A text's letters, a group's members, a symbol's pages; nothing for any other item.
    LooksPtr Item(const CLuItem* item)
    {
        const EKind kind = item ? Kind(*item) : kNone;
        if (kind == kNone)
            return Empty();
        if (kind == kClip)
            return Symbol(dynamic_cast<const CLuMovieClipItem&>(*item).GetMovieClip().get());
        if (kind == kPad)
            return Symbol(dynamic_cast<const CLuDrawingPadItem&>(*item).GetDrawingPad().get());
        const auto [entry, added] = Entry(item);
        if (!added)
            return entry;
        if (kind == kGroup) {
            entry = Items(dynamic_cast<const CLuItemOwner&>(*item));
            return entry;
        }
        const auto& text = dynamic_cast<const CLuTextItem&>(*item);
        Looks looks;
        const CLuLetter* last = nullptr;
        for (int l = 0; l < text.GetLetterCount(); ++l) {
            const auto letter = text.GetLetterAt(l);
            if (!letter || letter.get() == last)
                continue;
            last = letter.get();
            looks.push_back(Number(*letter));
        }
        entry = Sorted(std::move(looks));
        return entry;
    }

    // The object's entry, and whether it is new. A new entry is empty while it is worked out,
    // so that an object met again inside itself adds nothing; it stays where it is however
    // many entries follow.
    std::pair<LooksPtr&, bool> Entry(const void* object)
    {
        const auto [at, added] = m_known.try_emplace(object, Empty());
        return {at->second, added};
    }

    enum EKind { kNone, kText, kGroup, kClip, kPad };

    // What the item is to the count, asked of its class once: casts to classes beside its own
    // are slow, and a page names its background as often as there are pages.
    EKind Kind(const CLuItem& item)
    {
        const auto [at, added] = m_kinds.try_emplace(&typeid(item), kNone);
        if (added) {
            if (dynamic_cast<const CLuTextItem*>(&item))
                at->second = kText;
            else if (dynamic_cast<const CLuItemOwner*>(&item))
                at->second = kGroup;
            else if (dynamic_cast<const CLuMovieClipItem*>(&item))
                at->second = kClip;
            else if (dynamic_cast<const CLuDrawingPadItem*>(&item))
                at->second = kPad;
        }
        return at->second;
    }

    // The number of the letter's look, the same for every letter that looks the same.
    int Number(const CLuLetter& letter)
    {
        const auto known = m_letters.find(&letter);
        if (known != m_letters.end())
            return known->second;
        const SLook look(letter.Get(ip_LetterCharCode), letter.Get(ip_LetterFontName), letter.Get(ip_LetterFontStyle),
                         letter.Get(ip_LetterFontHeight), letter.Get(ip_ForeColor), letter.Get(ip_Alpha));
        const int number = m_numbers.try_emplace(look, int(m_numbers.size())).first->second;
        m_letters.emplace(&letter, number);
        return number;
    }

    static void Add(LooksPtr looks, std::vector<LooksPtr>& parts)
    {
        if (!looks->empty())
            parts.push_back(std::move(looks));
    }

    // The looks of all the parts: the one part itself when there is only one.
    LooksPtr Join(const std::vector<LooksPtr>& parts)
    {
        if (parts.empty())
            return Empty();
        if (parts.size() == 1)
            return parts.front();
        Looks looks;
        for (const auto& part : parts)
            looks.insert(looks.end(), part->begin(), part->end());
        return Sorted(std::move(looks));
    }

    LooksPtr Sorted(Looks looks) const
    {
        std::sort(looks.begin(), looks.end());
        looks.erase(std::unique(looks.begin(), looks.end()), looks.end());
        if (looks.size() > m_most + 1)
            looks.resize(m_most + 1);
        return std::make_shared<const Looks>(std::move(looks));
    }

    static LooksPtr Empty()
    {
        static const LooksPtr none = std::make_shared<const Looks>();
        return none;
    }

    std::size_t m_most;
    std::unordered_map<const void*, LooksPtr> m_known;
    std::unordered_map<const CLuLetter*, int> m_letters;
    std::unordered_map<const std::type_info*, EKind> m_kinds;
    std::map<SLook, int> m_numbers;
};

}  // namespace

std::size_t MostOnOnePage(const CLuDocRoot& root, std::size_t most)
{
    CLooks looks(most);
    std::size_t highest = looks.Highest(&root, 0);
    for (int i = 0; i < root.GetLibraryItemCount() && highest <= most; ++i)
        highest = looks.Highest(dynamic_cast<const ILuPageOwner*>(root.GetLibraryItemAt(i).get()), highest);
    return highest;
}

}  // namespace NLetterLooks
