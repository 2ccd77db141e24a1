#pragma once
// A code generator turns a syntax tree into the action bytes of one family of SWF versions.
// Each family has its own generator over the same tree, because the action sets differ too
// much to share one walk (typed pushes, objects and functions arrived with SWF 5).

#include "ascompiler/AsDiagnostic.h"
#include "ascompiler/AsSyntax.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace NActionScript {

class IAsCodeGenerator {
public:
    virtual ~IAsCodeGenerator() = default;

    // Writes the program's actions: branches relative to the piece, no end-of-actions byte.
    // False, with the diagnostic set, when something in the program has no form in the target.
    virtual bool Generate(const SProgram& program, std::vector<uint8_t>& bytes, SDiagnostic& diagnostic) = 0;
};

// The generator for an SWF version, or nullptr when no generator covers that version.
std::unique_ptr<IAsCodeGenerator> MakeCodeGenerator(int swfVersion);

}  // namespace NActionScript
