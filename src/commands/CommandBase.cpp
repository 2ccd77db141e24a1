#include "commands/CommandBase.h"

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"

#include <unordered_map>

namespace NLuCommand {

CCommandBase::CCommandBase(CQuilloDocument* document, long id)
    : wxCommand(true, GetCommandString(id)), m_document(document), m_cmdId(id)
{
    if (m_document)
        m_newIdWhenMade = m_document->GetDocRoot()->Get(NPropId::ip_NewObject_Id);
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
    // Menu and tool-strip ids are named after their entries; the ids from
    // cid_nomenu_change_properties on name changes that no menu makes. The pre-scene command shares
    // the new page's name.
    static const std::unordered_map<long, const wxString*> names = {
        {cid_item_newfolder, &cmd_item_newfolder},
        {cid_file_load_component, &cmd_file_load_component},
        {cid_goback_home, &cmd_goback_home},
        {cid_movieclip_new, &cmd_movieclip_new},
        {cid_drawingpad_new, &cmd_drawingpad_new},
        {cid_flipbook_new, &cmd_flipbook_new},
        {cid_library_delete, &cmd_library_delete},
        {cid_library_new, &cmd_library_new},
        {cid_page_new, &cmd_page_new},
        {cid_page_delete, &cmd_page_delete},
        {cid_page_delete_background, &cmd_page_delete_background},
        {cid_page_move_next, &cmd_page_move_next},
        {cid_page_move_prior, &cmd_page_move_prior},
        {cid_page_edit_script, &cmd_page_edit_script},
        {cid_item_newrect, &cmd_item_newrect},
        {cid_item_newcircle, &cmd_item_newcircle},
        {cid_item_regpolygon, &cmd_item_regpolygon},
        {cid_item_starpolygon, &cmd_item_starpolygon},
        {cid_item_newline, &cmd_item_newline},
        {cid_itemde_newmc, &cmd_itemde_newmc},
        {cid_item_newtext, &cmd_item_newtext},
        {cid_item_newsound, &cmd_item_newsound},
        {cid_item_newvideo, &cmd_item_newvideo},
        {cid_item_newpencil, &cmd_item_newpencil},
        {cid_item_newpen, &cmd_item_newpen},
        {cid_item_newatena, &cmd_item_newatena},
        {cid_item_newmessage, &cmd_item_newmessage},
        {cid_item_delete, &cmd_item_delete},
        {cid_item_tie, &cmd_item_tie},
        {cid_item_untie, &cmd_item_untie},
        {cid_item_makemask, &cmd_item_makemask},
        {cid_item_edit_script, &cmd_item_edit_script},
        {cid_item_edit_text, &cmd_item_edit_text},
        {cid_item_edit_dyntext, &cmd_item_edit_dyntext},
        {cid_item_resize_restore, &cmd_item_resize_restore},
        {cid_item_position_left, &cmd_item_position_left},
        {cid_item_position_hcenter, &cmd_item_position_hcenter},
        {cid_item_position_right, &cmd_item_position_right},
        {cid_item_position_top, &cmd_item_position_top},
        {cid_item_position_vcenter, &cmd_item_position_vcenter},
        {cid_item_position_bottom, &cmd_item_position_bottom},
        {cid_item_position_vcenter_page, &cmd_item_position_vcenter_page},
        {cid_item_position_hcenter_page, &cmd_item_position_hcenter_page},
        {cid_item_position_heqspace, &cmd_item_position_heqspace},
        {cid_item_position_veqspace, &cmd_item_position_veqspace},
        {cid_item_priority_head, &cmd_item_priority_head},
        {cid_item_priority_front, &cmd_item_priority_front},
        {cid_item_priority_back, &cmd_item_priority_back},
        {cid_item_priority_tail, &cmd_item_priority_tail},
        {cid_item_priority_continuous, &cmd_item_priority_continuous},
        {cid_item_priority_invert, &cmd_item_priority_invert},
        {cid_itemde_straightmove, &cmd_itemde_straightmove},
        {cid_itemde_fadein, &cmd_itemde_fadein},
        {cid_itemde_fadeout, &cmd_itemde_fadeout},
        {cid_itemde_special, &cmd_itemde_special},
        {cid_add_item, &tt_add_item},
        {cid_nomenu_change_properties, &cmd_nomenu_change_properties},
        {cid_nomenu_change_timeline, &cmd_nomenu_change_timeline},
        {cid_nomenu_change_timeline_order, &cmd_nomenu_change_timeline_order},
        {cid_nomenu_paste_library, &cmd_nomenu_paste_library},
        {cid_nomenu_paste_page, &cmd_nomenu_paste_page},
        {cid_nomenu_paste_item, &cmd_nomenu_paste_item},
        {cid_nomenu_paste_effect, &cmd_nomenu_paste_effect},
        {cid_nomenu_modify_by_mouse, &cmd_nomenu_modify_by_mouse},
        {cid_nomenu_variables, &cmd_nomenu_variables},
        {cid_nomenu_fine_tune_item, &cmd_nomenu_fine_tune_item},
        {cid_copy_item, &cmd_copy_item},
        {cid_page_replace, &cmd_page_replace},
        {kPresceneCommandId, &cmd_page_new},
    };
    const auto it = names.find(id);
    return it == names.end() ? wxString() : *it->second;
}

}  // namespace NLuCommand
