#pragma once
// The one exception type of the SWF kit. Everything the kit refuses to encode (a value that
// does not fit its field, a record the target version cannot hold) and every failure to
// write a movie file ends up here, so a caller needs to catch only this type.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace NSwfKit {

class CSwfError : public std::runtime_error {
public:
    explicit CSwfError(const std::string& what) : std::runtime_error(what) {}
};

// A movie file that could not be written: the file meant (UTF-8) and the system's reason, or
// why a link at that name was refused.
class CSwfFileError : public CSwfError {
public:
    CSwfFileError(const std::string& path, const std::string& reason)
        : CSwfError("cannot write " + path + ": " + reason), m_path(path), m_reason(reason)
    {
    }
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// A sound whose samples in the movie would pass what a movie's sound may hold: how long it
// plays, in seconds.
class CSwfSoundTooLong : public CSwfError {
public:
    explicit CSwfSoundTooLong(double seconds)
        : CSwfError("a sound of " + std::to_string(seconds) + " seconds is too long for a movie"), m_seconds(seconds)
    {
    }
    double Seconds() const { return m_seconds; }

private:
    double m_seconds;
};

// The error of RequireRange, kept out of the callers' way.
[[noreturn]] __attribute__((noinline, cold)) inline void ThrowOutOfRange(int64_t value, int64_t lo, int64_t hi,
                                                                         const char* field)
{
    throw CSwfError(std::string(field) + " " + std::to_string(value) + " is out of range " + std::to_string(lo) + ".." +
                    std::to_string(hi));
}

// value when lo <= value <= hi; otherwise throws, naming the field.
inline int64_t RequireRange(int64_t value, int64_t lo, int64_t hi, const char* field)
{
    if (value < lo || value > hi)
        ThrowOutOfRange(value, lo, hi, field);
    return value;
}

}  // namespace NSwfKit
