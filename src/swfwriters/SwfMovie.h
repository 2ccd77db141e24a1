#pragma once
// The movie the publisher writes frame by frame, also used for the nested movies that become
// sprites: its frames (each a list of records), stage, rate, character ids (always taken from
// the outermost movie, so ids stay unique across sprites), the compile cache of its scripts,
// and the two ways out: the SWF file (WriteMovie) and a DefineSprite (WriteToClip).

#include "swfwriters/SwfObject.h"

#include "ascompiler/AsDiagnostic.h"

#include "swfkit/DefineSprite.h"
#include "swfkit/MovieContainer.h"
#include "toolbox/Seam.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class luSwfShape;
class luSwfMovie;
struct SSwfSoundDefinition;

// Something left out of a movie that the user should hear about; the publisher words it.
struct SSwfNotice {
    enum class EKind {
        nameNotStored,           // an instance name the file's encoding cannot hold (subject: the name)
        soundNotRecognised,      // sound data that is neither WAV nor MP3 (subject: empty)
        scriptRejected,          // a script line the compiler refused; its whole event or frame is left
                                 // out (subject: the line; detail: "line L, column C: reason")
        keyCodeUnusable,         // a key action for a code outside 1..127 (subject: the code)
        frameScriptOutsidePage,  // a frame script for a frame the page does not have (subject: the frame)
        clipInsideItself,        // a clip met again inside its own nested publish, written empty
                                 // (subject: the clip's name, if it has one)
        videoSoundNotMp3,        // a video's audio that is not MP3, left out (subject: empty)
        videoSoundLeftOut,       // a video's sound left out: the timeline streams another (subject: empty)
    };
    EKind kind;
    wxString subject;
    std::string detail;  // the technical reason, for the detail part of a message
    // Where it happened, for scripts: "page N", then the item and the event or frame.
    wxString place = wxString();
};

// The SWF version of the file header for a player target code: 10, 11, 40 → 4; 50 → 5;
// 60 → 6; 20, 21, 30, 70 → 7; 31, 80 → 8; any other → 9.
int GetSwfVer(int targetCode);

// The one call into the ActionScript compiler (UTF-8 source, length out, SWF version; a
// buffer made with new[], or length 0 on failure). The real compiler unless a test replaces
// it; SetSwfScriptCompiler returns the one it replaces, an empty function restores the real one.
using TSwfScriptCompiler = std::function<unsigned char*(const char* utf8, int* length, int swfVersion)>;
TSwfScriptCompiler SetSwfScriptCompiler(TSwfScriptCompiler compiler);
using CScopedSwfScriptCompiler = lulib::TScopedSeam<TSwfScriptCompiler, &SetSwfScriptCompiler>;

// An item key (the byte stream of a primitive's item hash), hashed once. A key made with
// Borrowed only looks up: it refers to bytes it does not keep.
struct SSwfShapeKey {
    SSwfShapeKey(std::shared_ptr<const std::string> key, size_t keyHash)
        : bytes(std::move(key)), view(bytes.get()), hash(keyHash)
    {
    }
    explicit SSwfShapeKey(std::shared_ptr<const std::string> key) : SSwfShapeKey(key, std::hash<std::string>()(*key)) {}
    static SSwfShapeKey Borrowed(const std::string& key) { return SSwfShapeKey(&key); }

    bool operator==(const SSwfShapeKey& other) const { return hash == other.hash && *view == *other.view; }
    struct SHash {
        size_t operator()(const SSwfShapeKey& key) const { return key.hash; }
    };

    std::shared_ptr<const std::string> bytes;
    const std::string* view;
    size_t hash;

private:
    explicit SSwfShapeKey(const std::string* key) : view(key), hash(std::hash<std::string>()(*key)) {}
};

class luSwfFrame {
public:
    explicit luSwfFrame(luSwfMovie& movie) : m_movie(&movie) {}

    // The object's AddToObjectList, WriteDefine or RemoveFromFrame with this frame's records.
    void AddObject(const std::shared_ptr<luSwfObject>& object, int frame);
    void WriteDefine(const std::shared_ptr<luSwfObject>& object, int frame);
    void RemoveObject(const std::shared_ptr<luSwfObject>& object);
    // Appends a SetBackgroundColor record (the name is spelled so).
    void SetBackgoundColor(const NSwfKit::SColor& colour);

    TSwfRecords& Records() { return m_records; }
    luSwfMovie& Movie() const { return *m_movie; }

private:
    TSwfRecords m_records;
    luSwfMovie* m_movie;
};

class luSwfMovie {
public:
    // Frames at or above this index are refused (a damaged document's start frame).
    static constexpr int kMaxFrames = 65535;
    // Target code of nested movies.
    static constexpr int kNestedTargetCode = 80;
    // Target code of the in-application preview and the video export.
    static constexpr int kPreviewTargetCode = 80;
    // Player target code thresholds. Codes below kDesktopPlayerTargetCode are the Flash Lite
    // players: from it on scripts use dot syntax and clip events, sounds are written, and clips
    // rather than buttons hold the shapes.
    static constexpr int kDesktopPlayerTargetCode = 50;
    // From here a dynamic text is placed in a clip of its own.
    static constexpr int kDynamicTextClipTargetCode = 61;
    // From here a movie can be protected and its sound synchronised.
    static constexpr int kProtectTargetCode = 70;
    // From here a movie starts with its file attributes.
    static constexpr int kFileAttributesTargetCode = 80;

    // previewFlags bit 0: the movie is written for the in-application preview.
    luSwfMovie(bool compressed, bool soundSync, int previewFlags, int targetCode);
    ~luSwfMovie();
    luSwfMovie(const luSwfMovie&) = delete;
    luSwfMovie& operator=(const luSwfMovie&) = delete;

    // The frame at index, made (with seven spare ones) when the vector is too short; the
    // frames in use reach up to it. Null for a negative index or one of kMaxFrames or more.
    luSwfFrame* Frame(int index);
    int GetFramesInUse() const { return m_framesInUse; }
    size_t GetFrameVectorSize() const { return m_frames.size(); }

    // red = low byte of rgb, green the next, blue the third; appended to frame 0.
    void SetBackgroundColor(int rgb, unsigned char alpha);

    // The next character id of this movie's container: 1, 2, 3, ... Writers ask the outermost
    // movie (GetTopMovie().GetNewID()).
    int GetNewID();
    luSwfMovie& GetTopMovie();
    const luSwfMovie& GetTopMovie() const;
    int GetMovieLevel() const;
    void SetParent(luSwfMovie* parent) { m_parent = parent; }
    luSwfMovie* GetParent() const { return m_parent; }

    int GetTargetCode() const { return m_targetCode; }
    // GetSwfVer of the outermost movie's target: every placement and format choice keys on it.
    int GetTopSwfVersion() const { return GetSwfVer(GetTopMovie().m_targetCode); }
    bool IsCompressed() const { return m_compressed; }
    bool IsSoundSync() const { return m_soundSync; }
    int GetPreviewFlags() const { return m_previewFlags; }

    void SetFrameRate(float rate) { m_frameRate = rate; }
    // The outermost movie's frame rate.
    float GetFrameRate() const { return GetTopMovie().m_frameRate; }
    void SetFrameSize(int widthTwips, int heightTwips);
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }

    // Compiles ActionScript once per movie and text: false for empty text or text the compiler
    // refuses; otherwise bytes receives its own copy of the action bytes. The outermost movie
    // compiles for its own version; nested movies for the outermost movie's version capped at
    // SWF 8, so their actions can run in the file that holds them.
    // A rejected text leaves the compiler's reason, line and column in diagnostic when one is
    // given.
    bool CompileScript(const wxString& text, std::vector<uint8_t>& bytes,
                       NActionScript::SDiagnostic* diagnostic = nullptr);

    // Writes frames 0 .. framesInUse − 1, each closed by a ShowFrame, sets stage and rate and
    // writes the file through a temporary file (the kit's error on failure; the path is then
    // left as it was). Afterwards the movie holds no frames, unless the encoder failed.
    void WriteMovie(const wxString& path);
    // The same, into memory.
    std::vector<uint8_t> WriteMovieBytes();

    // The frames as a sprite: definitions are moved to records (to be written before the
    // sprite), placements and other timeline records go into the sprite, a ShowFrame closes
    // each frame, and movie-level records a sprite cannot hold (background colour, file
    // attributes, protection) are left out. The movie then holds no frames.
    std::shared_ptr<NSwfKit::CDefineSprite> WriteToClip(int spriteId, TSwfRecords& records);

    // Things left out of the movie that the user should hear about, kept on the outermost movie.
    void AddNotice(SSwfNotice notice);
    const std::vector<SSwfNotice>& GetNotices() const { return m_notices; }

    // Players keep one stream format per timeline, so one stream writes the sound stream head
    // of this movie's timeline: the silent synchronisation stream or one video.
    enum class EStreamHead { none, silentStream, video };
    enum class EStreamClaim { taken, own, refused };
    // taken: the head was free and is now owner's (it writes the head); own: owner has it
    // already; refused: another stream has it.
    EStreamClaim ClaimStreamHead(EStreamHead kind, const luSwfObject* owner);
    EStreamHead GetStreamHead() const { return m_streamHead; }
    const luSwfObject* GetStreamHeadOwner() const { return m_streamHeadOwner; }

    // Set and read by the publisher and the script generator.
    int nextHolderDepth = 0;
    int pageStartFrame = 0;
    bool streamHeadAdded = false;
    bool hasStreamSound = false;
    // Definitions made so far, by the item key (the hashed byte stream) of the primitive they
    // were made from.
    std::unordered_map<SSwfShapeKey, std::shared_ptr<luSwfShape>, SSwfShapeKey::SHash> shapeCache;
    // The sounds of the file by the key of their data (luSwfSound::Shared), each read once: kept
    // on the outermost movie. And the ids of the sounds this movie's own timeline defined.
    std::unordered_map<std::string, std::shared_ptr<SSwfSoundDefinition>> soundDefinitions;
    std::unordered_map<const SSwfSoundDefinition*, int> soundIds;
    // Of a nested movie: the frame of the outermost movie whose records take its definitions
    // (where its sprite is defined); -1 when not known.
    int spriteFrame = -1;

private:
    void MoveFramesIntoContainer();
    void ClearFrames();

    std::vector<std::unique_ptr<luSwfFrame>> m_frames;
    int m_framesInUse = 0;
    float m_frameRate = 12.0f;
    int m_frameWidth = 11000;
    int m_frameHeight = 8000;
    std::unique_ptr<NSwfKit::CMovieContainer> m_container;
    bool m_compressed;
    int m_targetCode;
    bool m_soundSync;
    int m_previewFlags;
    std::map<wxString, std::vector<uint8_t>> m_compileCache;
    luSwfMovie* m_parent = nullptr;
    std::vector<SSwfNotice> m_notices;
    EStreamHead m_streamHead = EStreamHead::none;
    const luSwfObject* m_streamHeadOwner = nullptr;
};
