#pragma once
// The archive: the binary form in which documents, components and templates are stored.
//
// A file is an int version followed by the body of one top object, which the reader already
// holds and fills. Every further model object is a reference: the first time the number it
// is given, its type id and its body; afterwards only the number, so objects shared in
// memory are shared again after reading. Numbers start at 0x1000 and count objects and
// pictures together. Numbers are little-endian; nothing is padded or framed.
//
// How a class stores itself: one Serialize(CLuArchive&) serves both directions. It calls
// its base's Serialize first and then applies the archive to its own fields in a fixed
// order; each operator& writes the field when the archive is saving and reads into it when
// it is loading:
//
//     void CLuThing::Serialize(CLuArchive& ar)
//     {
//         CLuObj::Serialize(ar);           // the base's body
//         ar.Serialize(m_units.get());     // an owned list of one class (vector or deque)
//         ar.SerializeSharedPtr(&m_extra); // an owned object that may be absent
//         if (ar.GetVersion() > 0x632FF)   // added after format 0x632FF: older files lack it
//             ar.Serialize(m_scripts.get());
//         ar & m_symbol;                   // a shared, not owned, object (shared_ptr<ILuObj>)
//     }
//
// Writing always uses the current version with every field. Owned lists, owned objects and
// the untyped vector of a component bag are owning: they refuse an object whose own body is
// still being read or written (a group inside itself), while a plain reference may name it
// (a movie clip shown inside itself). Reading also refuses an object that a file may not
// share: an item or page named in two lists of items or pages (a component bag's list among
// them), or an animation unit named by two items (EOwning). Objects the program itself shares read as before: an item's
// alpha units listed twice, one fill in the colour lists of items recoloured together, one background item behind a
// page and its copy.
//
// A file ends where the top object's body ends (ReadFile), and the pictures of one read or
// write together hold at most PictureBudget() pixels, as one picture at its limit does: the
// budget of a document's pictures, which the document also keeps where pictures come in
// (PicturePixels).
//
// Every failure is thrown as a failed_to_archive code and unwinds the whole operation; the
// caller catches it around the whole read or write and discards what was read.

#include "model/store/LuObj.h"
#include "model/store/LuObjTypes.h"
#include "toolbox/Seam.h"

#include <algorithm>
#include <boost/core/noncopyable.hpp>
#include <cassert>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>
#include <wx/image.h>

class wxInputStream;
class wxOutputStream;

namespace NLuArchiveDetail {
// Whether the container can take room ahead (a vector can, a deque cannot).
template <class Container, class = void>
struct THasReserve : std::false_type {
};
template <class Container>
struct THasReserve<Container, std::void_t<decltype(std::declval<Container&>().reserve(size_t()))>> : std::true_type {
};
}  // namespace NLuArchiveDetail

class CLuArchive : public CLuObjTypes, private boost::noncopyable {
public:
    enum failed_to_archive {
        // The file comes from a newer program (its version is above kCurrentVersion).
        fa_NewerVersion = 0,
        // An owned list or owned object received an object of another class, one that would
        // own itself, or one that its list may not share (EOwning).
        fa_WrongClass = 1,
        // A count or length beyond its limit (compared as unsigned, so negative ones too),
        // objects nested deeper than kMaxDepth, pictures of more than PictureBudget() pixels
        // together, or a read making 2^30 objects.
        fa_TooLarge = 2,
        // A reference names a type id that no class has, or a picture's number where an
        // object is expected (or the reverse), or an object that files may not hold.
        fa_UnknownType = 3,
        // The stream failed: cut short, not writable, or a picture that does not decode or
        // encode; or it is no file of this program's: a version of 0 or below, or bytes after
        // the top object's body.
        fa_StreamError = 4,
    };

    // How an owned list shares the objects it names with the other owned lists of a file.
    // Writing writes what it is given; reading refuses (fa_WrongClass) what a file may not
    // share, so that no object is reached from its owners more often than the file names it.
    enum EOwning {
        // As any list may: the objects of a component bag, a library, the colour lists of
        // items recoloured together (one fill), a page's background (a copied page shares
        // it).
        kMayShare,
        // Named once in all such lists of a file: the items of pages and groups, and pages.
        kSoleList,
        // Named again only from the body of the object that named it first: the animation
        // units of an item, which lists its alpha units twice.
        kSoleOwner,
    };

    static constexpr int kCurrentVersion = 0x000A5E00;
    static constexpr int kFirstNumber = 0x1000;
    // Limits of the counts of owned lists of one class, and of every other count and length.
    static constexpr unsigned kTypedCountLimit = 0x10000;
    static constexpr unsigned kCountLimit = 0x40000000;
    // Object bodies nested inside each other; far above any real document (page, group,
    // unit: a handful of levels per movie clip).
    static constexpr int kMaxDepth = 512;
    // A picture's width times height (16384 x 16384: four bytes a pixel stay within
    // kCountLimit), and the pixels of all pictures of one read or write together: the picture
    // budget unless a test installs a smaller one.
    static constexpr unsigned kMaxPicturePixels = 0x10000000;

    // Opens for writing and writes the header (the current version).
    explicit CLuArchive(wxOutputStream& out);
    explicit CLuArchive(std::ostream& out);
    // Opens for reading and reads the header: fa_NewerVersion for a newer file; older
    // versions are read.
    explicit CLuArchive(wxInputStream& in);
    explicit CLuArchive(std::istream& in);
    ~CLuArchive();

    // Reads a whole file into the top object: the header, the top object's body, and nothing
    // after it (fa_StreamError when bytes follow).
    static void ReadFile(wxInputStream& in, ILuObj& top);
    static void ReadFile(std::istream& in, ILuObj& top);

    // What one read took: the objects it made and the pixels of the pictures it decoded.
    struct SReadCounts {
        size_t objects = 0;
        uint64_t pixels = 0;
    };
    using ReadObserver = std::function<void(const SReadCounts&)>;
    // Told of every read as its archive closes, a failed one too; none by default. Answers
    // the observer it replaces.
    static ReadObserver SetReadObserver(ReadObserver observer);
    using CScopedReadObserver = lulib::TScopedSeam<ReadObserver, &CLuArchive::SetReadObserver>;

    // The picture budget: the most pixels that the pictures of one read or write hold
    // together, and so the pictures of one document; kMaxPicturePixels unless a test installs
    // another (a smaller one, so that a document at the budget is cheap to save). Setting
    // answers the budget it replaces.
    static uint64_t PictureBudget();
    static uint64_t SetPictureBudget(uint64_t pixels);
    using CScopedPictureBudget = lulib::TScopedSeam<uint64_t, &CLuArchive::SetPictureBudget>;

    // The pixels of the pictures that a write of top (when given) followed by references to the
    // further objects would store, each picture once however many objects share it: what that
    // write counts against the budget. Nothing is encoded and the budget is not applied; throws
    // failed_to_archive where that write would for anything else (an object that holds itself,
    // a list past its limit, an image item without a picture).
    static uint64_t PicturePixels(ILuObj* top, const LuObjVector& further);

    // The current version as a double.
    static double GetCurrentDocVersion() { return kCurrentVersion; }

    bool IsSaving() const { return m_save != nullptr; }
    // The version of the file being read, or the current version when writing.
    int GetVersion() const { return m_version; }

    // Values: ints and doubles as they are, a byte block as its length and bytes.
    CLuArchive& operator&(int& value);
    CLuArchive& operator&(double& value);
    CLuArchive& operator&(binary_t& block);
    // The maps of the store: count, then id and value by increasing id. Reading merges: an
    // entry replaces any earlier one with the same id.
    CLuArchive& operator&(int_map_t& map);
    CLuArchive& operator&(byte_map_t& map);
    // The point and Bézier lists of the store (reading replaces the list). Files up to
    // 0xA5DFF hold points as int pairs without a flag, which read with the flag false.
    CLuArchive& operator&(point_list_t& list);
    CLuArchive& operator&(bezier_list_t& list);
    // A picture, written once as a PNG file however many images share its data.
    CLuArchive& operator&(wxImage& image);
    // A reference to an object that may be shared; writing one needs an object.
    CLuArchive& operator&(std::shared_ptr<ILuObj>& object);
    // The top object's body, without number or type id.
    CLuArchive& operator&(ILuObj& top);

    // Raw primitives; each checks the stream afterwards.
    CLuArchive& operator<<(int value);
    CLuArchive& operator<<(double value);
    CLuArchive& operator>>(int& value);
    CLuArchive& operator>>(double& value);

    // How a file may share an object that an untyped vector names, told by its class.
    using SharingOf = EOwning (*)(const CLuObj& object);

    // The untyped vector (the objects of a component bag): count, then references; reading
    // appends, and refuses an object that the file shares more than sharingOf allows (as
    // kMayShare allows, when null).
    void SerializeSimple(LuObjVector* objects, SharingOf sharingOf = nullptr);

    // An owned list of shared pointers to one model class T (a vector or a deque): count (at
    // most kTypedCountLimit), then references; reading replaces the list and requires every
    // object to be a T, shared with other lists no more than owning allows.
    template <class Container>
    void Serialize(Container* list, EOwning owning = kMayShare);

    // An owned object that may be absent: an owned list of zero or one element. Reading
    // takes the first element, or leaves the pointer empty.
    template <class T>
    void SerializeSharedPtr(std::shared_ptr<T>* object);

    // An object that stands for one picture (such as the shared picture cache of image
    // items). Written as picture(*share) in the picture encoding; on reading, the first
    // occurrence of a picture gets make(image) and every later occurrence of the same
    // picture in this archive gets that same object.
    template <class T>
    void SerializeImageShare(std::shared_ptr<T>* share, const std::function<wxImage(const T&)>& picture,
                             const std::function<std::shared_ptr<T>(const wxImage&)>& make);

    [[noreturn]] void Fail(failed_to_archive code);
    // fa_StreamError when the stream's last operation failed.
    void TestStream();
    // fa_StreamError unless the stream being read ends here.
    void ExpectEnd();

private:
    struct SSaveState;
    struct SLoadState;
    class CDepthGuard;

    void OpenForWriting(wxOutputStream& out);
    void OpenForReading(wxInputStream& in);

    void WriteBytes(const void* bytes, size_t length);
    // Hands the bytes gathered so far to the stream.
    void Flush();
    void ReadBytes(void* bytes, size_t length);
    // Up to length bytes; how many there were.
    size_t ReadSome(void* bytes, size_t length);
    size_t TakeAhead(unsigned char* bytes, size_t length);
    // Puts the bytes read ahead back into the stream.
    void GiveBackAhead();
    void WriteCount(size_t count, unsigned limit);
    unsigned ReadCount(unsigned limit);
    template <class List, class Each>
    void SerializeValueList(List& list, Each each);
    // Owned lists read take room for up to this many elements at once.
    static constexpr unsigned kReservedElements = 64;
    void SerializeFlaggedPoint(ListPoint& point);

    // The store of a model object (every ILuObj is one).
    static CLuObj* StoreOf(const ILuObj* object);
    // owning: the reference goes into an owned list or owned object.
    void WriteReference(const std::shared_ptr<ILuObj>& object, bool owning);
    template <class Container>
    void WriteOwnedList(const Container& list, unsigned limit);
    // sharingOf, when given, tells the sharing by the object's class instead.
    std::shared_ptr<CLuObj> ReadReference(bool owning, EOwning sharing = kMayShare, SharingOf sharingOf = nullptr);
    // The object read as a T; fa_WrongClass when it is not one.
    template <class T>
    std::shared_ptr<T> ReadOwned(EOwning sharing);
    // Whether objects of that dynamic type are Ts, asked once per pair of types with
    // isA(object) and remembered: a search of the class tree for every object read costs
    // more than reading it.
    bool IsKnownToBe(const std::type_info& wanted, const CLuObj& object, bool (*isA)(const CLuObj&));
    void WritePicture(const wxImage& image);
    wxImage ReadPicture();
    // Counts a picture's pixels against PictureBudget(); fa_TooLarge beyond, unless the
    // archive only counts.
    void CountPixels(uint64_t pixels);
    std::shared_ptr<void> ImageShare(const wxImage& image, const std::type_info& type,
                                     const std::function<std::shared_ptr<void>(const wxImage&)>& make);

    std::unique_ptr<wxOutputStream> m_ownedOut;  // adapters over std streams
    std::unique_ptr<wxInputStream> m_ownedIn;
    std::unique_ptr<SSaveState> m_save;
    std::unique_ptr<SLoadState> m_load;
    wxOutputStream* m_out = nullptr;
    wxInputStream* m_in = nullptr;
    int m_version = kCurrentVersion;
    int m_nextNumber = kFirstNumber;
    int m_depth = 0;
    // Objects made and picture pixels decoded or encoded so far.
    size_t m_objectsMade = 0;
    uint64_t m_pixels = 0;
    // Writing only to count the pictures' pixels (PicturePixels): no picture is encoded.
    bool m_countOnly = false;
    // Bytes of object bodies not yet handed to the stream: a stream call per value costs more
    // than the value. Handed over in pieces of kWriteChunk and whenever the outermost body is
    // complete, so what a caller sees of the stream between its calls is complete.
    std::unique_ptr<unsigned char[]> m_pending;
    size_t m_pendingSize = 0;
    static constexpr size_t kWriteChunk = 64 * 1024;
    // The same for reading: a piece of the stream read ahead of the values of object bodies,
    // from m_aheadAt on not yet used. Whenever the outermost body is complete, what is left
    // goes back into the stream, so the stream stands where the object ends.
    std::unique_ptr<unsigned char[]> m_ahead;
    size_t m_aheadSize = 0;
    size_t m_aheadAt = 0;
    static constexpr size_t kReadAhead = 64 * 1024;
};

template <class Container>
void CLuArchive::WriteOwnedList(const Container& list, unsigned limit)
{
    WriteCount(list.size(), limit);
    for (const auto& element : list)
        WriteReference(element, true);
}

template <class Container>
void CLuArchive::Serialize(Container* list, EOwning owning)
{
    using T = typename Container::value_type::element_type;
    assert(list);
    if (IsSaving()) {
        WriteOwnedList(*list, kTypedCountLimit);
        return;
    }
    const unsigned count = ReadCount(kTypedCountLimit);
    // Filled as the objects arrive, so a count that the stream does not back costs nothing
    // beyond room for a short list, which most lists are: they take one block at their size.
    Container read;
    if constexpr (NLuArchiveDetail::THasReserve<Container>::value)
        read.reserve(std::min(count, kReservedElements));
    for (unsigned i = 0; i < count; ++i) {
        read.push_back(ReadOwned<T>(owning));
    }
    list->swap(read);
}

template <class T>
std::shared_ptr<T> CLuArchive::ReadOwned(EOwning sharing)
{
    std::shared_ptr<CLuObj> object = ReadReference(true, sharing);
    if constexpr (std::is_same_v<CLuObj, T>) {
        return object;  // whatever class it is, it is a stored object
    } else if constexpr (std::is_base_of_v<CLuObj, T>) {
        // Every class derives from the store once and without virtual bases, so once the type
        // is known to be a T the plain conversion is the checked one's result.
        if (!IsKnownToBe(typeid(T), *object, [](const CLuObj& o) { return dynamic_cast<const T*>(&o) != nullptr; }))
            Fail(fa_WrongClass);
        return std::static_pointer_cast<T>(std::move(object));
    } else {
        std::shared_ptr<T> element = std::dynamic_pointer_cast<T>(std::move(object));
        if (!element)
            Fail(fa_WrongClass);
        return element;
    }
}

template <class T>
void CLuArchive::SerializeSharedPtr(std::shared_ptr<T>* object)
{
    assert(object);
    std::vector<std::shared_ptr<T>> holder;
    if (IsSaving() && *object)
        holder.push_back(*object);
    Serialize(&holder);
    if (!IsSaving())
        *object = holder.empty() ? nullptr : holder.front();
}

template <class T>
void CLuArchive::SerializeImageShare(std::shared_ptr<T>* share, const std::function<wxImage(const T&)>& picture,
                                     const std::function<std::shared_ptr<T>(const wxImage&)>& make)
{
    assert(share);
    if (IsSaving()) {
        assert(*share);
        if (!*share)
            Fail(fa_StreamError);
        wxImage image = picture(**share);
        *this& image;
        return;
    }
    wxImage image;
    *this& image;
    *share = std::static_pointer_cast<T>(
        ImageShare(image, typeid(T), [&make](const wxImage& read) { return std::shared_ptr<void>(make(read)); }));
}
