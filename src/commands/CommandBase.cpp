#include "commands/CommandBase.h"

#include "document/QuilloDocument.h"
#include "resources/LocDependString.h"

#include <unordered_map>

namespace NLuCommand {

CCommandBase::CCommandBase(CQuilloDocument* document, long id)
    : wxCommand(true, GetCommandString(id)), m_document(document), m_cmdId(id)
{
}

std::shared_ptr<CLuDocRoot> CCommandBase::Data() const
{
    return m_document->GetDocRoot();
}

void CCommandBase::MarkAndTell(bool done)
{
    m_document->Modify(true);
    UpdateViews(done);
}

void CCommandBase::SendHint(bool done)
{
    CWhatWasDone hint(done, this);
    m_document->UpdateAllViews(nullptr, &hint);
}

wxString GetCommandString(long id)
{
    using namespace NLocDependString;
    // Menu and tool-strip ids are named after their entries; the ids from 8378 on name
    // changes that no menu makes. The pre-scene command shares the new page's name.
    static const std::unordered_map<long, const wxString*> names = {
        {8242, &cmd_item_newfolder},
        {8260, &cmd_file_load_component},
        {8267, &cmd_goback_home},
        {8269, &cmd_movieclip_new},
        {8271, &cmd_drawingpad_new},
        {8273, &cmd_flipbook_new},
        {8275, &cmd_library_delete},
        {8277, &cmd_library_new},
        {8279, &cmd_page_new},
        {8280, &cmd_page_delete},
        {8282, &cmd_page_delete_background},
        {8283, &cmd_page_move_next},
        {8284, &cmd_page_move_prior},
        {8288, &cmd_page_edit_script},
        {8291, &cmd_item_newrect},
        {8292, &cmd_item_newcircle},
        {8293, &cmd_item_regpolygon},
        {8294, &cmd_item_starpolygon},
        {8295, &cmd_item_newline},
        {8296, &cmd_itemde_newmc},
        {8298, &cmd_item_newtext},
        {8300, &cmd_item_newsound},
        {8301, &cmd_item_newvideo},
        {8302, &cmd_item_newpencil},
        {8303, &cmd_item_newpen},
        {8304, &cmd_item_newatena},
        {8305, &cmd_item_newmessage},
        {8306, &cmd_item_delete},
        {8307, &cmd_item_tie},
        {8308, &cmd_item_untie},
        {8310, &cmd_item_makemask},
        {8311, &cmd_item_edit_script},
        {8312, &cmd_item_edit_text},
        {8313, &cmd_item_edit_dyntext},
        {8315, &cmd_item_resize_restore},
        {8318, &cmd_item_position_left},
        {8319, &cmd_item_position_hcenter},
        {8320, &cmd_item_position_right},
        {8321, &cmd_item_position_top},
        {8322, &cmd_item_position_vcenter},
        {8323, &cmd_item_position_bottom},
        {8324, &cmd_item_position_vcenter_page},
        {8325, &cmd_item_position_hcenter_page},
        {8326, &cmd_item_position_heqspace},
        {8327, &cmd_item_position_veqspace},
        {8331, &cmd_item_priority_head},
        {8332, &cmd_item_priority_front},
        {8333, &cmd_item_priority_back},
        {8334, &cmd_item_priority_tail},
        {8336, &cmd_item_priority_continuous},
        {8337, &cmd_item_priority_invert},
        {8341, &cmd_itemde_straightmove},
        {8342, &cmd_itemde_fadein},
        {8343, &cmd_itemde_fadeout},
        {8344, &cmd_itemde_special},
        {8364, &tt_add_item},
        {8378, &cmd_nomenu_change_properties},
        {8379, &cmd_nomenu_change_timeline},
        {8380, &cmd_nomenu_change_timeline_order},
        {8381, &cmd_nomenu_paste_library},
        {8382, &cmd_nomenu_paste_page},
        {8383, &cmd_nomenu_paste_item},
        {8384, &cmd_nomenu_paste_effect},
        {8385, &cmd_nomenu_modify_by_mouse},
        {8386, &cmd_nomenu_variables},
        {8389, &cmd_nomenu_fine_tune_item},
        {8390, &cmd_copy_item},
        {8391, &cmd_page_replace},
        {kPresceneCommandId, &cmd_page_new},
    };
    const auto it = names.find(id);
    return it == names.end() ? wxString() : *it->second;
}

}  // namespace NLuCommand
