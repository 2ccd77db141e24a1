// The movie and its frames: ids, frames, the compile cache, the file and the sprite.

#include "swfwriters/SwfMovie.h"

#include "ascompiler/ActionScriptCompiler.h"
#include "swfkit/ControlRecords.h"
#include "toolbox/Seam.h"

#include <algorithm>
#include <filesystem>

using namespace NSwfKit;

namespace {

// Collects records frame by frame and turns them into a SWF file or a sprite. Each luSwfFrame
// lends its record list to the objects, which append to it; luSwfMovie then empties the frames
// into its container (WriteMovie, WriteMovieBytes) or, for a nested movie, into a DefineSprite and
// the caller's records (WriteToClip). Nested movies find the outermost one through their parent
// links for version and notices, so SetParent has to come before scripts are compiled. Scripts
// pass through a replaceable compiler and are cached per movie.
lulib::TSeam<TSwfScriptCompiler>& InstalledCompiler()
{
    static lulib::TSeam<TSwfScriptCompiler> seam;
    return seam;
}

unsigned char* Compile(const char* utf8, int* length, int swfVersion, NActionScript::SDiagnostic& diagnostic)
{
    const TSwfScriptCompiler& compiler = InstalledCompiler().Get();
    if (!compiler)
        return compileSWFActionCodeWithDiagnostic(utf8, length, swfVersion, diagnostic);
    unsigned char* bytes = compiler(utf8, length, swfVersion);
    // A replacement compiler cannot give a reason, so a null result gets a general one at position
    // 0, 0.
    if (!bytes)
        diagnostic.Set("rejected by the compiler", NActionScript::SSourcePos{0, 0});
    return bytes;
}

}  // namespace

int GetSwfVer(int targetCode)
{
    return SwfVersionForTarget(targetCode);
}

TSwfScriptCompiler SetSwfScriptCompiler(TSwfScriptCompiler compiler)
{
    return InstalledCompiler().Set(std::move(compiler));
}

void luSwfFrame::AddObject(const std::shared_ptr<luSwfObject>& object, int frame)
{
    object->AddToObjectList(m_records, *m_movie, frame);
}

void luSwfFrame::WriteDefine(const std::shared_ptr<luSwfObject>& object, int frame)
{
    object->WriteDefine(m_records, *m_movie, frame);
}

void luSwfFrame::RemoveObject(const std::shared_ptr<luSwfObject>& object)
{
    object->RemoveFromFrame(m_records, *m_movie);
}

void luSwfFrame::SetBackgoundColor(const SColor& colour)
{
    m_records.push_back(std::make_shared<CSetBackgroundColor>(colour));
}

luSwfMovie::luSwfMovie(bool compressed, bool soundSync, int previewFlags, int targetCode)
    : m_container(std::make_unique<CMovieContainer>(compressed, targetCode)),
      m_compressed(compressed),
      m_targetCode(targetCode),
      m_soundSync(soundSync),
      m_previewFlags(previewFlags)
{
}

luSwfMovie::~luSwfMovie() = default;

luSwfFrame* luSwfMovie::Frame(int index)
{
    if (index < 0 || index >= kMaxFrames)
        return nullptr;
    // Asking for a frame counts as using it: Frame(5) on a new movie puts six frames in use, and 0
    // to 4 are written even if they stay empty.
    m_framesInUse = std::max(m_framesInUse, index + 1);
    if (m_frames.size() <= static_cast<size_t>(index)) {
        // Frame(0) on a new movie makes 8 frames and Frame(8) extends them to 16. The frames are
        // held by unique_ptr, so pointers handed out earlier survive the growth, until
        // ClearFrames.
        const size_t size = static_cast<size_t>(index) + 8;
        m_frames.reserve(size);
        while (m_frames.size() < size)
            m_frames.push_back(std::make_unique<luSwfFrame>(*this));
    }
    return m_frames[static_cast<size_t>(index)].get();
}

void luSwfMovie::SetBackgroundColor(int rgb, unsigned char alpha)
{
    // 0x332211 gives red 0x11, green 0x22 and blue 0x33.
    const SColor colour{static_cast<uint8_t>(rgb & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
                        static_cast<uint8_t>((rgb >> 16) & 0xFF), alpha};
    Frame(0)->SetBackgoundColor(colour);
}

int luSwfMovie::GetNewID()
{
    return m_container->NewIdentifier();
}

luSwfMovie& luSwfMovie::GetTopMovie()
{
    luSwfMovie* movie = this;
    while (movie->m_parent)
        movie = movie->m_parent;
    return *movie;
}

const luSwfMovie& luSwfMovie::GetTopMovie() const
{
    const luSwfMovie* movie = this;
    while (movie->m_parent)
        movie = movie->m_parent;
    return *movie;
}

int luSwfMovie::GetMovieLevel() const
{
    int level = 0;
    // The outermost movie is level 0, a sprite's movie 1, a sprite inside that 2.
    for (const luSwfMovie* movie = m_parent; movie; movie = movie->m_parent)
        ++level;
    return level;
}

void luSwfMovie::SetFrameSize(int widthTwips, int heightTwips)
{
    m_frameWidth = widthTwips;
    m_frameHeight = heightTwips;
}

bool luSwfMovie::CompileScript(const wxString& text, std::vector<uint8_t>& bytes,
                               NActionScript::SDiagnostic* diagnostic)
{
    if (text.empty())
        return false;
    const auto cached = m_compileCache.find(text);
    // Just successes are cached: a rejected text is compiled again each time and so reports its
    // reason again. A hit leaves diagnostic untouched.
    if (cached != m_compileCache.end()) {
        bytes = cached->second;
        return true;
    }
    // Inside a version 9 file a nested movie compiles for 8, inside a version 7 file for 7; its
    // own target code plays no part.
    const int version = m_parent ? std::min(GetTopSwfVersion(), 8) : GetSwfVer(m_targetCode);
    int length = 0;
    NActionScript::SDiagnostic why;
    std::unique_ptr<unsigned char[]> compiled(Compile(text.utf8_str(), &length, version, why));
    // A buffer with length 0 is a refusal too; the unique_ptr frees it with delete[].
    if (!compiled || length <= 0) {
        if (diagnostic)
            *diagnostic = why;
        return false;
    }
    std::vector<uint8_t> result(compiled.get(), compiled.get() + length);
    bytes = result;
    m_compileCache.emplace(text, std::move(result));
    return true;
}

void luSwfMovie::MoveFramesIntoContainer()
{
    // Spare frames past m_framesInUse are not written.
    for (int i = 0; i < m_framesInUse; ++i) {
        TSwfRecords& records = m_frames[static_cast<size_t>(i)]->Records();
        for (auto& record : records)
            m_container->Add(std::move(record));
        // Moving left null pointers behind, so the list is emptied before anything can read it
        // again.
        records.clear();
        m_container->Add(std::make_shared<CShowFrame>());
    }
    m_container->SetFrameSize(SRect{0, 0, m_frameWidth, m_frameHeight});
    m_container->SetFrameRate(m_frameRate);
}

void luSwfMovie::ClearFrames()
{
    m_frames.clear();
    m_framesInUse = 0;
}

void luSwfMovie::WriteMovie(const wxString& path)
{
    MoveFramesIntoContainer();
    // The path is handed over as UTF-8, so names outside the system's code page keep their
    // characters.
    m_container->EncodeToFile(std::filesystem::u8path(std::string(path.utf8_str())));
    ClearFrames();
}

std::vector<uint8_t> luSwfMovie::WriteMovieBytes()
{
    MoveFramesIntoContainer();
    std::vector<uint8_t> bytes = m_container->Encode();
    ClearFrames();
    return bytes;
}

std::shared_ptr<CDefineSprite> luSwfMovie::WriteToClip(int spriteId, TSwfRecords& records)
{
    TSwfRecords control;
    for (int i = 0; i < m_framesInUse; ++i) {
        for (auto& record : m_frames[static_cast<size_t>(i)]->Records()) {
            // Definitions from all frames in use go to the caller's records in their order, since
            // a sprite cannot contain definitions. A record that passes neither test stays in its
            // frame and goes with ClearFrames.
            if (IsDefinitionRecord(*record))
                records.push_back(std::move(record));
            else if (IsSpriteControlTag(record->TagCode()))
                control.push_back(std::move(record));
        }
        control.push_back(std::make_shared<CShowFrame>());
    }
    ClearFrames();
    return std::make_shared<CDefineSprite>(spriteId, std::move(control));
}

void luSwfMovie::AddNotice(SSwfNotice notice)
{
    luSwfMovie& top = GetTopMovie();
    top.m_notices.push_back(std::move(notice));
}

luSwfMovie::EStreamClaim luSwfMovie::ClaimStreamHead(EStreamHead kind, const luSwfObject* owner)
{
    if (m_streamHead == EStreamHead::none) {
        m_streamHead = kind;
        m_streamHeadOwner = owner;
        return EStreamClaim::taken;
    }
    // Kind and owner must both match: a video that claims first gets taken, the same video again
    // gets own, and a second video is refused although its kind is equal. A claim is not given
    // back, and the owner is compared by address.
    return m_streamHead == kind && m_streamHeadOwner == owner ? EStreamClaim::own : EStreamClaim::refused;
}
