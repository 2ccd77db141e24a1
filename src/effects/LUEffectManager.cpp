#include "effects/LUEffectManager.h"

#include "toolbox/StrConv.h"

#include <algorithm>
#include <optional>

#include <dlfcn.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

// The effect of every id that no module offers: named "n/a", id 0, reading nothing and
// drawing nothing.
class wxLUStubEffect : public wxLUEffect {
public:
    const wchar_t* GetName() const override { return L"n/a"; }
    std::int32_t GetID() const override { return 0; }
    const std::int32_t* GetPropertyIDs() const override
    {
        static const std::int32_t none[] = {0};
        return none;
    }
    bool GetRecipe(const Properties_t&, Recipes_t&) const override { return false; }
    int GetEffectType() const override { return 0; }
    int GetEffectCategory() const override { return 0; }
    bool GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const override
    {
        return false;
    }
    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}
};

wxLUEffect* Stub()
{
    static wxLUStubEffect stub;
    return &stub;
}

// The process-wide manager and the folder the next one scans (the executable's when unset).
struct SHolder {
    lulib::TSeam<NEffectHost::TEffectManager> manager;
    std::optional<wxString> folder;
};

SHolder& Holder()
{
    static SHolder holder;
    return holder;
}

}  // namespace

CMyDynamicLibrary::CMyDynamicLibrary(const wxString& path)
{
    dlerror();
    // Symbols bound at once and kept to the module; no message box when it fails.
    if (wxDllType handle = RawLoad(path, wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET)) {
        Attach(handle);
        return;
    }
    const char* message = dlerror();
    m_loadError = message ? wxString::FromUTF8(message) : wxString("the file could not be linked");
}

wxLUEffectManager::~wxLUEffectManager()
{
    for (auto& entry : m_effects)
        if (entry.second->library)
            entry.second->library->Detach();
}

bool wxLUEffectManager::IsSetEffectInfo() const
{
    return m_effectInfoSet;
}

void wxLUEffectManager::SetEffectInfo(const wchar_t* folder)
{
    const wxString path(folder ? folder : L"");
    if (path.empty() || !wxDir::Exists(path))
        return;
    m_effects.clear();
    m_refused.clear();
    wxArrayString files;
    wxDir::GetAllFiles(path, &files, "*.luefc", wxDIR_FILES);
    if (files.empty())
        return;
    // File-name order, so that which module keeps a shared id does not depend on the order in
    // which the file system lists them.
    std::vector<wxString> sorted(files.begin(), files.end());
    std::sort(sorted.begin(), sorted.end());
    for (const wxString& file : sorted)
        ScanFile(file);
    m_effectInfoSet = true;
}

void wxLUEffectManager::ScanFile(const wxString& path)
{
    auto library = std::make_shared<CMyDynamicLibrary>(path);
    if (!library->IsLoaded()) {
        m_refused.push_back({path, library->GetLoadError()});
        return;
    }
    auto getInterface = reinterpret_cast<GetEffectInterfaceFunc>(
        wxDynamicLibrary::RawGetSymbol(library->GetLibHandle(), kGetEffectInterfaceSymbol));
    if (!getInterface) {
        m_refused.push_back({path, wxString("the module has no GetEffectInterface")});
        return;
    }
    const wxLUEffectInterface* table = nullptr;
    try {
        table = getInterface();
    } catch (...) {
        table = nullptr;
    }
    if (!table || !table->GetEffectID) {
        m_refused.push_back({path, wxString("GetEffectInterface answered no table")});
        return;
    }
    // Module answers are outside input: a throwing call ends the module's list there.
    for (unsigned index = 0; index < NEffectHost::kMaxEffectsPerModule; ++index) {
        const GetEffectFunc getEffect = getEffectFunc(library);
        if (!getEffect)
            break;
        try {
            wxLUEffect* effect = getEffect(index);
            if (!effect)
                break;
            const int id = table->GetEffectID(effect);
            // Id 0 names no effect in a unit: an effect claiming it could never be used.
            if (id != 0)
                m_effects.emplace(id, std::make_shared<EFFECT_INFO>(EFFECT_INFO{library, static_cast<int>(index)}));
        } catch (...) {
            break;
        }
    }
    // The scan's own reference ends here: a module that entered no effect is unloaded.
}

void wxLUEffectManager::SetEffectInfoFromExecuteFolder(const wchar_t* subfolder)
{
    wxFileName folder = wxFileName::DirName(luwx::GetModuleDir());
    if (subfolder && *subfolder)
        folder.AppendDir(subfolder);
    SetEffectInfo(folder.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR).wc_str());
}

wxLUEffect* wxLUEffectManager::GetEffect(int id)
{
    const auto found = m_effects.find(id);
    if (found == m_effects.end())
        return nullptr;
    const EFFECT_INFO& info = *found->second;
    if (!info.library)
        return info.effect;
    const GetEffectFunc getEffect = getEffectFunc(info.library);
    if (!getEffect)
        return nullptr;
    try {
        return getEffect(static_cast<unsigned>(info.index));
    } catch (...) {
        return nullptr;
    }
}

bool wxLUEffectManager::GetEffectIDVector(std::vector<int>& ids)
{
    if (m_effects.empty())
        return false;
    for (const auto& entry : m_effects)
        ids.push_back(entry.first);
    return true;
}

const wchar_t* wxLUEffectManager::GetEffectName(int id)
{
    wxLUEffect* effect = GetEffect(id);
    if (!effect)
        return nullptr;
    try {
        return effect->GetName();
    } catch (...) {
        return nullptr;
    }
}

GetEffectFunc wxLUEffectManager::getEffectFunc(const std::shared_ptr<wxDynamicLibrary>& library)
{
    if (!library || !library->IsLoaded())
        return nullptr;
    return reinterpret_cast<GetEffectFunc>(wxDynamicLibrary::RawGetSymbol(library->GetLibHandle(), kGetEffectSymbol));
}

wxLUEffect* wxLUEffectManager::SafeGetEffect(int id)
{
    wxLUEffect* effect = NEffectHost::GetEffectManager().GetEffect(id);
    return effect ? effect : Stub();
}

bool wxLUEffectManager::AddInProcessEffect(wxLUEffect* effect)
{
    if (!effect || effect->GetID() == 0)
        return false;
    auto info = std::make_shared<EFFECT_INFO>();
    info->effect = effect;
    return m_effects.emplace(effect->GetID(), std::move(info)).second;
}

namespace NEffectHost {

wxLUEffectManager& GetEffectManager()
{
    SHolder& holder = Holder();
    if (!holder.manager.Get()) {
        auto manager = std::make_shared<wxLUEffectManager>();
        if (holder.folder)
            manager->SetEffectInfo(holder.folder->wc_str());
        else
            manager->SetEffectInfoFromExecuteFolder(L"");
        holder.manager.Set(std::move(manager));
    }
    return *holder.manager.Get();
}

void UseEffectFolder(const wxString& folder)
{
    Holder().manager.Set(nullptr);
    Holder().folder = folder;
}

TEffectManager SetEffectManager(TEffectManager manager)
{
    return Holder().manager.Set(std::move(manager));
}

}  // namespace NEffectHost
