// The sound records byte by byte: DefineSound, StartSound with its sound info, the two stream
// heads and the stream block, worked out by hand from the format; and where sprites may hold them.

#include "swfkit/BitWriter.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/SoundRecords.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace sound_records_test {

using namespace NSwfKit;
using swfkit_test::Hex;

namespace {

std::vector<uint8_t> Encode(const CRecord& record)
{
    CBitWriter w;
    record.Encode(w, SEncodeContext{9});
    return w.Bytes();
}

}  // namespace

TEST(SoundRecords, StartSoundGoldenBytes)
{
    SSoundInfo once;
    once.syncNoMultiple = true;
    // 15 << 6 | 3 = 0x03C3; sound id 7; flags: reserved 00, SyncStop 0, SyncNoMultiple 1,
    // no envelope, no loops, no out point, no in point = 0001 0000.
    EXPECT_EQ(Encode(CStartSound(7, once)), Hex("C303 0700 10"));

    // An in point of 30 frames at 15 fps is 88200 samples at 44.1 kHz = 0x00015888, with
    // HasInPoint (the lowest flag bit): 0001 0001; the body grows to 7 bytes.
    SSoundInfo from = once;
    from.inPoint = 88200;
    EXPECT_EQ(Encode(CStartSound(7, from)), Hex("C703 0700 11 88580100"));

    // SyncStop (0010 0000) with both points, in before out: 0010 0011, in 1, out 44100 = 0xAC44.
    SSoundInfo stop;
    stop.syncStop = true;
    stop.inPoint = 1;
    stop.outPoint = 44100;
    EXPECT_EQ(Encode(CStartSound(300, stop)), Hex("CB03 2C01 23 01000000 44AC0000"));
}

TEST(SoundRecords, StreamHeadsGoldenBytes)
{
    // The silent stream: 18 << 6 | 4 = 0x0484. Reserved 0000, playback 5.5 kHz (00), 8-bit (0),
    // mono (0) = 0x00; ADPCM (0001), 5.5 kHz (00), 16-bit (1), mono (0) = 0x12; 367 = 0x016F.
    const SSoundFormat playback{kSoundPcm, kSoundRate5k, 0, 0};
    const SSoundFormat adpcm{kSoundAdpcm, kSoundRate5k, 1, 0};
    EXPECT_EQ(Encode(CSoundStreamHead(playback, adpcm, 367)), Hex("8404 00 12 6F01"));

    // An MP3 stream at 44 kHz: 45 << 6 | 6 = 0x0B46. 0000 11 1 0 = 0x0E; MP3 (0010) 11 1 0 =
    // 0x2E; 3675 = 0x0E5B; then the latency seek that only MP3 heads carry, -2 = 0xFFFE.
    const SSoundFormat mp3{kSoundMp3, kSoundRate44k, 1, 0};
    EXPECT_EQ(Encode(CSoundStreamHead2(mp3, mp3, 3675, -2)), Hex("460B 0E 2E 5B0E FEFF"));

    // Stereo 8-bit PCM at 22 kHz: 0000 10 0 1 = 0x09; 0011 10 0 1 = 0x39; 1 sample a block.
    const SSoundFormat pcm{kSoundPcm, kSoundRate22k, 0, 1};
    EXPECT_EQ(Encode(CSoundStreamHead2(pcm, pcm, 1)), Hex("440B 09 39 0100"));
}

TEST(SoundRecords, DefineSoundAndStreamBlockGoldenBytes)
{
    // 14 << 6 | 11 = 0x038B; id 1; PCM (0011), 44 kHz (11), 16-bit (1), mono (0) = 0x3E; two
    // samples; the data as given.
    const SSoundFormat pcm{kSoundPcm, kSoundRate44k, 1, 0};
    EXPECT_EQ(Encode(CDefineSound(1, pcm, 2, Hex("0100FF7F"))), Hex("8B03 0100 3E 02000000 0100FF7F"));
    // MP3 (0010), 22 kHz (10), 16-bit (1), stereo (1) = 0x2B; no data: 7 bytes.
    const SSoundFormat mp3{kSoundMp3, kSoundRate22k, 1, 1};
    EXPECT_EQ(Encode(CDefineSound(2, mp3, 0, {})), Hex("8703 0200 2B 00000000"));
    // 19 << 6 | 0x3F = 0x04FF and the 32-bit length, however short the block.
    EXPECT_EQ(Encode(CSoundStreamBlock(Hex("0102"))), Hex("FF04 02000000 0102"));
}

TEST(SoundRecords, RefuseWhatTheirFieldsCannotHold)
{
    const SSoundFormat pcm{kSoundPcm, kSoundRate44k, 1, 0};
    SSoundFormat badRate = pcm;
    badRate.rate = 4;
    SSoundFormat badFormat = pcm;
    badFormat.format = 16;
    EXPECT_THROW(Encode(CDefineSound(70000, pcm, 0, {})), CSwfError);
    EXPECT_THROW(Encode(CDefineSound(1, badRate, 0, {})), CSwfError);
    EXPECT_THROW(Encode(CDefineSound(1, badFormat, 0, {})), CSwfError);
    EXPECT_THROW(Encode(CStartSound(-1, SSoundInfo{})), CSwfError);
    EXPECT_THROW(Encode(CSoundStreamHead(pcm, pcm, 65536)), CSwfError);
    SSoundFormat mp3 = pcm;
    mp3.format = kSoundMp3;
    EXPECT_THROW(Encode(CSoundStreamHead2(mp3, mp3, 1152, 40000)), CSwfError);
    EXPECT_THROW(SoundRateHz(-1), CSwfError);
    EXPECT_DOUBLE_EQ(SoundRateHz(kSoundRate5k), 5512.5);
    EXPECT_DOUBLE_EQ(SoundRateHz(kSoundRate44k), 44100);
}

TEST(SoundRecords, DefineSoundIsADefinitionAndTheOthersPlayInsideSprites)
{
    EXPECT_TRUE(IsDefinitionTag(kTagDefineSound));
    EXPECT_FALSE(IsSpriteControlTag(kTagDefineSound));
    for (uint16_t code : {kTagStartSound, kTagSoundStreamHead, kTagSoundStreamHead2, kTagSoundStreamBlock}) {
        EXPECT_TRUE(IsSpriteControlTag(code)) << code;
        EXPECT_FALSE(IsDefinitionTag(code)) << code;
    }

    const SSoundFormat pcm{kSoundPcm, kSoundRate5k, 0, 0};
    const TRecordList timeline{std::make_shared<CSoundStreamHead>(pcm, pcm, 1),
                               std::make_shared<CStartSound>(1, SSoundInfo{}),
                               std::make_shared<CSoundStreamBlock>(Hex("80"))};
    // 39 << 6 | 24: id and frame count 0 (4), the head (6), the start (5), the block (7), the End (2).
    EXPECT_EQ(Encode(CDefineSprite(2, timeline)),
              Hex("D809 0200 0000  8404 00 30 0100  C303 0100 00  FF04 01000000 80  0000"));
    EXPECT_THROW(Encode(CDefineSprite(2, {std::make_shared<CDefineSound>(1, pcm, 0, std::vector<uint8_t>{})})),
                 CSwfError);
}

}  // namespace sound_records_test
