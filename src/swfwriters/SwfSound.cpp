// Event sounds, the stream head and stream blocks.

#include "swfwriters/SwfSound.h"

#include "swfwriters/SwfMovie.h"

#include "swfkit/SwfError.h"

#include <algorithm>
#include <cmath>

using namespace NSwfKit;

namespace {

// Players below target code 50 (Flash Lite 1.1 to 2.1) take no sound records from us.
bool TakesSound(const luSwfMovie& movie)
{
    return movie.GetTopMovie().GetTargetCode() >= luSwfMovie::kDesktopPlayerTargetCode;
}

// A point counted at rate units per second as samples at 44.1 kHz (single precision as the
// player's tools compute it), held to the 32-bit field.
uint32_t SamplesAt44k(unsigned point, float rate)
{
    if (point == 0 || rate == 0)
        return 0;
    const float samples = static_cast<float>(point) * (44100.0f / rate);
    if (!(samples > 0))
        return 0;
    if (samples >= 4294967296.0f)
        return 4294967295u;
    return static_cast<uint32_t>(samples);
}

}  // namespace

luSwfSound::luSwfSound(const unsigned char* data, unsigned long length)
    : m_reader(std::make_shared<CSoundReader>(data, data ? length : 0))
{
}

luSwfSound::luSwfSound(std::shared_ptr<SSwfSoundDefinition> definition)
    : m_reader(definition->reader), m_definition(std::move(definition))
{
}

std::shared_ptr<luSwfSound> luSwfSound::Shared(luSwfMovie& movie, const std::string& key, const unsigned char* data,
                                               unsigned long length)
{
    auto& definition = movie.GetTopMovie().soundDefinitions[key];
    if (!definition) {
        definition = std::make_shared<SSwfSoundDefinition>();
        definition->reader = std::make_shared<const CSoundReader>(data, data ? length : 0);
    }
    return std::make_shared<luSwfSound>(definition);
}

std::shared_ptr<luSwfSound> luSwfSound::Shared(luSwfMovie& movie, const std::string& key,
                                               std::shared_ptr<const std::vector<uint8_t>> file)
{
    auto& definition = movie.GetTopMovie().soundDefinitions[key];
    if (!definition) {
        definition = std::make_shared<SSwfSoundDefinition>();
        definition->reader = std::make_shared<const CSoundReader>(std::move(file));
    }
    return std::make_shared<luSwfSound>(definition);
}

void luSwfSound::SetInOutPoint(unsigned in, unsigned out, float rate)
{
    m_in = in;
    m_out = out;
    m_rate = rate;
}

double luSwfSound::GetTime() const
{
    return m_reader ? m_reader->Time() : 0.0;
}

bool luSwfSound::Writable(luSwfMovie& movie)
{
    if (!m_reader || !TakesSound(movie))
        return false;
    if (!m_reader->IsRecognised()) {
        // Too long a sound fails the movie: left out, the movie would play without it unasked.
        if (m_reader->Problem() == ESoundProblem::tooLong)
            throw CSwfSoundTooLong(m_reader->Check().seconds);
        if (!m_definition->reported)
            movie.AddNotice({SSwfNotice::EKind::soundNotRecognised, wxString(), "neither WAV nor MP3 data"});
        m_definition->reported = true;
        return false;
    }
    return true;
}

void luSwfSound::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (m_definitionWritten || !Writable(movie))
        return;
    SSwfSoundDefinition& shared = *m_definition;
    luSwfMovie& top = movie.GetTopMovie();
    // The frame of the file this timeline's definitions go to: a nested movie's go before its
    // sprite (none known: the movie writes its own).
    const int fileFrame = &movie == &top ? frame : movie.spriteFrame;
    int id = -1;
    if (shared.fileId >= 0 && fileFrame >= shared.fileFrame)
        id = shared.fileId;
    const auto own = movie.soundIds.find(&shared);
    if (id < 0 && own != movie.soundIds.end())
        id = own->second;
    if (id < 0) {
        id = top.GetNewID();
        records.push_back(m_reader->DefineSound(id));
        movie.soundIds[&shared] = id;
        if (&movie == &top && shared.fileId < 0) {
            shared.fileId = id;
            shared.fileFrame = frame;
        }
    }
    m_characterId = id;
    m_definitionWritten = true;
}

void luSwfSound::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    WriteDefine(records, movie, frame);
    if (!m_definitionWritten || !Writable(movie))
        return;
    SSoundInfo info;
    info.syncNoMultiple = true;
    info.inPoint = SamplesAt44k(m_in, m_rate);
    info.outPoint = SamplesAt44k(m_out, m_rate);
    records.push_back(std::make_shared<CStartSound>(m_characterId, info));
}

void luSwfSoundStream::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (m_definitionWritten)
        return;
    const SSoundFormat playback{kSoundPcm, kSoundRate5k, 0, 0};  // the format code is not written
    const SSoundFormat stream{kSoundAdpcm, kSoundRate5k, 1, 0};
    const auto samples = static_cast<int>(
        RequireRange(static_cast<int64_t>(std::min(m_samplesPerBlock, 1ul << 20)), 0, 65535, "samples per block"));
    // A video's sound holds the timeline's stream: the silent one stays out.
    if (movie.ClaimStreamHead(luSwfMovie::EStreamHead::silentStream, this) == luSwfMovie::EStreamClaim::refused)
        return;
    records.push_back(std::make_shared<CSoundStreamHead>(playback, stream, samples));
    m_definitionWritten = true;
}

void luSwfSoundStream::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (TakesSound(movie))
        WriteDefine(records, movie, frame);
}

void luSwfSoundStreamBlock::WriteDefine(TSwfRecords&, luSwfMovie&, int)
{
    m_definitionWritten = true;
}

void luSwfSoundStreamBlock::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int)
{
    // No silent block under a video's stream head: the player would read it as the video's.
    if (!TakesSound(movie) || movie.GetStreamHead() == luSwfMovie::EStreamHead::video)
        return;
    std::vector<uint8_t> bytes;
    if (m_data)
        bytes.assign(m_data->begin(),
                     m_data->begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(m_length, m_data->size())));
    records.push_back(std::make_shared<CSoundStreamBlock>(std::move(bytes)));
}
