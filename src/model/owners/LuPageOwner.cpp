#include "model/owners/LuPageOwner.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuSoundItem.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <cassert>
#include <limits>

using namespace NPropId;

CLuPageOwner::CLuPageOwner() : m_pages(std::make_shared<LuPageVector>()) {}

void CLuPageOwner::Bury()
{
    for (const auto& page : *m_pages)
        page->Bury();
}

void CLuPageOwner::Revive()
{
    for (const auto& page : *m_pages)
        page->Revive();
}

void CLuPageOwner::Serialize(CLuArchive& ar)
{
    CLuObj::Serialize(ar);
    // A page belongs to one page list.
    ar.Serialize(m_pages.get(), CLuArchive::kSoleList);
}

const std::set<int>& CLuPageOwner::Tags() const
{
    return NDeclaredTags::PageOwner();
}

void CLuPageOwner::NotifyDocRootImpl(const std::shared_ptr<CLuDocRoot>& root)
{
    for (const auto& page : *m_pages)
        page->NotifyDocRoot(root);
}

int CLuPageOwner::GetPageCount() const
{
    return static_cast<int>(m_pages->size());
}

std::shared_ptr<CLuPage> CLuPageOwner::GetPageAt(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return (*m_pages)[index];
}

void CLuPageOwner::InsertPageAt(int index, const std::shared_ptr<CLuPage>& page)
{
    assert(page);
    if (!page || index < 0 || index > GetPageCount())
        return;
    m_pages->insert(m_pages->begin() + index, page);
}

void CLuPageOwner::RemovePageAt(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    m_pages->erase(m_pages->begin() + index);
}

wxString CLuPageOwner::GetNewPageName(bool exposure) const
{
    const wxString& prefix = exposure ? NLocDependString::rs_objtype_scene : NLocDependString::rs_objtype_page;
    int highest = 0;
    for (const auto& page : *m_pages)
        highest = std::max(highest, AutoNameCount(page->Get(ip_Title), prefix));
    const int next = highest == std::numeric_limits<int>::max() ? highest : highest + 1;
    return lulib::wx_format(NLocDependString::rs_new_obj_name, prefix, next);
}

bool CLuPageOwner::RemovePage(const std::shared_ptr<CLuPage>& page)
{
    const auto it = std::find(m_pages->begin(), m_pages->end(), page);
    if (it == m_pages->end())
        return false;
    m_pages->erase(it);
    return true;
}

void CLuPageOwner::ReplacePageAt(int index, const std::shared_ptr<CLuPage>& page)
{
    assert(page);
    if (!page || index < 0 || index >= GetPageCount())
        return;
    (*m_pages)[index] = page;
}

std::optional<int> CLuPageOwner::GetPageIndex(const std::shared_ptr<CLuPage>& page) const
{
    const auto it = std::find(m_pages->begin(), m_pages->end(), page);
    if (it == m_pages->end())
        return std::nullopt;
    return static_cast<int>(it - m_pages->begin());
}

int CLuPageOwner::PageIdFromTitle(const wxString& title) const
{
    for (const auto& page : *m_pages) {
        if (page->Get(ip_Title) == title)
            return page->Get(ip_ObjectId);
    }
    return 0;
}

int CLuPageOwner::PageIndexFromPageId(int pageId) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if ((*m_pages)[i]->Get(ip_ObjectId) == pageId)
            return i;
    }
    return -1;
}

int CLuPageOwner::PageIdFromPageIndex(int index) const
{
    const auto page = GetPageAt(index);
    return page ? page->Get(ip_ObjectId) : 0;
}

int CLuPageOwner::GetPure(const TTag<int>& tag) const
{
    return Get(tag);
}

luwx::geom::CSizeI CLuPageOwner::GetSize() const
{
    return luwx::geom::CSizeI(Get(ip_PageSize_X), Get(ip_PageSize_Y));
}

void CLuPageOwner::SetSize(const luwx::geom::CSizeI& size)
{
    Set(ip_PageSize_X, size.width());
    Set(ip_PageSize_Y, size.height());
}

const wxImage* CLuPageOwner::GetIcon() const
{
    return m_pages->empty() ? nullptr : m_pages->front()->GetIcon();
}

wxString CLuPageOwner::GetPageTitleAt(int index) const
{
    const auto page = GetPageAt(index);
    return page ? page->GetTitle(index) : wxString();
}

bool CLuPageOwner::HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const
{
    return LuSearchChildrenOnce<ILuMovieClipHolder>(
        this, visited, *m_pages, [&](const auto& page) { return page->HasMovieClip(target, visited); });
}

void CLuPageOwner::CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                                     ILuMovieClipHolder::Visited& visited) const
{
    LuSearchChildrenOnce<ILuMovieClipHolder>(this, visited, *m_pages, [&](const auto& page) {
        page->CollectMovieClips(result, visited);
        return false;
    });
}

bool CLuPageOwner::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                                 ILuDrawingPadHolder::Visited& visited) const
{
    return LuSearchChildrenOnce<ILuDrawingPadHolder>(
        this, visited, *m_pages, [&](const auto& page) { return page->HasDrawingPad(target, visited); });
}

void CLuPageOwner::CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                                      ILuDrawingPadHolder::Visited& visited) const
{
    LuSearchChildrenOnce<ILuDrawingPadHolder>(this, visited, *m_pages, [&](const auto& page) {
        page->CollectDrawingPads(result, visited);
        return false;
    });
}

void CLuPageOwner::CreateVirtualSound()
{
    for (int k = 0; k < GetPageCount(); ++k) {
        const auto& page = (*m_pages)[k];
        page->ClearVirtualSound();
        if (k == 0)
            continue;
        const auto& previous = (*m_pages)[k - 1];
        const int frames = previous->GetFrameCount();
        LuSoundItemVector sounds;
        LuVirtualSoundItemVector continuations;
        previous->GetSoundList(&sounds, &continuations);
        for (const auto& sound : sounds) {
            const int start = sound->Get(ip_StartFrame);
            // A sound that starts only after its page has ended never plays there, so it has
            // nothing to continue (it would start before its own beginning).
            if (start >= frames)
                continue;
            if (start + sound->GetFrameLength() - frames > 0) {
                auto continuation = CLuVirtualSoundItem::New();
                continuation->Set(ip_StartFrame, 0);
                continuation->SetSound(sound, frames - start);
                page->InsertItemAt(0, continuation);
            }
        }
        for (const auto& previousContinuation : continuations) {
            if (previousContinuation->GetFrameLength() - frames > 0) {
                auto continuation = CLuVirtualSoundItem::New();
                continuation->Set(ip_StartFrame, 0);
                continuation->SetSound(previousContinuation->GetSound(),
                                       previousContinuation->GetStartFrame() + frames);
                page->InsertItemAt(0, continuation);
            }
        }
    }
}

void CLuPageOwner::ClearVirtualSound()
{
    for (const auto& page : *m_pages)
        page->ClearVirtualSound();
}
