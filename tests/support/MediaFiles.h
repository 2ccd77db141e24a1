#pragma once
// Sound and video files that tests make themselves: a WAV of any length written as its header
// and a sparse stretch of silence (no disk, no memory for its samples), an FLV video made by
// the ffmpeg program (and an MP3), and the damage done to them (a picture header or metadata that claims
// another size, a file cut inside its last tag). Header only.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillo_test {

// A PCM WAV at path: its header, then data of dataBytes zero bytes (silence for 16-bit
// samples), left as a hole in the file. claimedBytes, when given, is what the data chunk's
// size says instead.
inline void WriteSparseWav(const std::filesystem::path& path, std::uint32_t rate, int channels, int bits,
                           std::uint64_t dataBytes, std::int64_t claimedBytes = -1)
{
    std::string header = "RIFF";
    const auto le = [&header](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const std::uint64_t claimed = claimedBytes >= 0 ? std::uint64_t(claimedBytes) : dataBytes;
    le(std::min<std::uint64_t>(36 + claimed, 0xFFFFFFFFu), 4);
    header += "WAVEfmt ";
    le(16, 4);
    le(1, 2);  // PCM
    le(std::uint64_t(channels), 2);
    le(rate, 4);
    le(std::uint64_t(rate) * channels * (bits / 8), 4);
    le(std::uint64_t(channels) * (bits / 8), 2);
    le(std::uint64_t(bits), 2);
    header += "data";
    le(std::min<std::uint64_t>(claimed, 0xFFFFFFFFu), 4);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << header;
        if (!out)
            throw std::runtime_error("cannot write " + path.string());
    }
    std::filesystem::resize_file(path, header.size() + dataBytes);
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A Sorenson H.263 FLV of a test picture, width × height, 12 frames a second for the seconds
// given, no sound, made by ffmpeg in dir (the file stays there). Throws when ffmpeg fails.
inline std::vector<std::uint8_t> MakeFlv(const std::filesystem::path& dir, int width, int height, double seconds)
{
    const std::filesystem::path path = dir / ("made-" + std::to_string(width) + "x" + std::to_string(height) + ".flv");
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=s=" + std::to_string(width) + "x" +
                                std::to_string(height) + ":r=12:d=" + std::to_string(seconds) +
                                " -c:v flv -q:v 4 -an '" + path.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg could not make " + path.string());
    return ReadFileBytes(path);
}

// An MP3 of a 440 Hz tone, 44,100 Hz mono at 128 kbit/s, for the seconds given, made by ffmpeg
// in dir. Throws when ffmpeg fails.
inline std::vector<std::uint8_t> MakeMp3(const std::filesystem::path& dir, double seconds)
{
    const std::filesystem::path path = dir / "made.mp3";
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=f=440:r=44100:d=" + std::to_string(seconds) +
        " -ac 1 -c:a libmp3lame -b:a 128k '" + path.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg could not make " + path.string());
    return ReadFileBytes(path);
}

// Where the FLV's tags lie: the offset of each tag's header (type byte), in order.
inline std::vector<std::size_t> FlvTags(const std::vector<std::uint8_t>& flv)
{
    std::vector<std::size_t> tags;
    std::size_t at = (std::size_t(flv[5]) << 24 | std::size_t(flv[6]) << 16 | std::size_t(flv[7]) << 8 | flv[8]) + 4;
    while (at + 11 <= flv.size()) {
        const std::size_t size = std::size_t(flv[at + 1]) << 16 | std::size_t(flv[at + 2]) << 8 | flv[at + 3];
        tags.push_back(at);
        at += 11 + size + 4;
    }
    return tags;
}

// The FLV with its metadata's width and height (AMF numbers) set to the claim.
inline std::vector<std::uint8_t> ClaimMetadataSize(std::vector<std::uint8_t> flv, double width, double height)
{
    for (const auto& [name, value] : {std::pair<std::string, double>{"width", width}, {"height", height}}) {
        const std::string key = std::string(1, '\0') + char(name.size()) + name + '\0';
        const auto at = std::search(flv.begin(), flv.end(), key.begin(), key.end());
        if (at == flv.end())
            throw std::runtime_error("no " + name + " in the metadata");
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        for (int i = 0; i < 8; ++i)
            *(at + std::ptrdiff_t(key.size()) + i) = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    return flv;
}

// The FLV with the first video tag's H.263 picture header saying width × height in 16-bit
// fields (size code 1): the rest of the picture's bits follow the longer header, and the tag's
// sizes grow with it. The picture's data stay those of the size it was made at.
inline std::vector<std::uint8_t> ClaimPictureSize(const std::vector<std::uint8_t>& flv, int width, int height)
{
    for (const std::size_t tag : FlvTags(flv)) {
        if (flv[tag] != 9)
            continue;
        const std::size_t size = std::size_t(flv[tag + 1]) << 16 | std::size_t(flv[tag + 2]) << 8 | flv[tag + 3];
        const std::size_t data = tag + 11;
        std::vector<bool> bits;
        for (std::size_t i = data + 1; i < data + size; ++i)
            for (int b = 7; b >= 0; --b)
                bits.push_back((flv[i] >> b) & 1);
        std::uint32_t code = 0;
        for (int i = 30; i < 33; ++i)
            code = code << 1 | bits[std::size_t(i)];
        const std::size_t after = 33 + (code == 0 ? 16 : code == 1 ? 32 : 0);
        std::vector<bool> out(bits.begin(), bits.begin() + 30);
        for (int i = 2; i >= 0; --i)
            out.push_back((1 >> i) & 1);
        for (const int side : {width, height})
            for (int i = 15; i >= 0; --i)
                out.push_back((side >> i) & 1);
        out.insert(out.end(), bits.begin() + std::ptrdiff_t(after), bits.end());
        std::vector<std::uint8_t> picture{flv[data]};
        for (std::size_t i = 0; i < out.size(); i += 8) {
            std::uint8_t byte = 0;
            for (std::size_t b = 0; b < 8; ++b)
                byte = static_cast<std::uint8_t>(byte << 1 | (i + b < out.size() && out[i + b]));
            picture.push_back(byte);
        }
        std::vector<std::uint8_t> result(flv.begin(), flv.begin() + std::ptrdiff_t(data));
        result[tag + 1] = static_cast<std::uint8_t>(picture.size() >> 16);
        result[tag + 2] = static_cast<std::uint8_t>(picture.size() >> 8);
        result[tag + 3] = static_cast<std::uint8_t>(picture.size());
        result.insert(result.end(), picture.begin(), picture.end());
        const std::size_t whole = 11 + picture.size();
        for (int i = 3; i >= 0; --i)
            result.push_back(static_cast<std::uint8_t>(whole >> (8 * i)));
        result.insert(result.end(), flv.begin() + std::ptrdiff_t(data + size + 4), flv.end());
        return result;
    }
    throw std::runtime_error("no video tag");
}

// The FLV cut in the middle of its last tag.
inline std::vector<std::uint8_t> CutInLastTag(const std::vector<std::uint8_t>& flv)
{
    const std::vector<std::size_t> tags = FlvTags(flv);
    const std::size_t last = tags.back();
    const std::size_t size = std::size_t(flv[last + 1]) << 16 | std::size_t(flv[last + 2]) << 8 | flv[last + 3];
    return std::vector<std::uint8_t>(flv.begin(), flv.begin() + std::ptrdiff_t(last + 11 + size / 2));
}

}  // namespace quillo_test
