#pragma once
// Names that ActionScript gives a meaning of their own: the movie-clip properties, reached by
// their bare names, and the global functions that are single actions rather than calls.

#include <string>

namespace NActionScript {

// The property number of GetProperty/SetProperty for a name such as "_x" or "_framesloaded";
// -1 when the name is no movie-clip property.
int MovieClipPropertyIndex(const std::string& name);

enum class EBuiltin {
    GotoAndPlay,
    GotoAndStop,
    Play,
    Stop,
    NextFrame,
    PrevFrame,
    GetURL,
    SetTarget,
    Trace,
    StopAllSounds,
    ToggleHighQuality,
    StopDrag,
    GetTimer,
    Random,
    Int,
    Length,
    Chr,
    Ord,
    Substring,
    MbChr,
    MbOrd,
    MbLength,
    MbSubstring,
    GetProperty,
    SetProperty,
    Eval,
    RemoveMovieClip,
    FsCommand,
    // Global functions that exist only as actions this compiler does not write: calling them
    // by name would quietly do nothing in the player, so they are rejected.
    Unsupported,
};

struct SBuiltinFunction {
    const char* name;
    EBuiltin id;
    int minArgs;
    int maxArgs;
    bool hasValue;  // the action leaves a result
};

// The built-in function of that name, or nullptr for an ordinary function name.
const SBuiltinFunction* FindBuiltinFunction(const std::string& name);

}  // namespace NActionScript
