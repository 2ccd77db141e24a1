#include "ascompiler/ActionScriptCompiler.h"

#include "ascompiler/AsCodeGenerator.h"
#include "ascompiler/AsParser.h"

#include <cstring>

namespace NActionScript {

bool CompileActionScript(std::string_view utf8Source, int swfVersion, std::vector<uint8_t>& bytes,
                         SDiagnostic& diagnostic)
{
    bytes.clear();
    std::unique_ptr<IAsCodeGenerator> generator = MakeCodeGenerator(swfVersion);
    if (!generator) {
        diagnostic.Set("SWF version " + std::to_string(swfVersion) + " is not supported", SSourcePos{0, 0});
        return false;
    }
    SProgram program;
    if (!CAsParser::Parse(utf8Source, program, diagnostic))
        return false;
    return generator->Generate(program, bytes, diagnostic);
}

}  // namespace NActionScript

unsigned char* compileSWFActionCodeWithDiagnostic(const char* utf8Source, int* length, int swfVersion,
                                                  NActionScript::SDiagnostic& diagnostic)
{
    if (!length) {
        diagnostic.Set("no place for the length", NActionScript::SSourcePos{0, 0});
        return nullptr;
    }
    *length = 0;
    if (!utf8Source) {
        diagnostic.Set("no source text", NActionScript::SSourcePos{0, 0});
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!NActionScript::CompileActionScript(utf8Source, swfVersion, bytes, diagnostic))
        return nullptr;
    auto* buffer = new unsigned char[bytes.size()];
    std::memcpy(buffer, bytes.data(), bytes.size());
    *length = int(bytes.size());
    return buffer;
}

unsigned char* compileSWFActionCode(const char* utf8Source, int* length, int swfVersion)
{
    NActionScript::SDiagnostic diagnostic;
    return compileSWFActionCodeWithDiagnostic(utf8Source, length, swfVersion, diagnostic);
}
