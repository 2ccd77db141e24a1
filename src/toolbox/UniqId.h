#pragma once
// The running instance's unique id: a random UUID made on the first call and returned
// unchanged for the rest of the process. Names that must differ from one running instance to
// the next (the private clipboard formats) embed it.

#include <wx/string.h>

namespace luwx {

// Lowercase hex in the usual 8-4-4-4-12 grouping. GUI thread only.
wxString GetUniqId();

}  // namespace luwx
