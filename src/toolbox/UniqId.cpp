/*
 * Makes a random UUID on the first call, keeps its text in a function-local static and returns
 * that.
 */
#include "toolbox/UniqId.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace luwx {

wxString GetUniqId()
{
    static const wxString id = wxString::FromUTF8(boost::uuids::to_string(boost::uuids::random_generator()()));
    return id;
}

}  // namespace luwx
