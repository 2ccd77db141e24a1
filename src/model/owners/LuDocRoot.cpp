#include "model/owners/LuDocRoot.h"

#include "model/services/FlashVersion.h"
#include "model/archive/LuArchive.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <limits>

LU_REGISTER_OBJ_TYPE(CLuDocRoot);

using namespace NPropId;

namespace {

// One more than the number, except at the top of the range, where a counter stays rather
// than wrap around to ids already in use.
int Next(int number)
{
    return number == std::numeric_limits<int>::max() ? number : number + 1;
}

// The objects the library may hold.
bool IsLibraryEntry(const ILuObj* object)
{
    return dynamic_cast<const CLuLibrarySymbol*>(object) || dynamic_cast<const CLuFolder*>(object);
}

}  // namespace

CLuDocRoot::CLuDocRoot()
    : m_library(std::make_shared<LuLibraryVector>()), m_variables(std::make_shared<LuVariableVector>())
{
}

std::shared_ptr<CLuDocRoot> CLuDocRoot::New()
{
    return LuNew<CLuDocRoot>();
}

std::shared_ptr<CLuObj> CLuDocRoot::VNew() const
{
    return New();
}

void CLuDocRoot::Init()
{
    auto page = CLuPage::New();
    page->Set(ip_Title, GetNewPageName(false));
    InsertPageAt(0, page);
    page->Init();
    SetNewId(page);
}

const std::set<int>& CLuDocRoot::Tags() const
{
    return NDeclaredTags::DocRoot();
}

void CLuDocRoot::Serialize(CLuArchive& ar)
{
    CLuPageOwner::Serialize(ar);
    if (!ar.IsSaving() && ar.GetVersion() < kFirstVersionWithFullLibrary) {
        std::vector<std::shared_ptr<CLuMovieClip>> clips;
        ar.Serialize(&clips);
        m_library->insert(m_library->end(), clips.begin(), clips.end());
    } else {
        ar.Serialize(m_library.get());
        // Anything else in the library would be shown and published as a symbol it is not.
        if (!ar.IsSaving() && !std::all_of(m_library->begin(), m_library->end(),
                                           [](const auto& entry) { return IsLibraryEntry(entry.get()); }))
            ar.Fail(CLuArchive::fa_WrongClass);
    }
    if (ar.GetVersion() > kLastVersionWithoutVariables)
        SerializeVariables(ar);
    if (!ar.IsSaving()) {
        m_loaded = true;
        NotifyDocRoot();
    }
}

void CLuDocRoot::ReadFile(wxInputStream& in)
{
    CLuArchive::ReadFile(in, *this);
    UpdateObjId();
}

int CLuDocRoot::Get(const TTag<int>& tag) const
{
    if (tag.Id() == ip_FramePerSecOld.Id()) {
        if (CLuPageOwner::IsStored(ip_FramePerSec))
            return static_cast<int>(CLuPageOwner::Get(ip_FramePerSec));
        return CLuPageOwner::Get(ip_FramePerSecOld);
    }
    if (tag.Id() == ip_FlashVersion.Id())
        return FlashVerToIndex(CLuPageOwner::Get(ip_FlashVersion));
    return CLuPageOwner::Get(tag);
}

double CLuDocRoot::Get(const TTag<double>& tag) const
{
    if (tag.Id() == ip_FramePerSec.Id() && !CLuPageOwner::IsStored(ip_FramePerSec) &&
        CLuPageOwner::IsStored(ip_FramePerSecOld))
        return CLuPageOwner::Get(ip_FramePerSecOld);
    return CLuPageOwner::Get(tag);
}

void CLuDocRoot::Set(const TTag<int>& tag, int value)
{
    if (tag.Id() == ip_FramePerSecOld.Id()) {
        Set(ip_FramePerSec, static_cast<double>(value));
        return;
    }
    if (tag.Id() == ip_FlashVersion.Id()) {
        CLuPageOwner::Set(ip_FlashVersion, IndexToFlashVer(value));
        return;
    }
    CLuPageOwner::Set(tag, value);
}

void CLuDocRoot::Set(const TTag<double>& tag, double value)
{
    CLuPageOwner::Set(tag, value);
    if (tag.Id() == ip_FramePerSec.Id()) {
        DeleteValue(ip_FramePerSecOld);
        NotifyDocRoot();
    }
}

void CLuDocRoot::GetUITags(std::set<int>* ids) const
{
    static const std::set<int> shown = [] {
        std::set<int> set = NDeclaredTags::DocRoot();
        for (const auto* hidden : {&ip_NewMC_Number, &ip_NewDP_Number, &ip_NewFB_Number, &ip_NewObject_Id})
            set.erase(hidden->Id());
        set.erase(ip_MaskOutOfRange.Id());
        return set;
    }();
    *ids = shown;
}

int CLuDocRoot::TagAccess(int id) const
{
    if (id == ip_PageSize_X.Id() || id == ip_PageSize_Y.Id())
        return ta_Read;
    if (id == ip_Protect.Id() || id == ip_Compress.Id() || id == ip_Synchronize.Id()) {
        if (IndexToFlashVer(Get(ip_FlashVersion)) <= kLastFlashLiteVersion)
            return ta_Read;
    }
    return ta_Read | ta_Write;
}

void CLuDocRoot::SetNewId(const std::shared_ptr<ILuObj>& object)
{
    if (!object)
        return;
    const int id = Get(ip_NewObject_Id);
    Set(ip_NewObject_Id, Next(id));
    object->Set(ip_ObjectId, id);
}

void CLuDocRoot::UpdateObjId()
{
    int next = Get(ip_NewObject_Id);
    const auto raise = [&next](const LuPageVector& pages) {
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            next = std::max(next, Next((*it)->Get(ip_ObjectId)));
    };
    raise(*GetPageVector());
    AnySymbol([&raise](const CLuLibrarySymbol& symbol) {
        raise(*symbol.GetPageVector());
        return false;
    });
    Set(ip_NewObject_Id, next);
}

wxString CLuDocRoot::NameForSelected() const
{
    return NLocDependString::rs_objtype_docroot;
}

wxString CLuDocRoot::GetTitle(int) const
{
    return NLocDependString::rs_document;
}

int CLuDocRoot::GetLibraryItemCount() const
{
    return static_cast<int>(m_library->size());
}

std::shared_ptr<ILuObj> CLuDocRoot::GetLibraryItemAt(int index) const
{
    if (index < 0 || index >= GetLibraryItemCount())
        return nullptr;
    return (*m_library)[index];
}

void CLuDocRoot::InsertLibraryItemAt(int index, const std::shared_ptr<ILuObj>& object)
{
    // A page or an item in the library would make a file that cannot be read back.
    auto entry = std::dynamic_pointer_cast<CLuObj>(object);
    if (!entry || !IsLibraryEntry(entry.get()) || index < 0 || index > GetLibraryItemCount())
        return;
    m_library->insert(m_library->begin() + index, std::move(entry));
}

void CLuDocRoot::RemoveLibraryItemAt(int index)
{
    if (index < 0 || index >= GetLibraryItemCount())
        return;
    m_library->erase(m_library->begin() + index);
}

bool CLuDocRoot::RemoveLibraryItem(const std::shared_ptr<ILuObj>& object)
{
    const auto it = std::find_if(m_library->begin(), m_library->end(),
                                 [&object](const auto& entry) { return entry.get() == object.get(); });
    if (!object || it == m_library->end())
        return false;
    m_library->erase(it);
    return true;
}

void CLuDocRoot::RemoveLibraryItems(const std::set<int>& indices)
{
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        RemoveLibraryItemAt(*it);
}

void CLuDocRoot::NotifyDocRoot()
{
    const auto root = std::dynamic_pointer_cast<CLuDocRoot>(weak_from_this().lock());
    if (!root)
        return;
    NotifyDocRootImpl(root);
    // A symbol the library names more than once is handed the root once.
    std::unordered_set<const ILuObj*> seen;
    for (const auto& entry : *m_library) {
        if (auto* symbol = dynamic_cast<CLuLibrarySymbol*>(entry.get()); symbol && seen.insert(entry.get()).second)
            symbol->NotifyDocRoot(root);
    }
}

bool CLuDocRoot::AnySymbol(const std::function<bool(const CLuLibrarySymbol&)>& ask) const
{
    // Each symbol is asked once, however often the library names it: the answers are the same.
    std::unordered_set<const ILuObj*> seen;
    return std::any_of(m_library->begin(), m_library->end(), [&ask, &seen](const auto& entry) {
        const auto* symbol = dynamic_cast<const CLuLibrarySymbol*>(entry.get());
        return symbol && seen.insert(entry.get()).second && ask(*symbol);
    });
}

bool CLuDocRoot::HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const
{
    return CLuPageOwner::HasMovieClip(target, visited) ||
           AnySymbol([&](const CLuLibrarySymbol& symbol) { return symbol.HasMovieClip(target, visited); });
}

bool CLuDocRoot::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                               ILuDrawingPadHolder::Visited& visited) const
{
    return CLuPageOwner::HasDrawingPad(target, visited) ||
           AnySymbol([&](const CLuLibrarySymbol& symbol) { return symbol.HasDrawingPad(target, visited); });
}

void CLuDocRoot::CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                                   ILuMovieClipHolder::Visited& visited) const
{
    CLuPageOwner::CollectMovieClips(result, visited);
    AnySymbol([&](const CLuLibrarySymbol& symbol) {
        symbol.CollectMovieClips(result, visited);
        return false;
    });
}

void CLuDocRoot::CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                                    ILuDrawingPadHolder::Visited& visited) const
{
    CLuPageOwner::CollectDrawingPads(result, visited);
    AnySymbol([&](const CLuLibrarySymbol& symbol) {
        symbol.CollectDrawingPads(result, visited);
        return false;
    });
}

template <class Symbol>
wxString CLuDocRoot::NewSymbolName(const wxString& prefix) const
{
    int highest = 0;
    for (const auto& entry : *m_library) {
        if (const auto* symbol = dynamic_cast<const Symbol*>(entry.get()))
            highest = std::max(highest, AutoNameCount(symbol->Get(ip_Title), prefix));
    }
    return lulib::wx_format(NLocDependString::rs_new_obj_name, prefix, Next(highest));
}

wxString CLuDocRoot::GetNewMovieClipName() const
{
    return NewSymbolName<CLuMovieClip>(NLocDependString::rs_objtype_movieclip);
}

wxString CLuDocRoot::GetNewDrawingPadName() const
{
    return NewSymbolName<CLuDrawingPad>(NLocDependString::rs_objtype_drawingpad);
}

wxString CLuDocRoot::GetNewFlipbookName() const
{
    return NewSymbolName<CLuDrawingPad>(NLocDependString::rs_objtype_flipbook);
}
