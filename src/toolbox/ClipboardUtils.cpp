#include "toolbox/ClipboardUtils.h"

namespace luwx {

CClipboardLocker::CClipboardLocker(wxClipboard* clipboard) : m_locker(clipboard) {}

bool CBitmapDataObject::SetData(size_t len, const void* buf)
{
    return wxBitmapDataObject::SetData(len, buf);
}

}  // namespace luwx
