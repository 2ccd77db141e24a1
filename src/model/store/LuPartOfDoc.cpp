#include "model/store/LuPartOfDoc.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuItem.h"
#include "model/owners/LuPage.h"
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

namespace {

// The bag names its pages and items as the lists of a document do, once in the whole file
// (the pages of the movie clips it carries included); its library symbols it may share.
CLuArchive::EOwning BagSharing(const CLuObj& object)
{
    if (dynamic_cast<const CLuPage*>(&object) || dynamic_cast<const CLuItem*>(&object))
        return CLuArchive::kSoleList;
    return CLuArchive::kMayShare;
}

}  // namespace

void CLuPartOfDoc::Serialize(CLuArchive& ar)
{
    CLuObj::Serialize(ar);
    ar.SerializeSimple(m_objects.get(), &BagSharing);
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
