#include "model/store/LuPartOfDoc.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"

LU_REGISTER_OBJ_TYPE(CLuPartOfDoc);

CLuPartOfDoc::CLuPartOfDoc() : m_objects(std::make_shared<LuObjVector>()) {}

std::shared_ptr<CLuPartOfDoc> CLuPartOfDoc::New()
{
    return LuNew<CLuPartOfDoc>();
}

std::shared_ptr<CLuObj> CLuPartOfDoc::VNew() const
{
    return New();
}

const std::set<int>& CLuPartOfDoc::Tags() const
{
    static const std::set<int> none;
    return none;
}

void CLuPartOfDoc::Serialize(CLuArchive& ar)
{
    CLuObj::Serialize(ar);
    ar.SerializeSimple(m_objects.get());
}

void CLuPartOfDoc::CopyTo(LuObjVector* objects) const
{
    if (objects)
        objects->insert(objects->end(), m_objects->begin(), m_objects->end());
}

void CLuPartOfDoc::Add(const LuObjVector* objects)
{
    if (!objects)
        return;
    const LuObjVector added(*objects);  // the bag's own vector may be the one given
    m_objects->insert(m_objects->end(), added.begin(), added.end());
}
