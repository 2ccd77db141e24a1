#pragma once
// The file bytes of sound, video and folder items, and the interface through which those
// items hold them.
//
// A CLuBinaryData holds one blob (ip_BinaryData) and is never changed once filled: an owner
// that takes new bytes puts a new object in place, so copies of an item share one object
// safely and an archive writes shared bytes once.

#include "model/store/LuObj.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <wx/string.h>

class CLuArchive;

class CLuBinaryData : public CLuObj {
public:
    static constexpr int TypeId = 0x693D;

    static std::shared_ptr<CLuBinaryData> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // ip_BinaryData only.
    const std::set<int>& Tags() const override;

    // Setting or reading the bytes forgets what was measured of them.
    using CLuObj::Set;
    void Set(const CTagBin& tag, const void* bytes, int length) override;
    void Set(const CTagBin& tag, const binary_t* value) override;
    void CopyPorpertyFrom(const CTagBase& tag, const std::shared_ptr<CLuObj>& source) override;
    void Serialize(CLuArchive& ar) override;

    // The playing time of the bytes as a sound, kept by the first sound item that measured
    // it, so that items sharing one sound measure it once; none before.
    std::optional<double> GetSoundTime() const { return m_soundTime; }
    void KeepSoundTime(double seconds) const { m_soundTime = seconds; }

private:
    mutable std::optional<double> m_soundTime;
};

// An item that holds file bytes in a shared CLuBinaryData. The owner's pointer is never
// empty: each owner makes an empty object in its constructor.
//
// Serialize has the signature of the store's Serialize, so a class that derives from both
// answers both with its own body; that body calls ILuBinaryDataOwner::Serialize by name after
// its item body.
class ILuBinaryDataOwner : public lulib::inherit<ILuSelf, CLuObjTypes> {
public:
    // The owner's own pointer, which SetData and loading replace.
    virtual std::shared_ptr<CLuBinaryData>& GetBinaryData() = 0;

    // The bytes, or null when the data object holds none.
    virtual const unsigned char* GetData();
    // Their number; 0 when there are none.
    virtual int GetDataSize();
    // Puts a new data object holding a copy of the bytes in place (owners that shared the
    // previous one keep it), then OnBinaryDataChanged.
    virtual void SetData(const void* bytes, int length);
    // The same, taking the bytes over without copying them (more than an int can count gives
    // no bytes).
    void TakeData(std::vector<unsigned char>&& bytes);
    // The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits, computed once per
    // change of the bytes; empty when there are no bytes. Equal bytes give equal digests.
    virtual std::shared_ptr<const wxString> GetDataHash();
    // Forgets what was derived from the bytes: the digest here, more in the owners.
    virtual void OnBinaryDataChanged();
    // The data object as a reference, so that bytes shared by several owners are written
    // once. Reading takes the object when it is binary data and otherwise (an object of
    // another class) puts an empty one in place; OnBinaryDataChanged follows either way.
    virtual void Serialize(CLuArchive& ar);

private:
    std::shared_ptr<const wxString> m_dataHash;
};
