#pragma once
// Buttons: DefineButton2, the characters shown in each button state and the actions run on
// mouse and key conditions.

#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <cstdint>
#include <vector>

namespace NSwfKit {

// Button states a character is shown in; a record names at least one.
enum EButtonState : uint8_t {
    kButtonStateUp = 0x01,
    kButtonStateOver = 0x02,
    kButtonStateDown = 0x04,
    kButtonStateHitTest = 0x08,
};

struct SButtonRecord {
    int states = kButtonStateUp | kButtonStateOver | kButtonStateDown;
    int characterId = 0;
    int layer = 1;  // depth within the button
    SMatrix matrix;
    SColorTransform colorTransform;
};

// Condition bits of a button action, as the 16-bit word whose low byte comes first in the file.
enum EButtonCondition : uint16_t {
    kButtonCondRollOver = 0x0001,  // idle to over-up
    kButtonCondRollOut = 0x0002,   // over-up to idle
    kButtonCondPress = 0x0004,     // over-up to over-down
};

// The condition word of a key press: the key code in bits 9 to 15. Codes 1 to 127; 0 would
// mean "no key". Throws CSwfError for other codes.
uint16_t KeyPressCondition(int keyCode);

// Actions run when the condition holds; the bytes are written as given and closed with the
// end-of-actions flag.
struct SButtonCondAction {
    uint16_t condition = 0;
    std::vector<uint8_t> actions;
};

class CDefineButton2 : public CRecord {
public:
    CDefineButton2(int buttonId, bool trackAsMenu, std::vector<SButtonRecord> records,
                   std::vector<SButtonCondAction> actions)
        : m_buttonId(buttonId), m_trackAsMenu(trackAsMenu), m_records(std::move(records)), m_actions(std::move(actions))
    {
    }

    uint16_t TagCode() const override { return kTagDefineButton2; }
    // The id, the menu flag, the offset to the first condition record (0 when there is none),
    // the button records and their end flag, then the condition records, each with the offset
    // to the next (0 on the last). Refuses ids and layers beyond 16 bits, a record without
    // states, and offsets beyond 16 bits.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int ButtonId() const { return m_buttonId; }
    bool TrackAsMenu() const { return m_trackAsMenu; }
    const std::vector<SButtonRecord>& Records() const { return m_records; }
    const std::vector<SButtonCondAction>& Actions() const { return m_actions; }

private:
    int m_buttonId;
    bool m_trackAsMenu;
    std::vector<SButtonRecord> m_records;
    std::vector<SButtonCondAction> m_actions;
};

}  // namespace NSwfKit
