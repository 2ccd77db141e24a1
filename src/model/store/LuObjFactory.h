#pragma once
// Model objects by stored type id. Archives name the class of every object they hold by one
// of 37 fixed ids; the reader makes an empty object of that class here and fills it.
//
// Each class of a stored id joins the factory from its own source file:
//     LU_REGISTER_OBJ_TYPE(CLuOvalItem);
// which needs a static constexpr int TypeId and a static New() in the class. The model
// library is linked whole, so a class joins even when nothing else names it.

#include <memory>

class CLuObj;

using LuObjMaker = std::shared_ptr<CLuObj> (*)();

// A new object of the class with that type id (its New; Init is not called), or an empty
// pointer for an id that is not stored or whose class is not built in.
std::shared_ptr<CLuObj> CreateNewLuObj(int typeId);

// Whether archives may hold objects of this type id.
bool IsStoredLuObjTypeId(int typeId);

// Adds the maker of a stored type id. Refuses (false) an id that archives never hold and a
// second maker for an id.
bool RegisterLuObjType(int typeId, LuObjMaker maker);

template <class T>
class TLuObjTypeRegistrar {
public:
    TLuObjTypeRegistrar() { RegisterLuObjType(T::TypeId, &Make); }

private:
    static std::shared_ptr<CLuObj> Make() { return T::New(); }
};

#define LU_REGISTER_OBJ_TYPE(Class) \
    static const TLuObjTypeRegistrar<Class> s_luObjTypeRegistrar_##Class
