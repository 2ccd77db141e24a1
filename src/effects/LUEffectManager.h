#pragma once
// The effect host: finds the text-effect modules (*.luefc) in a folder, maps every effect id
// to the module that offers it and hands out the effects.
//
// One scan per manager. Modules are taken in file-name order, each linked with its symbols
// bound at once and kept to itself; the first module to offer an id keeps it. A module that
// contributes no effect is unloaded at once, the others stay loaded until the process ends
// (even after the manager is gone), so every effect pointer handed out stays valid until exit.
// Loading is quiet: a file that cannot be linked, lacks GetEffectInterface or answers a null
// table contributes nothing, and is listed with its reason in GetRefusedFiles.
//
// SafeGetEffect never answers null: an id that no module offers gives the one stub effect
// ("n/a", id 0), which draws nothing. It asks the process-wide manager (NEffectHost), made on
// first use and scanning the executable's folder.

#include "effects/LUEffect.h"
#include "toolbox/Seam.h"

#include <map>
#include <memory>
#include <vector>

#include <wx/dynlib.h>
#include <wx/string.h>

// A module linked from a file path; not loaded when the file could not be linked.
class CMyDynamicLibrary : public wxDynamicLibrary {
public:
    explicit CMyDynamicLibrary(const wxString& path);
    // The loader's message when linking failed; empty otherwise.
    const wxString& GetLoadError() const { return m_loadError; }

private:
    wxString m_loadError;
};

class wxLUEffectManager {
public:
    // Where an effect lives: the index-th effect of a module, or (effects registered in-process
    // by tests) the effect itself with no module.
    struct EFFECT_INFO {
        std::shared_ptr<wxDynamicLibrary> library;
        int index = 0;
        wxLUEffect* effect = nullptr;
    };

    // A module file that contributed nothing because it could not be used.
    struct SRefusedFile {
        wxString file;    // the full path
        wxString reason;  // the loader's message, or what the module lacked
    };

    wxLUEffectManager() = default;
    wxLUEffectManager(const wxLUEffectManager&) = delete;
    wxLUEffectManager& operator=(const wxLUEffectManager&) = delete;
    // Detaches every module: none is unloaded.
    virtual ~wxLUEffectManager();

    // Whether a scan found at least one module file.
    virtual bool IsSetEffectInfo() const;
    // Scans the folder. A missing folder changes nothing; otherwise the known effects are
    // replaced by the folder's.
    virtual void SetEffectInfo(const wchar_t* folder);
    // Scans the executable's folder, or the sub-folder of it when subfolder is not empty.
    virtual void SetEffectInfoFromExecuteFolder(const wchar_t* subfolder);
    // The effect of the id, or null.
    virtual wxLUEffect* GetEffect(int id);
    // Appends the known ids in ascending order; false, with ids untouched, when none is known.
    virtual bool GetEffectIDVector(std::vector<int>& ids);
    // The effect's name, or null for an unknown id (or an effect that answers none).
    virtual const wchar_t* GetEffectName(int id);
    // The module's GetEffect, or null.
    virtual GetEffectFunc getEffectFunc(const std::shared_ptr<wxDynamicLibrary>& library);

    // The process-wide manager's effect of the id, or the stub; never null.
    static wxLUEffect* SafeGetEffect(int id);

    // The files of the last scan that contributed nothing because they could not be used, in
    // scan order.
    const std::vector<SRefusedFile>& GetRefusedFiles() const { return m_refused; }

    // For tests: registers an effect of this process under its own id, unless a module or an
    // earlier registration offers the id already. The effect must outlive the manager's use.
    bool AddInProcessEffect(wxLUEffect* effect);

private:
    // Links one module file and registers its effects.
    void ScanFile(const wxString& path);

    bool m_effectInfoSet = false;
    std::map<int, std::shared_ptr<EFFECT_INFO>> m_effects;
    std::vector<SRefusedFile> m_refused;
};

namespace NEffectHost {

// Most effects read from one module: a module answering more is read no further.
inline constexpr unsigned kMaxEffectsPerModule = 4096;

// The process-wide manager: made on first use, when it scans the executable's folder (or the
// folder given to UseEffectFolder). It stands in for the application object's manager.
wxLUEffectManager& GetEffectManager();

// Drops the process-wide manager; the next use makes one that scans the folder. For tests.
void UseEffectFolder(const wxString& folder);
// Makes the manager the process-wide one (empty: the next use makes one as usual). For tests.
// Answers the manager it replaced.
using TEffectManager = std::shared_ptr<wxLUEffectManager>;
TEffectManager SetEffectManager(TEffectManager manager);
using CScopedEffectManager = lulib::TScopedSeam<TEffectManager, &SetEffectManager>;

}  // namespace NEffectHost
