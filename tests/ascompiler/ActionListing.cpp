/*
 * Turns a run of SWF action bytes into readable text, one entry per action, and checks its
 * structure on the way. A single walk decodes record after record and keeps a stack of nested byte
 * ranges, because function bodies and try blocks lie inline after the record that announces them.
 * Branch targets are only collected during the walk and judged afterwards, since a forward target
 * is not yet known to be an action start. The first problem ends the walk with an error text. The
 * SWF 4 check then works on the action codes and push types gathered by that walk, so it needs a
 * listing made first.
 */
#include "ActionListing.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace quillo_test {

namespace {

// A code absent here is still listed as "Unknown" plus its decimal number when it is below 0x80,
// but makes the listing fail from 0x80 on. A long record added here without its own case in Run
// shows only its data length in brackets.
const std::map<int, const char*>& Names()
{
    static const std::map<int, const char*> names = {
        {0x04, "NextFrame"},
        {0x05, "PreviousFrame"},
        {0x06, "Play"},
        {0x07, "Stop"},
        {0x08, "ToggleQuality"},
        {0x09, "StopSounds"},
        {0x0A, "Add"},
        {0x0B, "Subtract"},
        {0x0C, "Multiply"},
        {0x0D, "Divide"},
        {0x0E, "Equals"},
        {0x0F, "Less"},
        {0x10, "And"},
        {0x11, "Or"},
        {0x12, "Not"},
        {0x13, "StringEquals"},
        {0x14, "StringLength"},
        {0x15, "StringExtract"},
        {0x17, "Pop"},
        {0x18, "ToInteger"},
        {0x1C, "GetVariable"},
        {0x1D, "SetVariable"},
        {0x20, "SetTarget2"},
        {0x21, "StringAdd"},
        {0x22, "GetProperty"},
        {0x23, "SetProperty"},
        {0x24, "CloneSprite"},
        {0x25, "RemoveSprite"},
        {0x26, "Trace"},
        {0x27, "StartDrag"},
        {0x28, "EndDrag"},
        {0x29, "StringLess"},
        {0x2A, "Throw"},
        {0x30, "RandomNumber"},
        {0x31, "MBStringLength"},
        {0x32, "CharToAscii"},
        {0x33, "AsciiToChar"},
        {0x34, "GetTime"},
        {0x35, "MBStringExtract"},
        {0x36, "MBCharToAscii"},
        {0x37, "MBAsciiToChar"},
        {0x3A, "Delete"},
        {0x3B, "Delete2"},
        {0x3C, "DefineLocal"},
        {0x3D, "CallFunction"},
        {0x3E, "Return"},
        {0x3F, "Modulo"},
        {0x40, "NewObject"},
        {0x41, "DefineLocal2"},
        {0x42, "InitArray"},
        {0x43, "InitObject"},
        {0x44, "TypeOf"},
        {0x45, "TargetPath"},
        {0x46, "Enumerate"},
        {0x47, "Add2"},
        {0x48, "Less2"},
        {0x49, "Equals2"},
        {0x4A, "ToNumber"},
        {0x4B, "ToString"},
        {0x4C, "PushDuplicate"},
        {0x4D, "StackSwap"},
        {0x4E, "GetMember"},
        {0x4F, "SetMember"},
        {0x50, "Increment"},
        {0x51, "Decrement"},
        {0x52, "CallMethod"},
        {0x53, "NewMethod"},
        {0x54, "InstanceOf"},
        {0x55, "Enumerate2"},
        {0x60, "BitAnd"},
        {0x61, "BitOr"},
        {0x62, "BitXor"},
        {0x63, "BitLShift"},
        {0x64, "BitRShift"},
        {0x65, "BitURShift"},
        {0x66, "StrictEquals"},
        {0x67, "Greater"},
        {0x68, "StringGreater"},
        {0x81, "GotoFrame"},
        {0x83, "GetURL"},
        {0x87, "StoreRegister"},
        {0x88, "ConstantPool"},
        {0x8B, "SetTarget"},
        {0x8C, "GoToLabel"},
        {0x8F, "Try"},
        {0x96, "Push"},
        {0x99, "Jump"},
        {0x9A, "GetURL2"},
        {0x9B, "DefineFunction"},
        {0x9D, "If"},
        {0x9F, "GotoFrame2"},
    };
    return names;
}

// Whole numbers below 1e15 in size keep one decimal, so a double 3000000000.0 cannot be mistaken
// for an integer item, and negative zero stays visible as -0.0. Other values take the fewest
// significant digits that read back as the same double: 0.1 stops at precision 1.
std::string Shortest(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char text[40];
        std::snprintf(text, sizeof text, "%.1f", value);
        return text;
    }
    char text[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        // NaN equals nothing, itself included, so without the second test it would run through all
        // 17 precisions.
        if (std::strtod(text, nullptr) == value || std::isnan(value))
            break;
    }
    return text;
}

// Borrows the bytes, which must outlive it, and serves for one Run: the listing is a member that
// is only appended to, so a second call would add the same actions again.
class CLister {
public:
    CLister(const unsigned char* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    SActionListing Run()
    {
        // Half-open range: end is the offset of the first byte after the region.
        struct SRegion {
            size_t start, end;
        };
        // The innermost region is at the back; the whole piece stays at the bottom, so back() is
        // valid throughout.
        std::vector<SRegion> regions{{0, m_size}};
        std::vector<std::pair<size_t, SRegion>> branches;  // target, region of the branch
        std::set<size_t> starts;
        size_t at = 0;
        while (at < m_size && m_listing.ok) {
            // A loop, because several regions can end at the same offset, such as nested bodies,
            // and an empty body or block ends where it starts.
            while (regions.size() > 1 && at == regions.back().end)
                regions.pop_back();
            if (at > regions.back().end)
                return Fail("a function body or block ends inside an action");
            starts.insert(at);
            const unsigned code = m_bytes[at];
            if (code == 0)
                return Fail("end-of-actions byte inside the list");
            const auto name = Names().find(int(code));
            std::string text = name != Names().end() ? name->second : "Unknown" + std::to_string(code);
            // Recorded before the operands are decoded, so after a failure this list can be one
            // longer than the actions. The two match index by index only in a listing that is ok.
            m_listing.codes.push_back(int(code));
            if (code < 0x80) {
                m_listing.actions.push_back(text);
                ++at;
                continue;
            }
            if (at + 3 > m_size)
                return Fail("record header past the end");
            // The length counts the data only, not the three header bytes, hence next = at + 3 +
            // length.
            const size_t length = m_bytes[at + 1] | (m_bytes[at + 2] << 8);
            const size_t data = at + 3;
            const size_t next = data + length;
            if (next > m_size)
                return Fail("record data past the end");
            size_t p = data;
            // Reads a NUL-terminated string at p and moves p past the NUL. The search stops at the
            // record's end, so a string without its NUL fails instead of running into the next
            // action, and p then stays put.
            const auto readString = [&](std::string& out) {
                const void* nul = std::memchr(m_bytes + p, 0, next - p);
                if (!nul)
                    return false;
                const size_t end = size_t(static_cast<const unsigned char*>(nul) - m_bytes);
                out.assign(reinterpret_cast<const char*>(m_bytes + p), end - p);
                p = end + 1;
                return true;
            };
            // Neither this nor u32 checks bounds: each caller must first make sure the bytes lie
            // inside the record.
            const auto u16 = [&](size_t i) { return size_t(m_bytes[i] | (m_bytes[i + 1] << 8)); };
            const auto u32 = [&](size_t i) {
                return uint32_t(m_bytes[i]) | (uint32_t(m_bytes[i + 1]) << 8) | (uint32_t(m_bytes[i + 2]) << 16) |
                       (uint32_t(m_bytes[i + 3]) << 24);
            };
            switch (code) {
            case 0x96:
                if (length == 0)
                    return Fail("empty push");
                while (p < next) {
                    const unsigned type = m_bytes[p++];
                    // One flat list over all pushes, not aligned with the actions; BeyondSwf4
                    // reads it.
                    m_listing.pushTypes.push_back(int(type));
                    std::string item;
                    const auto need = [&](size_t n) { return p + n <= next; };
                    switch (type) {
                    case 0:
                        if (!readString(item))
                            return Fail("unterminated push string");
                        // The content is not escaped: a quote or line break inside the string
                        // appears as it is in the listing.
                        item = '"' + item + '"';
                        break;
                    case 1: {
                        if (!need(4))
                            return Fail("short float");
                        const uint32_t bits = u32(p);
                        float f;
                        std::memcpy(&f, &bits, 4);
                        // The prefix tells a float from a double. The value is widened first, so
                        // the float nearest 0.1 shows as 0.10000000149011612, the digits needed to
                        // give back that double.
                        item = "f:" + Shortest(f);
                        p += 4;
                        break;
                    }
                    case 2:
                        item = "null";
                        break;
                    case 3:
                        item = "undefined";
                        break;
                    case 4:
                        if (!need(1))
                            return Fail("short register");
                        item = "r:" + std::to_string(m_bytes[p++]);
                        break;
                    case 5:
                        if (!need(1))
                            return Fail("short boolean");
                        item = m_bytes[p++] ? "true" : "false";
                        break;
                    case 6: {
                        if (!need(8))
                            return Fail("short double");
                        // Each half is little-endian but the high half comes first, so copying the
                        // eight bytes straight into a double would swap them. For 2.5 the bytes 00
                        // 00 04 40 00 00 00 00 give 0x4004000000000000.
                        const uint64_t bits = (uint64_t(u32(p)) << 32) | u32(p + 4);
                        double d;
                        std::memcpy(&d, &bits, 8);
                        item = Shortest(d);
                        p += 8;
                        break;
                    }
                    case 7:
                        if (!need(4))
                            return Fail("short integer");
                        // The cast restores the sign: FE FF FF FF reads as 4294967294 and becomes
                        // -2. Without a decimal point, the text differs from that of an equal
                        // double.
                        item = std::to_string(int32_t(u32(p)));
                        p += 4;
                        break;
                    default:
                        return Fail("unknown push type " + std::to_string(type));
                    }
                    text += ' ' + item;
                }
                break;
            case 0x99:
            case 0x9D: {
                if (length != 2)
                    return Fail("branch of wrong length");
                // Signed, so that loops can jump back: D9 FF is 0xFFD9, which becomes -39.
                const int16_t offset = int16_t(u16(data));
                text += ' ' + std::to_string(offset);
                // The region is saved now because it may be popped before the targets are checked.
                // A target before the first byte wraps to a huge size_t and so fails the upper
                // limit there.
                branches.push_back({size_t(long(next) + offset), regions.back()});
                break;
            }
            case 0x81:
                if (length != 2)
                    return Fail("GotoFrame of wrong length");
                text += ' ' + std::to_string(u16(data));
                break;
            case 0x87:
            case 0x9A:
            case 0x9F:
                if (length != 1)
                    return Fail(text + " of wrong length");
                text += ' ' + std::to_string(m_bytes[data]);
                break;
            case 0x83: {
                std::string url, window;
                // The order matters, as each read moves p: URL first, then window. Bytes left over
                // after the second string also count as an error.
                if (!readString(url) || !readString(window) || p != next)
                    return Fail("bad GetURL");
                text += " \"" + url + "\" \"" + window + '"';
                break;
            }
            case 0x8B:
            case 0x8C: {
                std::string value;
                if (!readString(value) || p != next)
                    return Fail("bad " + text);
                text += " \"" + value + '"';
                break;
            }
            case 0x9B: {
                std::string functionName;
                if (!readString(functionName) || p + 2 > next)
                    return Fail("bad DefineFunction");
                const size_t count = u16(p);
                p += 2;
                text += " \"" + functionName + "\" (";
                for (size_t i = 0; i < count; ++i) {
                    std::string param;
                    if (!readString(param))
                        return Fail("bad DefineFunction parameter");
                    text += (i ? ", " : "") + param;
                }
                // After the parameters exactly the two-byte body size must remain.
                if (p + 2 != next)
                    return Fail("bad DefineFunction size field");
                const size_t bodySize = u16(p);
                text += ") " + std::to_string(bodySize);
                if (next + bodySize > regions.back().end)
                    return Fail("function body past its region");
                // The body is outside the record's own length, so the main loop goes on into it
                // and lists its actions flat after this one; the region only marks where it ends.
                regions.push_back({next, next + bodySize});
                break;
            }
            case 0x8F: {
                // Flags (catch 1, finally 2, caught value in a register 4), the sizes of the
                // try, catch and finally blocks that follow, then the name or the register.
                if (length < 8)
                    return Fail("bad Try");
                // The eight bytes required above are one of flags, six of sizes and at least one
                // for the register or the name's NUL, so the fixed reads below stay inside the
                // record.
                const unsigned flags = m_bytes[data];
                if (flags & ~7u)
                    return Fail("Try with reserved flags");
                const size_t sizes[3] = {u16(data + 1), u16(data + 3), u16(data + 5)};
                if (((flags & 1) == 0 && sizes[1] != 0) || ((flags & 2) == 0 && sizes[2] != 0))
                    return Fail("Try block size without its flag");
                p = data + 7;
                std::string caught;
                if (flags & 4) {
                    caught = "r:" + std::to_string(m_bytes[p++]);
                } else {
                    if (!readString(caught))
                        return Fail("bad Try name");
                    caught = '"' + caught + '"';
                }
                if (p != next)
                    return Fail("bad Try length");
                // The name field is read even without a catch block, but shown only with one.
                // Stop, Play and NextFrame as the three blocks, with the name e, give: Try catch
                // "e" finally 1 1 1.
                text += ((flags & 1) ? " catch " + caught : std::string()) + ((flags & 2) ? " finally" : "");
                text +=
                    ' ' + std::to_string(sizes[0]) + ' ' + std::to_string(sizes[1]) + ' ' + std::to_string(sizes[2]);
                if (next + sizes[0] + sizes[1] + sizes[2] > regions.back().end)
                    return Fail("Try blocks past their region");
                // Each block is a region of its own: a branch stays inside its block.
                const size_t catchStart = next + sizes[0], finallyStart = catchStart + sizes[1];
                // Pushed last block first, so that the try block is on top while the walk enters
                // it, then catch, then finally. With next = 12 and sizes 1, 1, 1 the stack from
                // the top is 12-13, 13-14, 14-15.
                regions.push_back({finallyStart, finallyStart + sizes[2]});
                regions.push_back({catchStart, finallyStart});
                regions.push_back({next, catchStart});
                break;
            }
            default:
                if (name == Names().end())
                    return Fail("unknown action " + std::to_string(code));
                text += " [" + std::to_string(length) + ']';
            }
            if (p != next && code == 0x96)
                return Fail("push items overrun the record");
            m_listing.actions.push_back(text);
            at = next;
        }
        if (!m_listing.ok)
            return m_listing;
        // The end of the piece is a valid target though no action starts there: in "Jump 5; Jump
        // -10" the first jump lands on offset 10, the size of the piece.
        starts.insert(m_size);
        for (const auto& [target, region] : branches) {
            // The region's end is allowed, as a branch may skip the last action of its body or
            // block.
            if (target < region.start || target > region.end)
                return Fail("branch leaves its function body or piece");
            if (!starts.count(target))
                return Fail("branch into the middle of an action");
        }
        return m_listing;
    }

private:
    // Returns the listing so that Run can leave in one statement; the actions decoded before the
    // error stay in it.
    SActionListing Fail(const std::string& why)
    {
        m_listing.ok = false;
        m_listing.error = why;
        return m_listing;
    }

    const unsigned char* m_bytes;
    size_t m_size;
    // Run only ever clears ok, so the walk depends on a new listing starting with ok true.
    SActionListing m_listing;
};

}  // namespace

// Gives the actions joined by "; " without a trailing separator. It does not look at ok, so a
// failed listing yields the part before the error.
std::string SActionListing::Text() const
{
    std::string text;
    for (const std::string& action : actions)
        text += (text.empty() ? "" : "; ") + action;
    return text;
}

SActionListing ListActions(const std::vector<uint8_t>& bytes)
{
    return CLister(bytes.data(), bytes.size()).Run();
}

// A zero or negative length gives an empty listing that still counts as ok, and bytes is not read;
// a caller for whom that length means failure must test it separately.
SActionListing ListActions(const unsigned char* bytes, int length)
{
    return CLister(bytes, length > 0 ? size_t(length) : 0).Run();
}

// Returns an empty string if the listing keeps to SWF 4, otherwise a message about the first
// offence found, with action codes looked at before push items.
std::string BeyondSwf4(const SActionListing& listing)
{
    // The action codes of SWF 1 to 4, as the file format assigns them to versions.
    static const std::set<int> swf4 = {
        // SWF 3 and before
        // clang-format off
        0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x81, 0x83, 0x8A, 0x8B, 0x8C,
        // SWF 4
        0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x17, 0x18, 0x1C,
        0x1D, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x30, 0x31, 0x32, 0x33,
        0x34, 0x35, 0x36, 0x37, 0x8D, 0x96, 0x99, 0x9A, 0x9D, 0x9E, 0x9F,
        // clang-format on
    };
    // Must come first: the loop below uses one index for codes and actions, which is valid only
    // for a complete listing.
    if (!listing.ok)
        return "malformed: " + listing.error;
    for (size_t i = 0; i < listing.codes.size(); ++i)
        if (!swf4.count(listing.codes[i]))
            return "action " + listing.actions[i] + " is not in SWF 4";
    // Only strings (0) and floats (1) pass, so a number pushed as a double or a 32-bit integer is
    // reported even though Push itself is allowed.
    for (int type : listing.pushTypes)
        if (type != 0 && type != 1)
            return "push item of type " + std::to_string(type) + " is not in SWF 4";
    return std::string();
}

}  // namespace quillo_test
