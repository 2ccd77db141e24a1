// The movie and its frames: ids, frames, the compile cache, the file and the sprite.

#include "swfwriters/SwfMovie.h"

#include "ascompiler/ActionScriptCompiler.h"
#include "swfkit/ControlRecords.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace NSwfKit;

namespace {

TSwfScriptCompiler& InstalledCompiler()
{
    static TSwfScriptCompiler compiler;
    return compiler;
}

unsigned char* Compile(const char* utf8, int* length, int swfVersion, NActionScript::SDiagnostic& diagnostic)
{
    const TSwfScriptCompiler& compiler = InstalledCompiler();
    if (!compiler)
        return compileSWFActionCodeWithDiagnostic(utf8, length, swfVersion, diagnostic);
    unsigned char* bytes = compiler(utf8, length, swfVersion);
    if (!bytes)
        diagnostic.Set("rejected by the compiler", NActionScript::SSourcePos{0, 0});
    return bytes;
}

}  // namespace

namespace {

constexpr uint64_t kMixA = 0x9E3779B185EBCA87ull;
constexpr uint64_t kMixB = 0xC2B2AE3D27D4EB4Full;

uint64_t Load8(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

uint64_t Rotate(uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

uint64_t Step(uint64_t lane, uint64_t word)
{
    return Rotate(lane + word * kMixB, 31) * kMixA;
}

}  // namespace

size_t HashKeyBytes(const char* data, size_t length)
{
    uint64_t a = kMixA + kMixB, b = kMixB, c = 0, d = 0 - kMixA;
    const char* p = data;
    size_t left = length;
    for (; left >= 32; p += 32, left -= 32) {
        a = Step(a, Load8(p));
        b = Step(b, Load8(p + 8));
        c = Step(c, Load8(p + 16));
        d = Step(d, Load8(p + 24));
    }
    uint64_t h = Rotate(a, 1) + Rotate(b, 7) + Rotate(c, 12) + Rotate(d, 18) + length;
    for (; left >= 8; p += 8, left -= 8)
        h = Rotate(h ^ Step(0, Load8(p)), 27) * kMixA + kMixB;
    if (left > 0) {
        char tail[8] = {};
        std::memcpy(tail, p, left);
        h = Rotate(h ^ Step(0, Load8(tail)), 27) * kMixA + kMixB;
    }
    h ^= h >> 33;
    h *= kMixB;
    h ^= h >> 29;
    return static_cast<size_t>(h);
}

int GetSwfVer(int targetCode)
{
    return SwfVersionForTarget(targetCode);
}

TSwfScriptCompiler SetSwfScriptCompiler(TSwfScriptCompiler compiler)
{
    return std::exchange(InstalledCompiler(), std::move(compiler));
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
    m_framesInUse = std::max(m_framesInUse, index + 1);
    if (m_frames.size() <= static_cast<size_t>(index)) {
        const size_t size = static_cast<size_t>(index) + 8;
        m_frames.reserve(size);
        while (m_frames.size() < size)
            m_frames.push_back(std::make_unique<luSwfFrame>(*this));
    }
    return m_frames[static_cast<size_t>(index)].get();
}

void luSwfMovie::SetBackgroundColor(int rgb, unsigned char alpha)
{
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
    if (cached != m_compileCache.end()) {
        bytes = cached->second;
        return true;
    }
    const int version = m_parent ? std::min(GetTopSwfVersion(), 8) : GetSwfVer(m_targetCode);
    int length = 0;
    NActionScript::SDiagnostic why;
    std::unique_ptr<unsigned char[]> compiled(Compile(text.utf8_str(), &length, version, why));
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
    for (int i = 0; i < m_framesInUse; ++i) {
        TSwfRecords& records = m_frames[static_cast<size_t>(i)]->Records();
        for (auto& record : records)
            m_container->Add(std::move(record));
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
    return m_streamHead == kind && m_streamHeadOwner == owner ? EStreamClaim::own : EStreamClaim::refused;
}
