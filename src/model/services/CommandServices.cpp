#include "model/services/CommandServices.h"

namespace {

NLuCommand::KeyNameTable s_keyNames = nullptr;

}  // namespace

wxString KeyCodeToString(int keyCode)
{
    return s_keyNames ? s_keyNames(keyCode) : wxString();
}

void NLuCommand::SetKeyNameTable(KeyNameTable table)
{
    s_keyNames = table;
}
