/*
 * Answers two name lookups by linear search through fixed tables. A movie-clip property name gives
 * its number, which is its place in the table, and a global function name gives a row with its id,
 * argument limits and whether it leaves a value. Names must match exactly, letter case included,
 * and the tables are constant, so lookups share no changing state.
 */
#include "ascompiler/AsBuiltins.h"

namespace NActionScript {

namespace {

// The place in the table is the number returned: "_x" gives 0, "_alpha" 6 and "_ymouse" 21.
// Reordering or inserting names would silently change the numbers written into the actions.
const char* const kProperties[] = {
    "_x",          "_y",     "_xscale",      "_yscale",    "_currentframe", "_totalframes",  "_alpha",
    "_visible",    "_width", "_height",      "_rotation",  "_target",       "_framesloaded", "_name",
    "_droptarget", "_url",   "_highquality", "_focusrect", "_soundbuftime", "_quality",      "_xmouse",
    "_ymouse",
};

// Each row holds name, id, fewest and most arguments, and whether a value is left; getURL, for
// one, takes 1 to 3. Unsupported rows keep such names from passing as ordinary functions, and
// their argument counts carry no meaning.
const SBuiltinFunction kBuiltins[] = {
    {"gotoAndPlay", EBuiltin::GotoAndPlay, 1, 1, false},
    {"gotoAndStop", EBuiltin::GotoAndStop, 1, 1, false},
    {"play", EBuiltin::Play, 0, 0, false},
    {"stop", EBuiltin::Stop, 0, 0, false},
    {"nextFrame", EBuiltin::NextFrame, 0, 0, false},
    {"prevFrame", EBuiltin::PrevFrame, 0, 0, false},
    {"getURL", EBuiltin::GetURL, 1, 3, false},
    {"setTarget", EBuiltin::SetTarget, 1, 1, false},
    {"trace", EBuiltin::Trace, 1, 1, false},
    {"stopAllSounds", EBuiltin::StopAllSounds, 0, 0, false},
    {"toggleHighQuality", EBuiltin::ToggleHighQuality, 0, 0, false},
    {"stopDrag", EBuiltin::StopDrag, 0, 0, false},
    {"getTimer", EBuiltin::GetTimer, 0, 0, true},
    {"random", EBuiltin::Random, 1, 1, true},
    {"int", EBuiltin::Int, 1, 1, true},
    {"length", EBuiltin::Length, 1, 1, true},
    {"chr", EBuiltin::Chr, 1, 1, true},
    {"ord", EBuiltin::Ord, 1, 1, true},
    {"substring", EBuiltin::Substring, 3, 3, true},
    {"mbchr", EBuiltin::MbChr, 1, 1, true},
    {"mbord", EBuiltin::MbOrd, 1, 1, true},
    {"mblength", EBuiltin::MbLength, 1, 1, true},
    {"mbsubstring", EBuiltin::MbSubstring, 3, 3, true},
    {"getProperty", EBuiltin::GetProperty, 2, 2, true},
    {"setProperty", EBuiltin::SetProperty, 3, 3, false},
    {"eval", EBuiltin::Eval, 1, 1, true},
    {"removeMovieClip", EBuiltin::RemoveMovieClip, 1, 1, false},
    {"fscommand", EBuiltin::FsCommand, 1, 2, false},
    {"duplicateMovieClip", EBuiltin::Unsupported, 0, 0, false},
    {"startDrag", EBuiltin::Unsupported, 0, 0, false},
    {"loadMovie", EBuiltin::Unsupported, 0, 0, false},
    {"loadMovieNum", EBuiltin::Unsupported, 0, 0, false},
    {"unloadMovie", EBuiltin::Unsupported, 0, 0, false},
    {"unloadMovieNum", EBuiltin::Unsupported, 0, 0, false},
    {"loadVariables", EBuiltin::Unsupported, 0, 0, false},
    {"loadVariablesNum", EBuiltin::Unsupported, 0, 0, false},
    {"print", EBuiltin::Unsupported, 0, 0, false},
    {"printNum", EBuiltin::Unsupported, 0, 0, false},
    {"printAsBitmap", EBuiltin::Unsupported, 0, 0, false},
    {"printAsBitmapNum", EBuiltin::Unsupported, 0, 0, false},
    {"call", EBuiltin::Unsupported, 0, 0, false},
    {"targetPath", EBuiltin::Unsupported, 0, 0, false},
    {"nextScene", EBuiltin::Unsupported, 0, 0, false},
    {"prevScene", EBuiltin::Unsupported, 0, 0, false},
};

}  // namespace

int MovieClipPropertyIndex(const std::string& name)
{
    // Every name in the table starts with an underscore, so other names skip the search.
    if (name.empty() || name[0] != '_')
        return -1;
    for (int i = 0; i < int(sizeof kProperties / sizeof kProperties[0]); ++i)
        if (name == kProperties[i])
            return i;
    return -1;
}

const SBuiltinFunction* FindBuiltinFunction(const std::string& name)
{
    // The loop variable has to be a reference: the address returned then points into the static
    // table and stays valid after the call.
    for (const SBuiltinFunction& builtin : kBuiltins)
        if (name == builtin.name)
            return &builtin;
    return nullptr;
}

}  // namespace NActionScript
