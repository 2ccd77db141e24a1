#pragma once
// A bag of objects (pages, library symbols) carried as one unit, as component files hold
// them.

#include "model/store/LuObj.h"

class CLuPartOfDoc : public lulib::inherit<CLuObj> {
public:
    static constexpr int TypeId = 7330;

    CLuPartOfDoc();
    static std::shared_ptr<CLuPartOfDoc> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
    // The store's body, then the objects as an untyped vector; reading appends to the bag and
    // refuses a page or item that the file names more than once (in the bag or in the lists
    // of what it carries).
    void Serialize(CLuArchive& ar) override;

    // Appends the bag's objects to the given vector.
    void CopyTo(LuObjVector* objects) const;
    // Appends the given objects to the bag.
    void Add(const LuObjVector* objects);

    const std::shared_ptr<LuObjVector>& GetObjects() const { return m_objects; }

private:
    std::shared_ptr<LuObjVector> m_objects;
};
