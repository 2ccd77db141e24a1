#include "swfkit/DefineButton.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

namespace NSwfKit {

namespace {

constexpr int kKeyCodeShift = 9;

}  // namespace

uint16_t KeyPressCondition(int keyCode)
{
    return static_cast<uint16_t>(RequireRange(keyCode, 1, 127, "key code") << kKeyCodeShift);
}

void CDefineButton2::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    CBitWriter records;
    for (const SButtonRecord& r : m_records) {
        // Two reserved bits, no blend mode, no filter list, then the four state bits.
        records.WriteU8(static_cast<uint32_t>(RequireRange(r.states, 1, 0x0F, "button states")));
        records.WriteU16(RequireRange(r.characterId, 0, 0xFFFF, "button character id"));
        records.WriteU16(RequireRange(r.layer, 0, 0xFFFF, "button layer"));
        WriteMatrix(records, r.matrix);
        WriteColorTransform(records, r.colorTransform);
    }
    records.WriteU8(0);  // end of the button records

    out.WriteU16(RequireRange(m_buttonId, 0, 0xFFFF, "button id"));
    out.WriteU8(m_trackAsMenu ? 1 : 0);  // seven reserved bits, then TrackAsMenu
    // The offset counts from its own field: the field itself and the button records.
    const int64_t actionOffset = m_actions.empty() ? 0 : 2 + static_cast<int64_t>(records.Size());
    out.WriteU16(static_cast<uint32_t>(RequireRange(actionOffset, 0, 0xFFFF, "button action offset")));
    out.WriteBytes(records.Bytes());

    for (size_t i = 0; i < m_actions.size(); ++i) {
        const SButtonCondAction& a = m_actions[i];
        // To the next record: this offset field, the condition word, the actions, their end.
        const int64_t size = 2 + 2 + static_cast<int64_t>(a.actions.size()) + 1;
        const bool last = i + 1 == m_actions.size();
        out.WriteU16(last ? 0 : static_cast<uint32_t>(RequireRange(size, 0, 0xFFFF, "button condition action size")));
        out.WriteU16(a.condition);
        out.WriteBytes(a.actions);
        out.WriteU8(0);
    }
}

}  // namespace NSwfKit
