#include "swfplayer/StopAtFrame.h"

#include "swfplayer/SwfTagList.h"

#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace quillo_test {

const char* const kStopMarker = "[quillo harness] stop frame reached";

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

void PushString(std::vector<uint8_t>& out, const char* text)
{
    const size_t length = std::strlen(text);
    out.push_back(0x96);  // ActionPush
    PutU16(out, uint32_t(length + 2));
    out.push_back(0);  // type: string
    out.insert(out.end(), text, text + length);
    out.push_back(0);
}

void PushInteger(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(0x96);
    PutU16(out, 5);
    out.push_back(7);  // type: integer
    PutU32(out, value);
}

void PushRegister(std::vector<uint8_t>& out, uint8_t number)
{
    out.push_back(0x96);
    PutU16(out, 2);
    out.push_back(4);  // type: register
    out.push_back(number);
}

void StoreRegister(std::vector<uint8_t>& out, uint8_t number)
{
    out.push_back(0x87);
    PutU16(out, 1);
    out.push_back(number);
}

// ActionIf or ActionJump by offset bytes from the end of the branch.
void Branch(std::vector<uint8_t>& out, uint8_t code, int offset)
{
    out.push_back(code);
    PutU16(out, 2);
    PutU16(out, uint32_t(offset) & 0xffff);
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

constexpr int kBranchSize = 5;
const char* const kHoldFunction = "__quilloHoldClips";

// function __quilloHoldClips(m) { for (k in m) { c = m[k]; if (typeof c == "movieclip" && c != m)
// { c.stop(); __quilloHoldClips(c); } } } — with the key in register 0 and the child in register
// 1, neither of them read after the call that goes deeper; then the call for _root. The name of
// a shape child gives the clip itself (Ruffle answers so for children that are no objects).
std::vector<uint8_t> HoldClipsActions()
{
    std::vector<uint8_t> head;  // the children's names on the stack above an end mark
    PushString(head, "m");
    head.push_back(0x1C);       // GetVariable
    head.push_back(0x55);       // Enumerate2
    std::vector<uint8_t> next;  // the next name, or the end
    StoreRegister(next, 0);
    next.push_back(0x96);  // Push null
    PutU16(next, 1);
    next.push_back(2);
    next.push_back(0x49);       // Equals2
    std::vector<uint8_t> test;  // whether the child is a clip
    PushString(test, "m");
    test.push_back(0x1C);
    PushRegister(test, 0);
    test.push_back(0x4E);  // GetMember
    StoreRegister(test, 1);
    test.push_back(0x44);  // TypeOf
    PushString(test, "movieclip");
    test.push_back(0x49);
    test.push_back(0x12);       // Not
    std::vector<uint8_t> same;  // whether it is the clip itself (a shape's name gives its parent)
    PushRegister(same, 1);
    PushString(same, "m");
    same.push_back(0x1C);
    same.push_back(0x49);
    std::vector<uint8_t> hold;  // stop it and its children
    PushInteger(hold, 0);
    PushRegister(hold, 1);
    PushString(hold, "stop");
    hold.push_back(0x52);  // CallMethod
    hold.push_back(0x17);  // Pop
    PushRegister(hold, 1);
    PushInteger(hold, 1);
    PushString(hold, kHoldFunction);
    hold.push_back(0x3D);  // CallFunction
    hold.push_back(0x17);

    std::vector<uint8_t> body = head;
    Append(body, next);
    Branch(body, 0x9D, int(test.size() + same.size() + hold.size()) + 3 * kBranchSize);  // If: the end
    Append(body, test);
    Branch(body, 0x9D, int(same.size() + kBranchSize + hold.size()));  // If: no clip
    Append(body, same);
    Branch(body, 0x9D, int(hold.size()));  // If: the clip itself
    Append(body, hold);
    Branch(body, 0x99, -int(next.size() + test.size() + same.size() + hold.size() + 4 * kBranchSize));

    std::vector<uint8_t> define;
    const size_t nameLength = std::strlen(kHoldFunction);
    define.push_back(0x9B);  // DefineFunction
    PutU16(define, uint32_t(nameLength + 1 + 2 + 2 + 2));
    define.insert(define.end(), kHoldFunction, kHoldFunction + nameLength + 1);
    PutU16(define, 1);  // one parameter
    define.push_back('m');
    define.push_back(0);
    PutU16(define, uint32_t(body.size()));
    Append(define, body);

    PushString(define, "_root");
    define.push_back(0x1C);
    PushInteger(define, 1);
    PushString(define, kHoldFunction);
    define.push_back(0x3D);
    define.push_back(0x17);
    return define;
}

// DoAction { [hold the clips;] Push marker; Trace; Stop; End }.
std::vector<uint8_t> StopAction(bool holdClips)
{
    std::vector<uint8_t> body;
    if (holdClips)
        body = HoldClipsActions();
    PushString(body, kStopMarker);
    body.push_back(0x26);  // ActionTrace
    body.push_back(0x07);  // ActionStop
    body.push_back(0x00);  // end of actions

    std::vector<uint8_t> tag;
    if (body.size() < 0x3f) {
        PutU16(tag, (swftag::DoAction << 6) | uint32_t(body.size()));
    } else {
        PutU16(tag, (swftag::DoAction << 6) | 0x3f);
        PutU32(tag, uint32_t(body.size()));
    }
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

}  // namespace

std::vector<uint8_t> StopAtFrame(const std::vector<uint8_t>& movie, int frame, bool holdClips)
{
    const CSwfTagList list = CSwfTagList::Read(movie);
    if (!list.Ok())
        throw std::runtime_error("cannot stop a movie whose structure is broken:\n" + list.ProblemText());
    const std::vector<size_t> frameEnds = list.FrameEnds();
    if (frame < 0 || frame >= static_cast<int>(frameEnds.size()))
        throw std::runtime_error("the movie has " + std::to_string(frameEnds.size()) + " frames, no frame " +
                                 std::to_string(frame));

    std::vector<uint8_t> plain = list.Uncompressed();
    const std::vector<uint8_t> action = StopAction(holdClips);
    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(frameEnds[frame]), action.begin(), action.end());
    const uint32_t length = static_cast<uint32_t>(plain.size());
    for (int i = 0; i < 4; ++i)
        plain[4 + i] = (length >> (8 * i)) & 0xff;
    if (!list.Compressed())
        return plain;

    uLongf packedSize = compressBound(static_cast<uLong>(plain.size() - 8));
    std::vector<uint8_t> packed(8 + packedSize);
    if (compress2(packed.data() + 8, &packedSize, plain.data() + 8, static_cast<uLong>(plain.size() - 8), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress the movie again");
    packed.resize(8 + packedSize);
    std::copy(plain.begin(), plain.begin() + 8, packed.begin());
    packed[0] = 'C';
    return packed;
}

}  // namespace quillo_test
