#pragma once
// What the item dialogs do with OK when the caller hands them a taker: the item they built is
// offered to it before the dialog closes, and one the taker refuses (the document would not
// take it) leaves the dialog open with everything the user entered, to be changed or
// cancelled. Only a taken item, or nothing entered, closes the dialog with OK.

#include "view/ViewSeams.h"

#include <functional>
#include <memory>
#include <optional>
#include <wx/dialog.h>

namespace NTakenOnOk {

// Offered the built item with the open dialog: true when it took it; false when it refused
// it, having told the user why over the dialog.
template <class Item>
using Taker = std::function<bool(const std::shared_ptr<Item>&, wxWindow& dialog)>;

// Runs the prepared dialog and answers the item built on OK, or empty when cancelled or
// nothing was entered. With a taker, the answer is the item it took: OK asks it before the
// dialog ends, and a refusal keeps the dialog running. A runner that answers OK without
// pressing the button (as tests do) has its answer asked of the taker too, and the dialog
// runs again, as it was, when refused.
template <class Item>
std::shared_ptr<Item> Run(wxDialog& dialog, IModalRunner& runner, const std::function<std::shared_ptr<Item>()>& build,
                          const Taker<Item>& take)
{
    if (!take)
        return runner.Run(dialog) == wxID_OK ? build() : nullptr;
    // Shared with the handler, which outlives this call as long as the dialog does.
    struct SState {
        bool running = true;
        std::optional<std::shared_ptr<Item>> taken;  // set once OK asked the taker
    };
    auto state = std::make_shared<SState>();
    dialog.Bind(
        wxEVT_BUTTON,
        [&dialog, state, build, take](wxCommandEvent& event) {
            if (!state->running) {
                event.Skip();
                return;
            }
            if (!dialog.Validate() || !dialog.TransferDataFromWindow())
                return;
            auto item = build();
            if (item && !take(item, dialog))
                return;
            state->taken = std::move(item);
            dialog.EndModal(wxID_OK);
        },
        wxID_OK);
    std::shared_ptr<Item> answer;
    while (runner.Run(dialog) == wxID_OK) {
        if (state->taken) {
            answer = *state->taken;
            break;
        }
        auto item = build();
        if (!item || take(item, dialog)) {
            answer = std::move(item);
            break;
        }
    }
    state->running = false;
    return answer;
}

}  // namespace NTakenOnOk
