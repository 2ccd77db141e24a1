#pragma once
// The property store that every object of the document model is.
//
// Values are keyed by the property ids of NPropId. Ints, bools (1 or 0) and doubles (16.16
// fixed point) live in one integer map; texts (UTF-8 followed by four zero bytes) and binary
// values in one byte map. Each class accepts only the ids it declares (Tags): a write of any
// other id is ignored, and a read of an id that is not declared or not stored gives the tag's
// default. Beside the maps an object keeps a point list and a Bézier list, both in hundredths
// and addressed by positions that count from 1.
//
// A class that overrides one Set or Get overload hides the others: it brings them back with
// `using CLuObj::Set; using CLuObj::Get;`.

#include "model/store/LuObjTypes.h"
#include "model/store/PropId.h"
#include "toolbox/Inherit.h"

#include <boost/core/noncopyable.hpp>
#include <memory>
#include <set>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>
#include <wx/string.h>

class CLuArchive;
class CLuObj;

class ILuObj : public lulib::polymorphic, public CLuObjTypes {
public:
    using CTagBase = NPropId::CTagBase;
    using CTagBin = NPropId::CTagBin;
    template <class T>
    using TTag = NPropId::TTag<T>;

    // A shared pointer to this object; empty when it is not held by one.
    virtual std::shared_ptr<ILuObj> SmartThis() = 0;

    // Makes the target's maps and lists copies of this object's; nothing stays shared.
    virtual void CopyMapsTo(CLuObj* target) const = 0;
    virtual void CopyMapsTo(const std::shared_ptr<CLuObj>& target) const = 0;

    // Replace the set with the declared ids, or with the ids the property panel shows.
    virtual void GetTags(std::set<int>* ids) const = 0;
    virtual void GetUITags(std::set<int>* ids) const = 0;

    // Copies the source's stored text, double or int value of a declared id (bool and binary
    // values are not copied); nothing when the source has none. The source must be present.
    virtual void CopyPorpertyFrom(const CTagBase& tag, const std::shared_ptr<CLuObj>& source) = 0;

    virtual void Set(const CTagBin& tag, const void* bytes, int length) = 0;
    virtual void Set(const CTagBin& tag, const binary_t* value) = 0;
    // The stored block, or null. Valid until the object's next change.
    virtual const binary_t* Get(const CTagBin& tag) const = 0;

    virtual void Set(const TTag<wxString>& tag, const wxString& text) = 0;
    virtual void Set(const TTag<wxString>& tag, const wchar_t* text) = 0;
    virtual wxString Get(const TTag<wxString>& tag) const = 0;

    virtual void Set(const TTag<double>& tag, double value) = 0;
    virtual double Get(const TTag<double>& tag) const = 0;
    virtual bool IsStored(const TTag<double>& tag) const = 0;
    virtual void DeleteValue(const TTag<double>& tag) = 0;

    virtual void Set(const TTag<int>& tag, int value) = 0;
    virtual int Get(const TTag<int>& tag) const = 0;
    virtual bool IsStored(const TTag<int>& tag) const = 0;
    virtual void DeleteValue(const TTag<int>& tag) = 0;

    virtual void Set(const TTag<bool>& tag, bool value) = 0;
    virtual bool Get(const TTag<bool>& tag) const = 0;

    const binary_t* operator[](const CTagBin& tag) const { return Get(tag); }
    wxString operator[](const TTag<wxString>& tag) const { return Get(tag); }
    double operator[](const TTag<double>& tag) const { return Get(tag); }
    int operator[](const TTag<int>& tag) const { return Get(tag); }
    bool operator[](const TTag<bool>& tag) const { return Get(tag); }

    // Any value as text and back, by the tag's value type; binary values are neither.
    virtual void SetByString(const CTagBase& tag, const wxString& text) = 0;
    virtual wxString GetAsString(const CTagBase& tag) const = 0;

    // Builds a new object's initial content (the document root, pages); New never calls it.
    virtual void Init() = 0;
    // The object leaves the document while an edit command may still bring it back.
    virtual void Bury() = 0;
    virtual void Revive() = 0;

    // The class's stored type id (see CreateNewLuObj).
    virtual int GetTypeId() const = 0;
    // A new, empty object of the same class.
    virtual std::shared_ptr<CLuObj> VNew() const = 0;
    // Writes or reads the object's body through the archive.
    virtual void Serialize(CLuArchive& ar) = 0;

    enum { ta_Read = 1, ta_Write = 2 };
    // How the property panel may use the id: ta_Read, ta_Write or both.
    virtual int TagAccess(int id) const = 0;
};

class CLuObj : public ILuObj, public std::enable_shared_from_this<CLuObj>, private boost::noncopyable {
public:
    CLuObj() = default;

    std::shared_ptr<ILuObj> SmartThis() override;

    void CopyMapsTo(CLuObj* target) const override;
    void CopyMapsTo(const std::shared_ptr<CLuObj>& target) const override;

    void GetTags(std::set<int>* ids) const override;
    void GetUITags(std::set<int>* ids) const override;

    void CopyPorpertyFrom(const CTagBase& tag, const std::shared_ptr<CLuObj>& source) override;

    void Set(const CTagBin& tag, const void* bytes, int length) override;
    void Set(const CTagBin& tag, const binary_t* value) override;
    const binary_t* Get(const CTagBin& tag) const override;
    // Takes the block over without copying its bytes; nothing for an id the class does not
    // declare.
    void Take(const CTagBin& tag, binary_t&& value);

    void Set(const TTag<wxString>& tag, const wxString& text) override;
    void Set(const TTag<wxString>& tag, const wchar_t* text) override;
    wxString Get(const TTag<wxString>& tag) const override;

    void Set(const TTag<double>& tag, double value) override;
    double Get(const TTag<double>& tag) const override;
    bool IsStored(const TTag<double>& tag) const override;
    void DeleteValue(const TTag<double>& tag) override;

    void Set(const TTag<int>& tag, int value) override;
    int Get(const TTag<int>& tag) const override;
    bool IsStored(const TTag<int>& tag) const override;
    void DeleteValue(const TTag<int>& tag) override;

    void Set(const TTag<bool>& tag, bool value) override;
    bool Get(const TTag<bool>& tag) const override;

    void SetByString(const CTagBase& tag, const wxString& text) override;
    wxString GetAsString(const CTagBase& tag) const override;

    void Init() override {}
    void Bury() override {}
    void Revive() override {}

    void Serialize(CLuArchive& ar) override;

    int TagAccess(int) const override { return ta_Read | ta_Write; }

    // The object's own shared pointer, as New made it; returns it.
    std::shared_ptr<CLuObj> SetSelf(const std::shared_ptr<CLuObj>& self);

    // The ids the class declares, built once per class and shared by its objects.
    virtual const std::set<int>& Tags() const = 0;

    bool IsDeclared(int id) const { return Tags().count(id) != 0; }

    // Whether a value of the id is stored (in either map), and forgetting it, so that reads
    // give the tag's default again: what an exact undo needs to put back a value that was
    // never set.
    bool HasStoredValue(int id) const { return m_ints.count(id) != 0 || m_bytes.count(id) != 0; }
    void ForgetValue(int id)
    {
        m_ints.erase(id);
        m_bytes.erase(id);
    }

    // The maps as stored, for the archive and for checks.
    const byte_map_t& GetByteMap() const { return m_bytes; }
    const int_map_t& GetIntMap() const { return m_ints; }

    // A double as the integer map keeps it: 16.16 fixed point, never 1/65536 off a whole
    // number. Values beyond -32768 ... 32768 saturate.
    static int ToFixed(double value);
    static double FromFixed(int fixed) { return fixed / 65536.0; }
    // A coordinate as the point lists keep it: whole hundredths, halves away from zero.
    static double ToHundredths(double coordinate);

    // The point list (positions from 1; out of range does nothing or gives an empty pointer).
    void SetPointInList(double x, double y, bool flag);
    // Inserts before the point at position, so it cannot append.
    void InsertPointInList(double x, double y, int position, bool flag);
    void ErasePointInList(int position);
    std::shared_ptr<ListPoint> GetOnePointFromList(int position) const;
    // Null when the list is empty.
    point_list_t* GetPointFromList();
    void ClearPointInList();
    // Replaces the list's content with copies of this object's points.
    void CopyPointList(point_list_t* list) const;

    // The Bézier list, the same way; its points are converted to hundredths.
    static void ConvertListPoint(const luwx::geom::CPointF& point, ListPoint* target, bool flag);
    void SetBezierPoints(const luwx::geom::CPointF& p1, bool flag1, const luwx::geom::CPointF& p2, bool flag2,
                         const luwx::geom::CPointF& p3, bool flag3, int code);
    // Inserts before the node at position; the number of nodes + 1 appends. Other positions
    // do nothing.
    void InsertBezierPoint(const luwx::geom::CPointF& p1, bool flag1, const luwx::geom::CPointF& p2, bool flag2,
                           const luwx::geom::CPointF& p3, bool flag3, int position, int code);
    void EraseBezierPoint(int position);
    std::shared_ptr<BezierPoint> GetOneBezierPoint(int position) const;
    bezier_list_t* GetBezierPoints();
    void ClearBezierPoints();
    void CopyBezierPoints(bezier_list_t* list) const;

private:
    // Most objects have neither list: both live apart, made on the first point or node.
    struct SLists {
        point_list_t points;
        bezier_list_t beziers;
    };
    point_list_t& Points();
    bezier_list_t& Beziers();

    friend class CLuArchive;

    byte_map_t m_bytes;
    // The number an archive being written gave the object, valid while m_archiveSerial is
    // that archive's serial (every archive written gets a new one, so a number left from an
    // earlier archive means nothing and is never cleared). The archive that reads the object
    // keeps there which lists named it, beside the serial 0 that no writer has.
    mutable uint32_t m_archiveNumber = 0;
    int_map_t m_ints;
    mutable uint32_t m_archiveSerial = 0;
    std::unique_ptr<SLists> m_lists;
};

// A model object seen from one of its interfaces.
class ILuSelf {
public:
    virtual ~ILuSelf() = default;
    virtual const ILuObj* self() const = 0;
    virtual ILuObj* self() = 0;
};

// Deep copy. A class with data beyond the store overrides CreateCopyCore, calls the base and
// copies the rest.
class ILuCreateCopy : public lulib::inherit<ILuSelf> {
public:
    virtual void CreateCopyCore(const std::shared_ptr<CLuObj>& target);
    // A new object of the same class (VNew) filled by CreateCopyCore.
    virtual std::shared_ptr<CLuObj> CreateCopy();
};

// std::dynamic_pointer_cast for model objects, which remembers for each class of object
// whether it is a T: model classes are built from many interfaces, and a checked cast
// searches that whole tree, comparing class names, every time. Model code runs on one thread.
template <class T>
std::shared_ptr<T> LuObjCast(const std::shared_ptr<ILuObj>& obj)
{
    static_assert(std::is_base_of_v<CLuObj, T>, "for model classes");
    if (!obj)
        return nullptr;
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*obj);
    for (const auto& [seen, is] : known) {
        if (seen == type)
            return is ? std::static_pointer_cast<T>(obj) : nullptr;
    }
    const bool is = dynamic_cast<T*>(obj.get()) != nullptr;
    known.emplace_back(type, is);
    return is ? std::static_pointer_cast<T>(obj) : nullptr;
}

// A deep copy of the object through its ILuCreateCopy, or an empty pointer when it has none.
template <class T>
std::shared_ptr<T> LuCreateCopy(const std::shared_ptr<T>& obj)
{
    auto* copier = dynamic_cast<ILuCreateCopy*>(obj.get());
    if (!copier)
        return nullptr;
    // Checked: a class that forgot its own VNew would hand back an object of its base.
    if constexpr (std::is_base_of_v<CLuObj, T>)
        return LuObjCast<T>(copier->CreateCopy());
    else
        return std::dynamic_pointer_cast<T>(copier->CreateCopy());
}

using LuObjVector = std::vector<std::shared_ptr<ILuObj>>;

// Copies of the objects in order; an object that cannot be copied leaves an empty pointer.
std::shared_ptr<LuObjVector> LuCreateCopyV(const std::shared_ptr<LuObjVector>& objects);

// The usual New: a new T in a shared pointer that knows itself. Init is not called.
template <class T>
std::shared_ptr<T> LuNew()
{
    // The shared pointer tells the object about itself (enable_shared_from_this). Inside an
    // arena (a file being read) object and count come from it.
    return std::allocate_shared<T>(TLuObjAllocator<T>());
}
