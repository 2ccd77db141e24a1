/*
 * Picks the generator by version: 4 has its own, 5 to 9 share one that is told the version, others
 * get nullptr.
 */
#include "ascompiler/AsCodeGenerator.h"

#include "ascompiler/Swf4CodeGenerator.h"
#include "ascompiler/Swf5CodeGenerator.h"

namespace NActionScript {

std::unique_ptr<IAsCodeGenerator> MakeCodeGenerator(int swfVersion)
{
    if (swfVersion == 4)
        return std::make_unique<CSwf4CodeGenerator>();
    if (swfVersion >= 5 && swfVersion <= 9)
        return std::make_unique<CSwf5CodeGenerator>(swfVersion);
    return nullptr;
}

}  // namespace NActionScript
