#include "resources/embedded/generate/ByteArrays.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <wx/image.h>
#include <wx/mstream.h>

namespace NPictureDraw {

std::string ByteArraysSource(const std::string& comment, const std::vector<SByteArray>& arrays)
{
    std::string out = "// " + comment + "\n// Generated at build time; do not edit.\n\n";
    char hex[8];
    for (const SByteArray& array : arrays) {
        out += "static const unsigned char " + array.symbol + "[] = {";
        for (size_t i = 0; i < array.bytes.size(); ++i) {
            if (i % 20 == 0)
                out += "\n    ";
            std::snprintf(hex, sizeof hex, "0x%02x,", array.bytes[i]);
            out += hex;
        }
        out += "\n};\n";
    }
    return out;
}

void WriteIfChanged(const std::string& path, const std::string& bytes)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in && std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == bytes)
            return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes)
{
    WriteIfChanged(path, std::string(bytes.begin(), bytes.end()));
}

namespace {

std::vector<uint8_t> Encode(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, type))
        throw std::runtime_error("the toolkit cannot encode a picture");
    std::vector<uint8_t> bytes(stream.GetSize());
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

std::vector<uint8_t> EncodePng(const wxImage& image)
{
    return Encode(image, wxBITMAP_TYPE_PNG);
}

std::vector<uint8_t> EncodeJpeg(const wxImage& image)
{
    wxImage copy = image.Copy();
    copy.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    return Encode(copy, wxBITMAP_TYPE_JPEG);
}

}  // namespace NPictureDraw
