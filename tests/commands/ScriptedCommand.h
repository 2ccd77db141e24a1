#pragma once
// A command whose every answer the test chooses, for driving the document's gate and the
// command base: its effect, what DoCore and UndoCore answer, what DoCore does besides, and a
// token whose expiry tells that the command was destroyed.

#include "commands/CommandBase.h"
#include "resources/CommandIds.h"

#include <functional>
#include <memory>
#include <wx/cmdproc.h>

namespace quillo_test {

class CScriptedCommand : public NLuCommand::CCommandBase {
public:
    struct SScript {
        SScript(long id_ = cid_nomenu_change_properties, bool hasSomeEffect_ = true, bool doAnswer_ = true,
                bool undoAnswer_ = true, std::function<void()> onDo_ = {})
            : id(id_),
              hasSomeEffect(hasSomeEffect_),
              doAnswer(doAnswer_),
              undoAnswer(undoAnswer_),
              onDo(std::move(onDo_))
        {
        }
        long id;
        bool hasSomeEffect;
        bool doAnswer;
        bool undoAnswer;
        // Runs inside DoCore, before it answers (may submit another command, or throw).
        std::function<void()> onDo;
    };

    CScriptedCommand(CQuilloDocument* document, SScript script)
        : CCommandBase(document, script.id), m_script(std::move(script))
    {
    }

    // Expires when the command is destroyed.
    std::weak_ptr<int> Token() const { return m_token; }

    bool HasSomeEffect() const override { return m_script.hasSomeEffect; }
    bool DoCore() override
    {
        if (m_script.onDo)
            m_script.onDo();
        return m_script.doAnswer;
    }
    bool UndoCore() override { return m_script.undoAnswer; }
    // Answers with the flag it is asked with, so a test sees which flag the view passed.
    bool IsPageReplaced(bool done) const override { return done; }

private:
    SScript m_script;
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

// A framework command that is no edit command: it always does and undoes.
class CPlainCommand : public wxCommand {
public:
    CPlainCommand() : wxCommand(true, "plain") {}
    bool Do() override { return true; }
    bool Undo() override { return true; }
    std::weak_ptr<int> Token() const { return m_token; }

private:
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

}  // namespace quillo_test
