/*
 * Turns the frame counts of a symbol's pages into a list of running starts closed by the total
 * length, and answers questions of time from it. At maps an age to a page and frame, and ItemAge
 * builds on At to age a nested item. Pages of 3, 0 and 2 frames give 0, 3, 3, 5.
 */
#include "swfwriters/SymbolTimeline.h"

#include "model/owners/LuPageOwner.h"
#include "model/store/PropId.h"

#include <algorithm>

namespace {

std::vector<int> PageFrames(const CLuPageOwner& symbol)
{
    std::vector<int> frames;
    for (int p = 0; p < symbol.GetPageCount(); ++p) {
        const auto page = symbol.GetPageAt(p);
        // A missing page keeps its place with no frames, so list indexes stay page numbers.
        frames.push_back(page ? page->GetFrameCount() : 0);
    }
    return frames;
}

}  // namespace

CSymbolTimeline::CSymbolTimeline(const CLuPageOwner& symbol)
    : CSymbolTimeline(PageFrames(symbol), symbol.Get(NPropId::ip_LoopMovie))
{
}

CSymbolTimeline::CSymbolTimeline(std::vector<int> pageFrames, bool loops) : m_loops(loops)
{
    m_pageStarts.reserve(pageFrames.size() + 1);
    for (const int frames : pageFrames) {
        m_pageStarts.push_back(m_length);
        // Counting negatives as 0 keeps the starts in ascending order, which the binary search in
        // At needs.
        m_length += std::max(frames, 0);
    }
    m_pageStarts.push_back(m_length);
}

int CSymbolTimeline::GetPageStart(int page) const
{
    if (page < 0)
        return 0;
    return m_pageStarts[std::min(static_cast<size_t>(page), m_pageStarts.size() - 1)];
}

CSymbolTimeline::SPosition CSymbolTimeline::At(int age) const
{
    if (age < 0 || m_length <= 0)
        return {};
    // With length 5, age 7 gives frame 2 when looping and 4 when holding.
    const int frame = m_loops ? age % m_length : std::min(age, m_length - 1);
    // The last page that begins by the frame: pages of no frames are passed over.
    const auto after = std::upper_bound(m_pageStarts.begin(), m_pageStarts.end() - 1, frame);
    const int page = static_cast<int>(after - m_pageStarts.begin()) - 1;
    return {page, frame - m_pageStarts[static_cast<size_t>(page)]};
}

int CSymbolTimeline::ItemAge(int age, int page, int start, int end) const
{
    const SPosition at = At(age);
    if (at.page != page || at.frame < start || at.frame >= end)
        return -1;
    const int first = GetPageStart(page) + start;
    if (!m_loops)
        return age - first;  // held on the last frame, the item ages on
    // On a single page of 10 frames at age 23, an item over 0 to 10 is 23 old, one over 2 to 5 is
    // 1.
    const bool wholeRun = first == 0 && GetPageStart(page) + end >= m_length;
    return wholeRun ? age : at.frame - start;
}
