#pragma once
// Why a source text was rejected, and where.

#include "ascompiler/AsSyntax.h"

#include <string>

namespace NActionScript {

struct SDiagnostic {
    std::string reason;  // empty while nothing went wrong
    int line = 0;        // 1-based; 0 when the reason concerns no place in the text
    int column = 0;      // 1-based, in characters

    bool Failed() const { return !reason.empty(); }
    void Set(const std::string& why, const SSourcePos& pos)
    {
        if (Failed())
            return;  // the first fault found is the one reported
        reason = why;
        line = pos.line;
        column = pos.column;
    }
};

// Thrown inside the code generators when a construct cannot be written for the target; the
// generator turns it into the diagnostic.
struct SCompileError {
    std::string reason;
    SSourcePos pos;
};

}  // namespace NActionScript
