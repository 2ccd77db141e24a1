// The drawing-tool cursors, built from the embedded pictures once and kept until OnExit.

#include "widgets/vocabulary/ToolResourceCache.h"

#include "resources/embedded/PngFileResource.h"

#include <wx/image.h>

// Both lookups take a reference to the map slot under their key, fill it if it is still null and
// return the object it owns. Adding other keys does not move that object, so a returned reference
// holds until Clear destroys it.
CToolResourceCache& CToolResourceCache::Get()
{
    static CToolResourceCache cache;
    return cache;
}

// The key takes the hot spot as passed, so -1 and -5 fill two slots with equal cursors.
const wxCursor& CToolResourceCache::PictureCursor(int picture, int hotX, int hotY)
{
    auto& slot = m_cursors[std::make_tuple(picture, hotX, hotY)];
    if (!slot) {
        wxImage image = NPngFileResource::Cursors(picture);
        if (!image.IsOk()) {
            slot = std::make_unique<wxCursor>(wxCURSOR_ARROW);
        } else {
            // Gives the image its own data, so the options set next cannot reach another holder.
            image = image.Copy();
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX < 0 ? image.GetWidth() / 2 : hotX);
            image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY < 0 ? image.GetHeight() / 2 : hotY);
            slot = std::make_unique<wxCursor>(image);
        }
    }
    return *slot;
}

const wxValidator& CToolResourceCache::SharedValidator(const std::string& key,
                                                       const std::function<std::unique_ptr<wxValidator>()>& make)
{
    auto& slot = m_validators[key];
    if (!slot)
        slot = make();
    return *slot;
}

void CToolResourceCache::Clear()
{
    m_cursors.clear();
    m_validators.clear();
}
