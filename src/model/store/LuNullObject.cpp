#include "model/store/LuNullObject.h"

#include "model/store/LuObjFactory.h"

LU_REGISTER_OBJ_TYPE(CLuNullObject);

std::shared_ptr<CLuNullObject> CLuNullObject::New()
{
    return LuNew<CLuNullObject>();
}

std::shared_ptr<CLuObj> CLuNullObject::VNew() const
{
    return New();
}

const std::set<int>& CLuNullObject::Tags() const
{
    static const std::set<int> none;
    return none;
}
