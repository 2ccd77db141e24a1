#pragma once
// Model objects by stored type id. Archives name the class of every object they hold by one
// of 37 fixed ids; the reader makes an empty object of that class here and fills it.
//
// Each class of a stored id joins the factory from its own source file:
//     LU_REGISTER_OBJ_TYPE(CLuOvalItem);
// which needs a static constexpr int TypeId and a static New() in the class. The model
// library is linked whole, so a class joins even when nothing else names it.

#include "model/store/LuObjArena.h"

#include <memory>
#include <type_traits>

class CLuObj;

using LuObjMaker = std::shared_ptr<CLuObj> (*)();

// A new object of the class with that type id (its New; Init is not called), or an empty
// pointer for an id that is not stored or whose class is not built in.
std::shared_ptr<CLuObj> CreateNewLuObj(int typeId);
// The same for the archive reader, which fills the object from its body in the file: without
// the content a new object of some classes comes with (LuForReading).
std::shared_ptr<CLuObj> CreateLuObjForReading(int typeId);

// Whether archives may hold objects of this type id.
bool IsStoredLuObjTypeId(int typeId);

// Adds the maker of a stored type id, and the reader's when the class has one of its own.
// Refuses (false) an id that archives never hold and a second maker for an id.
bool RegisterLuObjType(int typeId, LuObjMaker maker, LuObjMaker forReading = nullptr);

// The mark of the constructor that a class whose new objects come with content of their own
// (the colours of a new shape) offers for the reader: it leaves that content out, since the
// object's body in the file replaces it.
struct LuForReading {
    explicit LuForReading() = default;
};

template <class T>
class TLuObjTypeRegistrar {
public:
    TLuObjTypeRegistrar()
    {
        if constexpr (std::is_constructible_v<T, LuForReading>)
            RegisterLuObjType(T::TypeId, &Make, &MakeForReading);
        else
            RegisterLuObjType(T::TypeId, &Make);
    }

private:
    static std::shared_ptr<CLuObj> Make() { return T::New(); }
    static std::shared_ptr<CLuObj> MakeForReading()
    {
        return std::allocate_shared<T>(TLuObjAllocator<T>(), LuForReading());
    }
};

#define LU_REGISTER_OBJ_TYPE(Class) static const TLuObjTypeRegistrar<Class> s_luObjTypeRegistrar_##Class
