#pragma once
// Writes SWF action records into a byte list: plain actions, records with data, pushes (runs of
// pushes share one record), forward and backward branches by label, and function bodies.
// Branch offsets are relative to the record after the branch, so a finished list can be
// placed anywhere, and joined with others, unchanged.

#include "ascompiler/AsDiagnostic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NActionScript {

// Action codes, as the SWF file format numbers them.
namespace NAction {
// clang-format off
constexpr uint8_t NextFrame = 0x04, PreviousFrame = 0x05, Play = 0x06, Stop = 0x07,
    ToggleQuality = 0x08, StopSounds = 0x09, Add = 0x0A, Subtract = 0x0B, Multiply = 0x0C,
    Divide = 0x0D, Equals = 0x0E, Less = 0x0F, And = 0x10, Or = 0x11, Not = 0x12,
    StringEquals = 0x13, StringLength = 0x14, StringExtract = 0x15, Pop = 0x17,
    ToInteger = 0x18, GetVariable = 0x1C, SetVariable = 0x1D, SetTarget2 = 0x20,
    StringAdd = 0x21, GetProperty = 0x22, SetProperty = 0x23, CloneSprite = 0x24,
    RemoveSprite = 0x25, Trace = 0x26, StartDrag = 0x27, EndDrag = 0x28, StringLess = 0x29,
    RandomNumber = 0x30, MBStringLength = 0x31, CharToAscii = 0x32, AsciiToChar = 0x33,
    GetTime = 0x34, MBStringExtract = 0x35, MBCharToAscii = 0x36, MBAsciiToChar = 0x37,
    Delete = 0x3A, Delete2 = 0x3B, DefineLocal = 0x3C, CallFunction = 0x3D, Return = 0x3E,
    Modulo = 0x3F, NewObject = 0x40, DefineLocal2 = 0x41, InitArray = 0x42, InitObject = 0x43,
    Throw = 0x2A, TypeOf = 0x44, Enumerate = 0x46, Add2 = 0x47, Less2 = 0x48, Equals2 = 0x49, ToNumber = 0x4A,
    PushDuplicate = 0x4C, StackSwap = 0x4D, GetMember = 0x4E, SetMember = 0x4F,
    Increment = 0x50, Decrement = 0x51, CallMethod = 0x52, NewMethod = 0x53, InstanceOf = 0x54,
    Enumerate2 = 0x55,
    BitAnd = 0x60, BitOr = 0x61, BitXor = 0x62, BitLShift = 0x63, BitRShift = 0x64,
    BitURShift = 0x65, StrictEquals = 0x66, Greater = 0x67,
    // records with data
    GotoFrame = 0x81, GetURL = 0x83, StoreRegister = 0x87, SetTarget = 0x8B, GoToLabel = 0x8C,
    Try = 0x8F, Push = 0x96, Jump = 0x99, GetURL2 = 0x9A, DefineFunction = 0x9B, If = 0x9D,
    GotoFrame2 = 0x9F;
// clang-format on
}  // namespace NAction

class CActionWriter {
public:
    using TLabel = int;

    // Where the code written next comes from; faults found later (a branch too far) point here.
    void SetSourcePos(const SSourcePos& pos) { m_pos = pos; }
    const SSourcePos& SourcePos() const { return m_pos; }

    // A one-byte action (code below 0x80).
    void Action(uint8_t code);
    // A record with data (code 0x80 or more); the data must fit the 16-bit length.
    void Record(uint8_t code, const std::string& data);

    // Pushes. Strings are given in their stored byte form, without the closing NUL.
    void PushString(const std::string& bytes);
    void PushFloat(float value);  // 32-bit float (the only number form before SWF 5)
    void PushInt(int32_t value);
    void PushDouble(double value);
    void PushBool(bool value);
    void PushNull();
    void PushUndefined();
    void PushRegister(uint8_t index);

    TLabel NewLabel();
    // The label stands for the current end of the list.
    void Place(TLabel label);
    // An If or Jump to the label, placed before or after.
    void Branch(uint8_t code, TLabel label);

    // A DefineFunction record whose body is everything written until EndFunction.
    size_t BeginFunction(const std::string& nameBytes, const std::vector<std::string>& paramBytes);
    void EndFunction(size_t handle);

    // A Try record followed by its blocks: the try block, then the catch block (when there is
    // one), then the finally block (when there is one), each closed with EndTryBlock in that
    // order. Without a catch block the caught value has no name.
    struct STry {
        size_t sizesAt;     // the three 16-bit block sizes in the record
        size_t blockStart;  // where the block being written began
    };
    STry BeginTry(bool hasCatch, bool hasFinally, const std::string& catchNameBytes);
    // Closes the block being written; block: 0 try, 1 catch, 2 finally.
    void EndTryBlock(STry& handle, int block);

    bool Empty() const { return m_bytes.empty(); }
    // Resolves the branches and hands over the bytes.
    std::vector<uint8_t> Finish();

private:
    void PushItem(uint8_t type, const std::string& payload);
    void ClosePush() { m_openPush = kNone; }
    void PutU16(size_t at, size_t value);
    [[noreturn]] void Fail(const std::string& reason) const;

    static constexpr size_t kNone = size_t(-1);

    struct SFixup {
        size_t at;  // the offset field
        TLabel label;
        SSourcePos pos;
    };

    std::vector<uint8_t> m_bytes;
    size_t m_openPush = kNone;  // start of the push record that further pushes may join
    std::vector<size_t> m_labels;
    std::vector<SFixup> m_fixups;
    SSourcePos m_pos;
};

}  // namespace NActionScript
