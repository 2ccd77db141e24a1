#include "model/owners/LuLibrarySymbols.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

LU_REGISTER_OBJ_TYPE(CLuMovieClip);
LU_REGISTER_OBJ_TYPE(CLuDrawingPad);
LU_REGISTER_OBJ_TYPE(CLuFolder);

using namespace NPropId;

CLuLibrarySymbol::CLuLibrarySymbol() : m_variables(std::make_shared<LuVariableVector>()) {}

void CLuLibrarySymbol::Serialize(CLuArchive& ar)
{
    CLuPageOwner::Serialize(ar);
    if (ar.GetVersion() > kLastVersionWithoutVariables)
        SerializeVariables(ar);
}

wxString CLuLibrarySymbol::GetTitle(int) const
{
    return Get(ip_Title);
}

void CLuLibrarySymbol::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    ILuCreateCopy::CreateCopyCore(target);
    const auto copy = std::dynamic_pointer_cast<CLuPageOwner>(target);
    if (!copy)
        return;
    for (const auto& page : *GetPageVector()) {
        if (auto pageCopy = LuCreateCopy<CLuPage>(page))
            copy->GetPageVector()->push_back(pageCopy);
    }
}

void CLuLibrarySymbol::NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root)
{
    NotifyDocRootImpl(root);
}

// Movie clips.

std::shared_ptr<CLuMovieClip> CLuMovieClip::New()
{
    return LuNew<CLuMovieClip>();
}

std::shared_ptr<CLuObj> CLuMovieClip::VNew() const
{
    return New();
}

wxString CLuMovieClip::NameForSelected() const
{
    return NLocDependString::rs_objtype_movieclip;
}

bool CLuMovieClip::HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const
{
    return target.get() == this || CLuPageOwner::HasMovieClip(target, visited);
}

// Drawing pads.

std::shared_ptr<CLuDrawingPad> CLuDrawingPad::New()
{
    return LuNew<CLuDrawingPad>();
}

std::shared_ptr<CLuObj> CLuDrawingPad::VNew() const
{
    return New();
}

const std::set<int>& CLuDrawingPad::Tags() const
{
    return NDeclaredTags::DrawingPad();
}

void CLuDrawingPad::GetUITags(std::set<int>* ids) const
{
    static const std::set<int> pad = [] {
        std::set<int> set = NDeclaredTags::DrawingPad();
        set.erase(ip_SceneLifeTime.Id());
        set.erase(ip_ShowScenes.Id());
        return set;
    }();
    *ids = m_drawingPad ? pad : NDeclaredTags::DrawingPad();
}

wxString CLuDrawingPad::NameForSelected() const
{
    return m_drawingPad ? NLocDependString::rs_objtype_drawingpad : NLocDependString::rs_objtype_flipbook;
}

bool CLuDrawingPad::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                                  ILuDrawingPadHolder::Visited& visited) const
{
    return target.get() == this || CLuPageOwner::HasDrawingPad(target, visited);
}

// Library folders.

std::shared_ptr<CLuFolder> CLuFolder::New()
{
    return LuNew<CLuFolder>();
}

std::shared_ptr<CLuObj> CLuFolder::VNew() const
{
    return New();
}

const std::set<int>& CLuFolder::Tags() const
{
    // The folder's name: without it a folder could neither keep nor show one.
    static const std::set<int> tags = NDeclaredTags::Make({&ip_Title});
    return tags;
}

wxString CLuFolder::NameForSelected() const
{
    return NLocDependString::rs_objtype_folder;
}

wxString CLuFolder::GetTitle(int) const
{
    return Get(ip_Title);
}
