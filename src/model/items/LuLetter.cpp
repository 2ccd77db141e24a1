#include "model/items/LuLetter.h"

#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"

LU_REGISTER_OBJ_TYPE(CLuLetter);

std::shared_ptr<CLuLetter> CLuLetter::New()
{
    return LuNew<CLuLetter>();
}

std::shared_ptr<CLuObj> CLuLetter::VNew() const
{
    return New();
}

const std::set<int>& CLuLetter::Tags() const
{
    return NDeclaredTags::Letter();
}
