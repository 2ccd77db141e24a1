#pragma once
// Exact undo of values that were never stored: a command that writes an object's values back
// on undo notes, when it is built, which of the ids the object did not store, and forgets them
// again after writing the old values, so the object (and the document's file) is as before.

#include "model/store/LuObj.h"

#include <initializer_list>
#include <vector>

namespace NLuCommand {

class CStoredValues {
public:
    CStoredValues() = default;
    // Notes which of the ids the object does not store. Anything that is no stored object
    // notes nothing.
    template <class T>
    CStoredValues(const T& object, std::initializer_list<int> ids)
    {
        if (const auto* store = dynamic_cast<const CLuObj*>(&object)) {
            for (const int id : ids) {
                if (!store->HasStoredValue(id))
                    m_unstored.push_back(id);
            }
        }
    }

    // Forgets each noted id again; call after the old values were written.
    template <class T>
    void ForgetUnstored(T& object) const
    {
        if (auto* store = dynamic_cast<CLuObj*>(&object)) {
            for (const int id : m_unstored)
                store->ForgetValue(id);
        }
    }

private:
    std::vector<int> m_unstored;
};

}  // namespace NLuCommand
