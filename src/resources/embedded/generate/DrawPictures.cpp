// The picture generator: draws every row of PictureTable.inc and writes the PNG bytes as C++
// arrays for PngFileResource.cpp, and each picture as a .png file for people to look at.
//
//   DrawPictures OUTPUT.inc PNG-FOLDER

#include "resources/embedded/generate/ByteArrays.h"
#include "resources/embedded/generate/Pictures.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

using namespace NPictureDraw;

namespace {

struct SOutput {
    std::vector<SByteArray> arrays;
    std::string sets;  // the tables of the numbered sets
    std::string folder;
};

void Add(SOutput& out, const std::string& name, const wxImage& image, int width, int height)
{
    if (image.GetWidth() != width || image.GetHeight() != height)
        throw std::runtime_error(name + " came out at the wrong size");
    const std::vector<uint8_t> png = EncodePng(image);
    out.arrays.push_back({"kPng" + name, png});
    WriteIfChanged(out.folder + "/" + name + ".png", png);
}

void AddSet(SOutput& out, const std::string& name, EIcon icon, const std::vector<std::pair<int, int>>& sizes)
{
    std::string table = "static const SPictureBytes kSet" + name + "[] = {\n";
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string item = name + "_" + std::to_string(i);
        Add(out, item, DrawPicture(icon, sizes[i].first, sizes[i].second, int(i)), sizes[i].first, sizes[i].second);
        table += "    {kPng" + item + ", sizeof kPng" + item + "},\n";
    }
    out.sets += table + "};\n";
}

void DrawAll(SOutput& out)
{
#define QPNG_ONE(name, w, h, icon) Add(out, #name, DrawPicture(EIcon::icon, w, h, 0), w, h);
#define QPNG_LOOKS(set, w, h, icon)                                                \
    Add(out, #set "Disable", DrawButton(EIcon::icon, w, h, ELook::Disable), w, h); \
    Add(out, #set "Normal", DrawButton(EIcon::icon, w, h, ELook::Normal), w, h);   \
    Add(out, #set "Over", DrawButton(EIcon::icon, w, h, ELook::Over), w, h);       \
    Add(out, #set "Push", DrawButton(EIcon::icon, w, h, ELook::Push), w, h);
#define QPNG_LIST(set, w, h, icon)                                          \
    Add(out, #set "Normal", DrawListEntry(EIcon::icon, w, h, false), w, h); \
    Add(out, #set "Selected", DrawListEntry(EIcon::icon, w, h, true), w, h);
#define QPNG_SET(name, n, w, h, icon) AddSet(out, #name, EIcon::icon, std::vector<std::pair<int, int>>(n, {w, h}));
#define QPNG_SET4(name, w0, h0, w1, h1, w2, h2, w3, h3, icon) \
    AddSet(out, #name, EIcon::icon, {{w0, h0}, {w1, h1}, {w2, h2}, {w3, h3}});
#define QPNG_SET3(name, w0, h0, w1, h1, w2, h2, icon) AddSet(out, #name, EIcon::icon, {{w0, h0}, {w1, h1}, {w2, h2}});
#include "resources/embedded/PictureTable.inc"
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: DrawPictures OUTPUT.inc PNG-FOLDER\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "DrawPictures: the toolkit does not start\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    try {
        SOutput out;
        out.folder = argv[2];
        wxFileName::Mkdir(wxString::FromUTF8(out.folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        DrawAll(out);
        WriteIfChanged(argv[1], ByteArraysSource("The PNG bytes of every picture of PictureTable.inc.", out.arrays) +
                                    "\n" + out.sets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "DrawPictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
