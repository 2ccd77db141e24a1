#include "toolbox/LogDisabler.h"

#include <wx/log.h>

namespace luwx {

// The switch is restored whether or not a log target existed when the guard was made: a
// target installed later must not find logging left off for good.
CLogDisabler::CLogDisabler() : m_wasEnabled(wxLog::EnableLogging(false)) {}

CLogDisabler::~CLogDisabler()
{
    wxLog::EnableLogging(m_wasEnabled);
}

}  // namespace luwx
