#include "model/fills/LuColorUnit.h"

#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"

LU_REGISTER_OBJ_TYPE(CLuColorUnit);

std::shared_ptr<CLuColorUnit> CLuColorUnit::New()
{
    return LuNew<CLuColorUnit>();
}

std::shared_ptr<CLuColorUnit> CLuColorUnit::FromRGB(int colour, double point)
{
    auto stop = New();
    stop->Set(NPropId::ip_ColorValue, colour);
    stop->Set(NPropId::ip_ColorPoint, point);
    return stop;
}

std::shared_ptr<CLuObj> CLuColorUnit::VNew() const
{
    return New();
}

const std::set<int>& CLuColorUnit::Tags() const
{
    return NDeclaredTags::ColorUnit();
}
