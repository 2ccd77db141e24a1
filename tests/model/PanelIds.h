#pragma once
// The ids an object offers the property panel, as a value a test can look into.

#include "model/store/LuObj.h"

#include <set>

namespace quillo_test {

inline std::set<int> UITags(const ILuObj& obj)
{
    std::set<int> ids;
    obj.GetUITags(&ids);
    return ids;
}

inline bool Has(const std::set<int>& ids, const NPropId::CTagBase& tag)
{
    return ids.count(tag.Id()) != 0;
}

}  // namespace quillo_test
