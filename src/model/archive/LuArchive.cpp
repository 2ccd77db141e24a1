#include "model/archive/LuArchive.h"

#include "model/store/LuObjArena.h"
#include "model/store/LuObjFactory.h"
#include "toolbox/PngChunks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <istream>
#include <map>
#include <ostream>
#include <typeindex>
#include <utility>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

namespace {

// Toolkit streams over the standard streams that the document framework hands out, so that
// pictures (whose codec speaks toolkit streams) and everything else share one stream.
class CStdInputAdapter : public wxInputStream {
public:
    explicit CStdInputAdapter(std::istream& in) : m_in(in) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        m_in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
        const auto got = static_cast<size_t>(m_in.gcount());
        if (got < size)
            m_lasterror = m_in.bad() ? wxSTREAM_READ_ERROR : wxSTREAM_EOF;
        return got;
    }

private:
    std::istream& m_in;
};

class CStdOutputAdapter : public wxOutputStream {
public:
    explicit CStdOutputAdapter(std::ostream& out) : m_out(out) {}

    void Sync() override
    {
        wxOutputStream::Sync();
        m_out.flush();
        if (!m_out)
            m_lasterror = wxSTREAM_WRITE_ERROR;
    }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_out.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
        if (!m_out) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        return size;
    }

private:
    std::ostream& m_out;
};

// A PNG file starts with its signature and the IHDR chunk (length 13), whose data begins with
// the width and the height, big-endian.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngHeadLength = 24;

uint32_t BigEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// What the PNG encoder writes to: the archive's stream, remembering any failed write (the
// encoder does not check its writes).
class CPictureSink : public wxOutputStream {
public:
    explicit CPictureSink(wxOutputStream& to) : m_to(to) {}

    bool Failed() const { return m_failed; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (!m_failed) {
            m_to.Write(buffer, size);
            m_failed = m_to.LastWrite() != size || !m_to.IsOk();
        }
        if (m_failed) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        return size;
    }

private:
    wxOutputStream& m_to;
    bool m_failed = false;
};

// Byte blocks are read in pieces that start at kFirstReadChunk and double up to kReadChunk, so
// that a length the stream does not back costs no more than about twice what it does hold.
constexpr size_t kFirstReadChunk = size_t(4) << 10;
constexpr size_t kReadChunk = size_t(1) << 20;

// Room for the entries a map is about to read, so that it is allocated once at its size; a
// count beyond what any object declares reserves no more than that (the stream has to back
// every further entry).
constexpr unsigned kMostReservedEntries = 256;

template <class Map>
void ReserveFor(Map& map, unsigned count)
{
    map.reserve(map.size() + std::min(count, kMostReservedEntries));
}

// The entry of the id read, a new one unless an earlier entry had the id; fa_TooLarge
// beyond the entries one map can hold.
template <class Map>
typename Map::mapped_type& MapEntry(Map& map, int id)
{
    if (map.size() == Map::max_size() && map.find(id) == map.end())
        throw CLuArchive::fa_TooLarge;
    return map[id];
}

// Files up to this version hold points as int pairs without a flag.
constexpr int kLastVersionWithIntPoints = 0x000A5DFF;

}  // namespace

struct CLuArchive::SSaveState {
    struct SPicture {
        int number = 0;
        wxImage keep;
    };

    // The number given to an object, or null when it has none yet (when the numbers are not
    // kept in the objects).
    const int* Find(const ILuObj* object) const
    {
        if (keys.empty())
            return nullptr;
        for (size_t slot = Slot(object);; slot = (slot + 1) & (keys.size() - 1)) {
            if (keys[slot] == object)
                return &numbers[slot];
            if (!keys[slot])
                return nullptr;
        }
    }
    // Numbers an object not numbered before. In the table (when the numbers are not kept in
    // the objects) the object is also kept alive: no other object may take its address while
    // the archive lives. An object that keeps its number needs no such care: one made later at
    // the same address starts without a number.
    void Add(const std::shared_ptr<ILuObj>& object, int number)
    {
        if (inObjects) {
            CLuObj* store = StoreOf(object.get());
            store->m_archiveNumber = static_cast<uint32_t>(number);
            store->m_archiveSerial = serial;
            return;
        }
        if ((kept.size() + 1) * 2 > keys.size())
            Grow();
        Place(object.get(), number);
        kept.push_back(object);
    }
    // The number an object was given, 0 when none.
    int NumberOf(const ILuObj* object) const
    {
        if (inObjects) {
            const CLuObj* store = StoreOf(object);
            return store->m_archiveSerial == serial ? static_cast<int>(store->m_archiveNumber) : 0;
        }
        const int* number = Find(object);
        return number ? *number : 0;
    }
    bool IsBeingWritten(const ILuObj* object) const
    {
        return std::find(writing.begin(), writing.end(), object) != writing.end();
    }

    // Whether the numbers are kept in the objects themselves (see CLuObj): the fastest way,
    // taken by one archive at a time; another one written meanwhile keeps its own table.
    bool inObjects = false;
    // This archive's mark on the numbers it keeps in objects (never 0, which new objects hold).
    uint32_t serial = 0;
    // The objects whose bodies are being written, outermost first: a few at any time.
    std::vector<const ILuObj*> writing;
    std::map<const wxObjectRefData*, SPicture> pictures;
    // Every object numbered in the table, in the order of their numbers.
    std::deque<std::shared_ptr<ILuObj>> kept;

private:
    // A table by identity with open addressing, at most half full: it costs no allocation
    // per object and finds an object in a probe or two however the objects lie in memory.
    size_t Slot(const ILuObj* object) const
    {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & (keys.size() - 1);
    }
    void Place(const ILuObj* object, int number)
    {
        size_t slot = Slot(object);
        while (keys[slot])
            slot = (slot + 1) & (keys.size() - 1);
        keys[slot] = object;
        numbers[slot] = number;
    }
    void Grow()
    {
        std::vector<const ILuObj*> oldKeys(std::max<size_t>(1024, keys.size() * 2), nullptr);
        std::vector<int> oldNumbers(oldKeys.size(), 0);
        oldKeys.swap(keys);
        oldNumbers.swap(numbers);
        for (size_t i = 0; i < oldKeys.size(); ++i) {
            if (oldKeys[i])
                Place(oldKeys[i], oldNumbers[i]);
        }
    }

    std::vector<const ILuObj*> keys;  // null: a free slot
    std::vector<int> numbers;
};

namespace {

// Whether an archive being written keeps its numbers in the objects (model code runs on one
// thread; the flag only keeps two archives from sharing the objects' numbers), and the serial
// of the last one that did.
std::atomic<bool> g_numbersInObjects{false};
uint32_t g_lastSerial = 0;

lulib::TSeam<CLuArchive::ReadObserver>& ReadObservers()
{
    static lulib::TSeam<CLuArchive::ReadObserver> observers;
    return observers;
}

}  // namespace

CLuArchive::ReadObserver CLuArchive::SetReadObserver(ReadObserver observer)
{
    return ReadObservers().Set(std::move(observer));
}

namespace {

lulib::TSeam<uint64_t>& PictureBudgets()
{
    static lulib::TSeam<uint64_t> budget(CLuArchive::kMaxPicturePixels);
    return budget;
}

}  // namespace

uint64_t CLuArchive::PictureBudget()
{
    return PictureBudgets().Get();
}

uint64_t CLuArchive::SetPictureBudget(uint64_t pixels)
{
    return PictureBudgets().Set(pixels);
}

uint64_t CLuArchive::PicturePixels(ILuObj* top, const LuObjVector& further)
{
    // The bytes go nowhere; only the tally is kept.
    wxCountingOutputStream discard;
    CLuArchive ar(discard);
    ar.m_countOnly = true;
    if (top) {
        // clang-format off
        ar & *top;
        // clang-format on
    }
    for (const auto& object : further) {
        if (object)
            ar.WriteReference(object, false);
    }
    return ar.m_pixels;
}

struct CLuArchive::SLoadState {
    // What the file holds is made in an arena of its own (see CLuObjArena); first, so that it
    // closes last.
    CLuObjArena arena;
    // What a number stands for: an object, or no object for the number of a picture. Which
    // owned lists have named an object (EOwning) is kept in the object itself (Marks): a
    // table beside it would cost a large document's open several megabytes at its peak.
    using Entry = std::shared_ptr<CLuObj>;
    // Writers number objects and pictures kFirstNumber, kFirstNumber + 1 ... in the order
    // they first appear, which is the order a reader meets them: those live in a deque
    // indexed from kFirstNumber (it grows without moving what it holds). Any other number (a
    // file made elsewhere) goes to the map.
    std::deque<Entry> inOrder;
    std::map<int, Entry> outOfOrder;
    std::map<int, wxImage> pictures;
    // The objects whose bodies are being read, outermost first (a few at any time), each with
    // its place in the order the read made objects (from 1).
    struct SBody {
        const CLuObj* object;
        uint32_t made;
    };
    std::vector<SBody> reading;
    std::map<std::pair<const wxObjectRefData*, std::type_index>, std::shared_ptr<void>> imageShares;
    // Answers of IsKnownToBe: (wanted type, dynamic type) -> is one. Keyed by the addresses
    // of the type descriptions (comparing names would cost what the cache saves); a type with
    // two descriptions only takes two entries.
    struct SKind {
        const std::type_info* wanted;
        const std::type_info* type;
        bool is;
    };
    std::vector<SKind> kinds;

    // The entry of a number read before, or null.
    Entry* Find(int number)
    {
        const int64_t index = int64_t(number) - kFirstNumber;
        if (index >= 0 && index < int64_t(inOrder.size()))
            return &inOrder[size_t(index)];
        const auto it = outOfOrder.find(number);
        return it == outOfOrder.end() ? nullptr : &it->second;
    }
    // A number not read before.
    void Register(int number, Entry object)
    {
        if (int64_t(number) - kFirstNumber == int64_t(inOrder.size()))
            inOrder.push_back(std::move(object));
        else
            outOfOrder[number] = std::move(object);
    }

    // The marks of an object this read made, in the word that writers number objects with
    // (CLuObj::m_archiveNumber). Writers trust that word only beside their own serial, which is
    // never the 0 that a new object holds, so the marks mean nothing to them; and no writer
    // reaches the object before the read hands it out. The word holds whether a list of
    // kSoleList named the object, whether one of kSoleOwner did, and that one's body: its
    // place in the order of objects made (0 for the top object's body).
    static constexpr uint32_t kListed = 0x80000000u;
    static constexpr uint32_t kOwned = 0x40000000u;
    static constexpr uint32_t kOwnerBits = kOwned - 1;
    static uint32_t& Marks(CLuObj& object) { return object.m_archiveNumber; }
    // The body being read, whose lists name objects now, by its place; 0 for the top object's.
    uint32_t Namer() const { return reading.empty() ? 0 : reading.back().made; }
    // Whether the object may be named (again) in a list that shares it as sharing says; marks
    // it named.
    bool MayName(CLuObj& object, EOwning sharing) const
    {
        uint32_t& marks = Marks(object);
        switch (sharing) {
        case kSoleList:
            if (marks & kListed)
                return false;
            marks |= kListed;
            return true;
        case kSoleOwner:
            if (marks & kOwned)
                return (marks & kOwnerBits) == Namer();
            marks = (marks & kListed) | kOwned | Namer();
            return true;
        case kMayShare:
            break;
        }
        return true;
    }
    bool IsBeingRead(const CLuObj* object) const
    {
        return std::any_of(reading.begin(), reading.end(),
                           [object](const SBody& body) { return body.object == object; });
    }
};

// Counts the object bodies in progress, so that a stream of bodies nested in bodies fails
// before the stack runs out.
class CLuArchive::CDepthGuard {
public:
    explicit CDepthGuard(CLuArchive& ar) : m_ar(ar)
    {
        if (m_ar.m_depth >= kMaxDepth)
            m_ar.Fail(fa_TooLarge);
        ++m_ar.m_depth;
    }
    ~CDepthGuard() { --m_ar.m_depth; }
    CDepthGuard(const CDepthGuard&) = delete;
    CDepthGuard& operator=(const CDepthGuard&) = delete;

private:
    CLuArchive& m_ar;
};

// Opening.

CLuArchive::CLuArchive(wxOutputStream& out)
{
    OpenForWriting(out);
}

CLuArchive::CLuArchive(std::ostream& out) : m_ownedOut(std::make_unique<CStdOutputAdapter>(out))
{
    OpenForWriting(*m_ownedOut);
}

CLuArchive::CLuArchive(wxInputStream& in)
{
    OpenForReading(in);
}

CLuArchive::CLuArchive(std::istream& in) : m_ownedIn(std::make_unique<CStdInputAdapter>(in))
{
    OpenForReading(*m_ownedIn);
}

CLuArchive::~CLuArchive()
{
    if (m_save && m_save->inObjects)
        g_numbersInObjects = false;
    if (m_load) {
        if (const ReadObserver& observer = ReadObservers().Get())
            observer({m_objectsMade, m_pixels});
    }
    GiveBackAhead();
    if (m_ownedOut)
        m_ownedOut->Sync();
}

void CLuArchive::OpenForWriting(wxOutputStream& out)
{
    m_out = &out;
    m_save = std::make_unique<SSaveState>();
    m_save->inObjects = !g_numbersInObjects.exchange(true);
    if (m_save->inObjects) {
        if (++g_lastSerial == 0)
            ++g_lastSerial;
        m_save->serial = g_lastSerial;
    }
    m_pending.reset(new unsigned char[kWriteChunk]);
    m_version = kCurrentVersion;
    *this << kCurrentVersion;
}

void CLuArchive::OpenForReading(wxInputStream& in)
{
    m_in = &in;
    m_load = std::make_unique<SLoadState>();
    *this >> m_version;
    if (m_version > kCurrentVersion)
        Fail(fa_NewerVersion);
    // No version of the format is 0 or below: such a word is damage, which would otherwise
    // read the rest under the oldest rules.
    if (m_version <= 0)
        Fail(fa_StreamError);
}

void CLuArchive::ReadFile(wxInputStream& in, ILuObj& top)
{
    CLuArchive ar(in);
    // clang-format off
    ar & top;
    // clang-format on
    ar.ExpectEnd();
}

void CLuArchive::ReadFile(std::istream& in, ILuObj& top)
{
    CLuArchive ar(in);
    // clang-format off
    ar & top;
    // clang-format on
    ar.ExpectEnd();
}

void CLuArchive::ExpectEnd()
{
    assert(!IsSaving());
    GiveBackAhead();
    unsigned char extra;
    m_in->Read(&extra, 1);
    if (m_in->LastRead() != 0)
        Fail(fa_StreamError);
    if (m_in->GetLastError() == wxSTREAM_READ_ERROR)
        Fail(fa_StreamError);
}

void CLuArchive::Fail(failed_to_archive code)
{
    throw code;
}

void CLuArchive::TestStream()
{
    if (IsSaving() ? !m_out->IsOk() : m_in->GetLastError() == wxSTREAM_READ_ERROR)
        Fail(fa_StreamError);
}

// Primitives: little-endian, whatever the machine.

void CLuArchive::WriteBytes(const void* bytes, size_t length)
{
    if (length == 0)
        return;
    // Inside an object body, gathered; a full piece goes on first.
    if (m_depth > 0 && length <= kWriteChunk) {
        if (length > kWriteChunk - m_pendingSize)
            Flush();
        std::memcpy(m_pending.get() + m_pendingSize, bytes, length);
        m_pendingSize += length;
        return;
    }
    Flush();
    m_out->Write(bytes, length);
    if (m_out->LastWrite() != length)
        Fail(fa_StreamError);
    TestStream();
}

void CLuArchive::Flush()
{
    if (m_pendingSize == 0)
        return;
    const size_t length = m_pendingSize;
    m_pendingSize = 0;
    m_out->Write(m_pending.get(), length);
    if (m_out->LastWrite() != length)
        Fail(fa_StreamError);
    TestStream();
}

void CLuArchive::ReadBytes(void* bytes, size_t length)
{
    if (length == 0)
        return;
    // Most values come from the piece read ahead: the stream is not touched, so its state is
    // what the last check found.
    if (length <= m_aheadSize - m_aheadAt) {
        std::memcpy(bytes, m_ahead.get() + m_aheadAt, length);
        m_aheadAt += length;
        return;
    }
    if (ReadSome(bytes, length) != length)
        Fail(fa_StreamError);
    TestStream();
}

size_t CLuArchive::ReadSome(void* bytes, size_t length)
{
    auto* out = static_cast<unsigned char*>(bytes);
    size_t done = TakeAhead(out, length);
    // Inside an object body, small reads come from a piece read ahead of them. Not over a
    // standard stream: its end state would tell the framework that the read failed.
    if (done < length && m_depth > 0 && !m_ownedIn && length - done < kReadAhead) {
        if (!m_ahead)
            m_ahead.reset(new unsigned char[kReadAhead]);
        // A stream that knows how much it still holds is asked for no more than that: the
        // toolkit clears the whole piece asked for before reading into it.
        size_t wanted = kReadAhead;
        const wxFileOffset total = m_in->GetLength();
        const wxFileOffset at = m_in->TellI();
        if (total != wxInvalidOffset && at != wxInvalidOffset && total >= at)
            wanted = std::clamp(static_cast<size_t>(total - at), length - done, kReadAhead);
        m_in->Read(m_ahead.get(), wanted);
        m_aheadSize = m_in->LastRead();
        m_aheadAt = 0;
        // Asking for more than the body needs may reach the end of the data: that is no
        // end for the caller, who has not read there yet.
        if (m_aheadSize != 0 && m_in->GetLastError() == wxSTREAM_EOF)
            m_in->Reset();
        done += TakeAhead(out + done, length - done);
    }
    if (done < length) {
        m_in->Read(out + done, length - done);
        done += m_in->LastRead();
    }
    return done;
}

size_t CLuArchive::TakeAhead(unsigned char* bytes, size_t length)
{
    const size_t taken = std::min(length, m_aheadSize - m_aheadAt);
    if (taken) {
        std::memcpy(bytes, m_ahead.get() + m_aheadAt, taken);
        m_aheadAt += taken;
    }
    return taken;
}

void CLuArchive::GiveBackAhead()
{
    if (m_in && m_aheadAt < m_aheadSize)
        m_in->Ungetch(m_ahead.get() + m_aheadAt, m_aheadSize - m_aheadAt);
    m_aheadSize = 0;
    m_aheadAt = 0;
}

CLuArchive& CLuArchive::operator<<(int value)
{
    const auto u = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    WriteBytes(bytes, sizeof bytes);
    return *this;
}

CLuArchive& CLuArchive::operator<<(double value)
{
    uint64_t u;
    static_assert(sizeof u == sizeof value);
    std::memcpy(&u, &value, sizeof u);
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
    WriteBytes(bytes, sizeof bytes);
    return *this;
}

CLuArchive& CLuArchive::operator>>(int& value)
{
    unsigned char bytes[4];
    ReadBytes(bytes, sizeof bytes);
    const uint32_t u =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    value = static_cast<int>(u);
    return *this;
}

CLuArchive& CLuArchive::operator>>(double& value)
{
    unsigned char bytes[8];
    ReadBytes(bytes, sizeof bytes);
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= uint64_t(bytes[i]) << (8 * i);
    std::memcpy(&value, &u, sizeof value);
    return *this;
}

void CLuArchive::WriteCount(size_t count, unsigned limit)
{
    // A reader would refuse it: better no file than one that cannot be opened again.
    if (count > limit)
        Fail(fa_TooLarge);
    *this << static_cast<int>(count);
}

unsigned CLuArchive::ReadCount(unsigned limit)
{
    int count;
    *this >> count;
    if (static_cast<unsigned>(count) > limit)
        Fail(fa_TooLarge);
    return static_cast<unsigned>(count);
}

// Values.

CLuArchive& CLuArchive::operator&(int& value)
{
    return IsSaving() ? *this << value : *this >> value;
}

CLuArchive& CLuArchive::operator&(double& value)
{
    return IsSaving() ? *this << value : *this >> value;
}

CLuArchive& CLuArchive::operator&(binary_t& block)
{
    if (IsSaving()) {
        WriteCount(static_cast<size_t>(block.size()), kCountLimit);
        WriteBytes(block.data(), static_cast<size_t>(block.size()));
        return *this;
    }
    const size_t length = ReadCount(kCountLimit);
    std::vector<unsigned char> bytes;
    while (bytes.size() < length) {
        const size_t at = bytes.size();
        bytes.resize(at + std::min(length - at, std::clamp(at, kFirstReadChunk, kReadChunk)));
        ReadBytes(bytes.data() + at, bytes.size() - at);
    }
    block.assign(std::move(bytes));
    return *this;
}

CLuArchive& CLuArchive::operator&(int_map_t& map)
{
    if (IsSaving()) {
        WriteCount(map.size(), kCountLimit);
        for (const auto& [id, value] : map)
            *this << id << value;
        return *this;
    }
    const unsigned count = ReadCount(kCountLimit);
    ReserveFor(map, count);
    for (unsigned i = 0; i < count; ++i) {
        int id, value;
        *this >> id >> value;
        MapEntry(map, id) = value;
    }
    return *this;
}

CLuArchive& CLuArchive::operator&(byte_map_t& map)
{
    if (IsSaving()) {
        WriteCount(map.size(), kCountLimit);
        for (auto& [id, block] : map) {
            *this << id;
            *this& block;
        }
        return *this;
    }
    const unsigned count = ReadCount(kCountLimit);
    ReserveFor(map, count);
    for (unsigned i = 0; i < count; ++i) {
        int id;
        binary_t block;
        *this >> id;
        *this& block;
        MapEntry(map, id) = std::move(block);
    }
    return *this;
}

// Point lists: count, then each element in order. Reading builds the list as the elements
// arrive and then replaces the old one.
template <class List, class Each>
void CLuArchive::SerializeValueList(List& list, Each each)
{
    using Element = typename List::value_type::element_type;
    if (IsSaving()) {
        WriteCount(list.size(), kCountLimit);
        for (const auto& element : list)
            each(*element);
        return;
    }
    const unsigned count = ReadCount(kCountLimit);
    List read;
    for (unsigned i = 0; i < count; ++i) {
        auto element = std::make_shared<Element>();
        each(*element);
        read.push_back(std::move(element));
    }
    list.swap(read);
}

void CLuArchive::SerializeFlaggedPoint(ListPoint& point)
{
    int flag = point.flag ? 1 : 0;
    *this& point.x& point.y& flag;
    point.flag = flag != 0;
}

CLuArchive& CLuArchive::operator&(point_list_t& list)
{
    if (!IsSaving() && m_version <= kLastVersionWithIntPoints) {
        SerializeValueList(list, [this](ListPoint& point) {
            int x, y;
            *this >> x >> y;
            point = ListPoint(x, y, false);
        });
        return *this;
    }
    SerializeValueList(list, [this](ListPoint& point) { SerializeFlaggedPoint(point); });
    return *this;
}

CLuArchive& CLuArchive::operator&(bezier_list_t& list)
{
    SerializeValueList(list, [this](BezierPoint& node) {
        SerializeFlaggedPoint(node.p1);
        SerializeFlaggedPoint(node.p2);
        SerializeFlaggedPoint(node.p3);
        *this& node.code;
    });
    return *this;
}

// Objects.

CLuArchive& CLuArchive::operator&(std::shared_ptr<ILuObj>& object)
{
    if (IsSaving())
        WriteReference(object, false);
    else
        object = ReadReference(false);
    return *this;
}

CLuArchive& CLuArchive::operator&(ILuObj& top)
{
    {
        CDepthGuard depth(*this);
        top.Serialize(*this);
    }
    if (m_depth == 0) {
        if (IsSaving())
            Flush();
        else
            GiveBackAhead();
    }
    // A standard stream keeps what it was given in its buffer: the write is complete only
    // once that has reached its target.
    if (IsSaving() && m_ownedOut && m_depth == 0) {
        m_out->Sync();
        TestStream();
    }
    return *this;
}

void CLuArchive::SerializeSimple(LuObjVector* objects, SharingOf sharingOf)
{
    assert(objects);
    if (IsSaving()) {
        WriteOwnedList(*objects, kCountLimit);
        return;
    }
    const unsigned count = ReadCount(kCountLimit);
    for (unsigned i = 0; i < count; ++i)
        objects->push_back(ReadReference(true, kMayShare, sharingOf));
}

void CLuArchive::WriteReference(const std::shared_ptr<ILuObj>& object, bool owning)
{
    // An empty reference has no form in a file; objects that may be absent go through
    // SerializeSharedPtr.
    assert(object);
    if (!object)
        Fail(fa_UnknownType);
    if (const int known = m_save->NumberOf(object.get())) {
        // A list that holds its own owner would make a file whose reader must refuse it.
        if (owning && m_save->IsBeingWritten(object.get()))
            Fail(fa_WrongClass);
        *this << known;
        return;
    }
    const int typeId = object->GetTypeId();
    if (!IsStoredLuObjTypeId(typeId))
        Fail(fa_UnknownType);
    const int number = m_nextNumber++;
    m_save->Add(object, number);
    *this << number << typeId;
    m_save->writing.push_back(object.get());
    {
        CDepthGuard depth(*this);
        object->Serialize(*this);
    }
    m_save->writing.pop_back();
    if (m_depth == 0)
        Flush();
}

CLuObj* CLuArchive::StoreOf(const ILuObj* object)
{
    return static_cast<CLuObj*>(const_cast<ILuObj*>(object));
}

bool CLuArchive::IsKnownToBe(const std::type_info& wanted, const CLuObj& object, bool (*isA)(const CLuObj&))
{
    // A document holds objects of a few dozen classes: a short list searched from the pair
    // asked last.
    const std::type_info* type = &typeid(object);
    auto& kinds = m_load->kinds;
    for (size_t i = kinds.size(); i-- > 0;) {
        if (kinds[i].wanted == &wanted && kinds[i].type == type) {
            if (i + 1 != kinds.size())
                std::swap(kinds[i], kinds.back());
            return kinds.back().is;
        }
    }
    kinds.push_back({&wanted, type, isA(object)});
    return kinds.back().is;
}

std::shared_ptr<CLuObj> CLuArchive::ReadReference(bool owning, EOwning sharing, SharingOf sharingOf)
{
    int number;
    *this >> number;
    if (SLoadState::Entry* known = m_load->Find(number)) {
        CLuObj* object = known->get();
        if (!object)
            Fail(fa_UnknownType);  // the number of a picture
        // Only an object whose body is still being read can be named from inside itself; in
        // an owned list it would own itself (a page or group containing itself).
        if (owning && m_load->IsBeingRead(object))
            Fail(fa_WrongClass);
        // An item named by two item lists, or by one many times, would be reached once for
        // every naming: a few bytes could stand for millions of items.
        if (owning && !m_load->MayName(*object, sharingOf ? sharingOf(*object) : sharing))
            Fail(fa_WrongClass);
        return *known;
    }
    int typeId;
    *this >> typeId;
    std::shared_ptr<CLuObj> object = CreateLuObjForReading(typeId);
    if (!object)
        Fail(fa_UnknownType);
    // Its place must fit beside the marks (a file of that many objects is far beyond memory).
    if (m_objectsMade >= SLoadState::kOwnerBits)
        Fail(fa_TooLarge);
    const auto made = static_cast<uint32_t>(++m_objectsMade);
    // Registered before its body, so that a reference from inside the body finds it.
    m_load->Register(number, object);
    if (owning)
        m_load->MayName(*object, sharingOf ? sharingOf(*object) : sharing);
    m_load->reading.push_back({object.get(), made});
    {
        CDepthGuard depth(*this);
        object->Serialize(*this);
    }
    m_load->reading.pop_back();
    if (m_depth == 0)
        GiveBackAhead();  // the stream continues where this object ends
    return object;
}

// Pictures.

CLuArchive& CLuArchive::operator&(wxImage& image)
{
    if (IsSaving()) {
        // An image without data has no PNG form; writing its number alone would leave a file
        // that cannot be read.
        if (!image.IsOk())
            Fail(fa_StreamError);
        auto& pictures = m_save->pictures;
        if (const auto it = pictures.find(image.GetRefData()); it != pictures.end()) {
            *this << it->second.number;
            return *this;
        }
        // What a reader refuses is not written: a saved document always opens again.
        CountPixels(static_cast<uint64_t>(image.GetWidth()) * static_cast<uint64_t>(image.GetHeight()));
        SSaveState::SPicture& entry = pictures[image.GetRefData()];
        entry.number = m_nextNumber++;
        entry.keep = image;
        *this << entry.number;
        if (!m_countOnly)
            WritePicture(image);
        return *this;
    }
    int number;
    *this >> number;
    if (m_load->Find(number)) {
        const auto it = m_load->pictures.find(number);
        if (it == m_load->pictures.end())
            Fail(fa_UnknownType);  // the number of an object
        image = it->second;
        return *this;
    }
    wxImage picture = ReadPicture();
    m_load->Register(number, nullptr);
    m_load->pictures[number] = picture;
    image = picture;
    return *this;
}

void CLuArchive::WritePicture(const wxImage& image)
{
    Flush();  // the encoder writes to the stream itself
    CPictureSink sink(*m_out);
    wxImage shared(image);  // the encoder takes a non-const image; this copy shares the data
    bool written;
    {
        wxLogNull quiet;  // failures are reported by the code thrown below
        wxPNGHandler png;
        written = png.SaveFile(&shared, sink, false);
    }
    if (!written || sink.Failed())
        Fail(fa_StreamError);
}

wxImage CLuArchive::ReadPicture()
{
    unsigned char head[kPngHeadLength];
    ReadBytes(head, sizeof head);
    if (std::memcmp(head, kPngSignature, sizeof kPngSignature) != 0 || BigEndian32(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        Fail(fa_StreamError);
    // The decoder allocates the whole picture from these two numbers before it has seen a
    // pixel: a few bytes could otherwise claim gigabytes.
    const uint64_t width = BigEndian32(head + 16);
    const uint64_t height = BigEndian32(head + 20);
    if (width == 0 || height == 0)
        Fail(fa_StreamError);
    // Pictures decode to four bytes a pixel: the budget holds one picture at its limit, so
    // that a file of a few pictures cannot take gigabytes.
    CountPixels(width * height);

    // The whole PNG file is read chunk by chunk up to its end, leaving the stream at the next
    // field, before the decoder sees it: the decoder does not stop at the end of its input, and
    // a chunk claiming more bytes than the archive holds would keep it busy for minutes. The
    // bound allows 16-bit colour with alpha stored uncompressed, plus room for side chunks.
    const uint64_t raw = (width * 8 + 1) * height;
    std::vector<uint8_t> file(head, head + sizeof head);
    if (!NPngChunks::ReadWhole(
            file, [this](void* buffer, size_t size) { return ReadSome(buffer, size); }, raw + raw / 64 + (64u << 20)))
        Fail(fa_StreamError);
    // Only the chunks of the pixels go on: the decoder would inflate every text chunk and keep
    // it, megabytes each.
    const auto kept = NPngChunks::KeepPictureChunks(file.data(), file.size());
    if (kept.size == 0)
        Fail(fa_StreamError);
    wxMemoryInputStream source(file.data(), kept.size);
    wxImage image;
    bool read;
    {
        wxLogNull quiet;
        wxPNGHandler png;
        read = png.LoadFile(&image, source, false);
    }
    if (!read || !image.IsOk())
        Fail(fa_StreamError);
    return image;
}

void CLuArchive::CountPixels(uint64_t pixels)
{
    const uint64_t budget = PictureBudget();
    if (!m_countOnly && pixels > budget - std::min(m_pixels, budget))
        Fail(fa_TooLarge);
    m_pixels += pixels;
}

std::shared_ptr<void> CLuArchive::ImageShare(const wxImage& image, const std::type_info& type,
                                             const std::function<std::shared_ptr<void>(const wxImage&)>& make)
{
    // The key stays valid: the picture table keeps the data alive.
    std::shared_ptr<void>& share = m_load->imageShares[{image.GetRefData(), std::type_index(type)}];
    if (!share)
        share = make(image);
    return share;
}
