/*
 * Writes the bodies of the sound records; CRecord::Encode puts the tag header around them. Ids and
 * codes held as int pass RequireRange just before they are written, so a bad one throws in the
 * middle of a body, and Encode then rewinds the writer. A defined sound can also leave in two
 * parts, the fields from WriteBodyHead and the samples from TrailingBytes, and WriteBody must give
 * the same bytes as the two in a row.
 */
#include "swfkit/SoundRecords.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

namespace NSwfKit {

namespace {

// Rate, size and type: the low four bits of the byte that carries a sound's shape.
void WriteShape(CBitWriter& out, const SSoundFormat& format)
{
    out.WriteUB(2, static_cast<uint32_t>(RequireRange(format.rate, 0, 3, "sound rate code")));
    out.WriteUB(1, static_cast<uint32_t>(RequireRange(format.size, 0, 1, "sound size code")));
    out.WriteUB(1, static_cast<uint32_t>(RequireRange(format.type, 0, 1, "sound type code")));
}

uint32_t FormatCode(const SSoundFormat& format)
{
    // The bound is what four bits hold, so codes that ESoundFormat does not name pass too.
    return static_cast<uint32_t>(RequireRange(format.format, 0, 15, "sound format code"));
}

}  // namespace

double SoundRateHz(int rateCode)
{
    // Each code doubles the rate: 3 gives 5512.5 * 8 = 44100. The check also keeps the shift count
    // from being negative.
    return 5512.5 * (1 << RequireRange(rateCode, 0, 3, "sound rate code"));
}

void CDefineSound::WriteBodyHead(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteU16(static_cast<uint32_t>(RequireRange(m_soundId, 0, 0xFFFF, "sound id")));
    // Format and shape must stay together: 4 + 2 + 1 + 1 bits fill exactly one byte.
    out.WriteUB(4, FormatCode(m_format));
    WriteShape(out, m_format);
    out.WriteU32(m_sampleCount);
}

void CDefineSound::WriteBody(CBitWriter& out, const SEncodeContext& context) const
{
    WriteBodyHead(out, context);
    out.WriteBytes(m_data->data() + m_offset, m_size);
}

void CStartSound::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteU16(static_cast<uint32_t>(RequireRange(m_soundId, 0, 0xFFFF, "sound id")));
    // Two reserved bits, then SyncStop, SyncNoMultiple, HasEnvelope, HasLoops, HasOutPoint and
    // HasInPoint; the points follow in the order in, out.
    out.WriteUB(2, 0);
    out.WriteUB(1, m_info.syncStop ? 1 : 0);
    out.WriteUB(1, m_info.syncNoMultiple ? 1 : 0);
    // SSoundInfo carries neither envelope nor loops, so both flags stay clear and no such fields
    // follow.
    out.WriteUB(1, 0);
    out.WriteUB(1, 0);
    out.WriteUB(1, m_info.outPoint ? 1 : 0);
    out.WriteUB(1, m_info.inPoint ? 1 : 0);
    // Each point is tested just as its flag was, which keeps flags and fields in step: with only
    // an out point the flag byte is 0x02 and one 32-bit value follows.
    if (m_info.inPoint)
        out.WriteU32(m_info.inPoint);
    if (m_info.outPoint)
        out.WriteU32(m_info.outPoint);
}

void CSoundStreamHead::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteUB(4, 0);  // reserved
    WriteShape(out, m_playback);
    out.WriteUB(4, FormatCode(m_stream));
    WriteShape(out, m_stream);
    out.WriteU16(static_cast<uint32_t>(RequireRange(m_samplesPerBlock, 0, 0xFFFF, "stream samples per block")));
    // The stream's format decides here, not the playback format.
    if (m_stream.format == kSoundMp3) {
        // A negative seek goes out as two's complement: -1 becomes 0xFFFF.
        const int32_t seek = static_cast<int32_t>(RequireRange(m_latencySeek, -32768, 32767, "latency seek"));
        out.WriteU16(static_cast<uint16_t>(seek));
    }
}

void CSoundStreamBlock::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteBytes(m_data);
}

}  // namespace NSwfKit
