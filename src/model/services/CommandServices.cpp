#include "model/services/CommandServices.h"

namespace {

lulib::TSeam<NLuCommand::KeyNameTable>& KeyNames()
{
    static lulib::TSeam<NLuCommand::KeyNameTable> seam(nullptr);
    return seam;
}

}  // namespace

wxString KeyCodeToString(int keyCode)
{
    const NLuCommand::KeyNameTable table = KeyNames().Get();
    return table ? table(keyCode) : wxString();
}

NLuCommand::KeyNameTable NLuCommand::SetKeyNameTable(KeyNameTable table)
{
    return KeyNames().Set(table);
}
