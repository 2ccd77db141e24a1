#pragma once
// The base of every object of the 3D engine's scene: worlds, models, cameras, shapes,
// primitives, vertices and textures. It carries a 32-bit flag word, whose bits each class
// defines for itself, and a free-text name that the engine never reads.
//
// Names belong to one object: a copy starts without one, and assignment keeps the target's.
//
// Copy makes a new object of the object's own class by copy construction. Each class
// overrides NewCopy and hides Copy with a version that returns its own type.

#include <cstdint>
#include <memory>

#include <wx/string.h>

class wxLU3DObject {
public:
    wxLU3DObject() = default;
    // The flag word only; the copy's name is empty.
    wxLU3DObject(const wxLU3DObject& other) : m_flag(other.m_flag) {}
    virtual ~wxLU3DObject() = default;

    virtual std::uint32_t GetFlag() const { return m_flag; }
    virtual wxString GetName() const { return m_name ? *m_name : wxString(); }
    virtual void SetFlag(std::uint32_t flag) { m_flag = flag; }
    // A null name is the empty name.
    virtual void SetName(const wchar_t* name);
    virtual void SetName(const wxString& name);

    std::unique_ptr<wxLU3DObject> Copy() const { return std::unique_ptr<wxLU3DObject>(NewCopy()); }

    virtual void AddFlag(std::uint32_t bits) { m_flag |= bits; }
    virtual void RemoveFlag(std::uint32_t bits) { m_flag &= ~bits; }

    // The flag word only; the target keeps its name.
    virtual wxLU3DObject& operator=(const wxLU3DObject& other);

protected:
    virtual wxLU3DObject* NewCopy() const { return new wxLU3DObject(*this); }

private:
    std::uint32_t m_flag = 0;
    // Null for the empty name: scenes hold hundreds of thousands of objects, few named.
    std::unique_ptr<wxString> m_name;
};
