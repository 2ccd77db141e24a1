// The movie generator: makes the About movie, the preview player (its script compiled from
// PreviewPlayer.as) and the player's skins of SkinTable.inc, and writes their bytes as C++
// arrays for OtherFileResource.cpp, and as files (about.swf, player.swf, images/*.jpg) for
// people to look at.
//
//   MakeMovies OUTPUT.inc PreviewPlayer.as FOLDER

#include "resources/embedded/generate/ByteArrays.h"
#include "resources/embedded/generate/Movies.h"
#include "resources/embedded/generate/Pictures.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/image.h>

using namespace NPictureDraw;

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: MakeMovies OUTPUT.inc PreviewPlayer.as FOLDER\n");
        return 2;
    }
    wxImage::AddHandler(new wxJPEGHandler);
    try {
        std::ifstream in(argv[2], std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + argv[2]);
        const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string folder = argv[3];
        wxFileName::Mkdir(wxString::FromUTF8(folder + "/images"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

        std::vector<SByteArray> arrays;
        arrays.push_back({"kAboutSwf", AboutMovie()});
        arrays.push_back({"kLuPlayer", PlayerMovie(script)});
        WriteIfChanged(folder + "/about.swf", arrays[0].bytes);
        WriteIfChanged(folder + "/player.swf", arrays[1].bytes);

        std::string table = "static const SSkinBytes kSkins[] = {\n";
        int index = 0;
#define QSKIN(file, w, h, drawing, suffix)                                                        \
    {                                                                                             \
        const wxImage image = DrawSkin(drawing, suffix, w, h);                                    \
        const std::string symbol = "kSkin" + std::to_string(index++);                             \
        arrays.push_back({symbol, EncodeJpeg(image)});                                            \
        WriteIfChanged(folder + "/images/" + file, arrays.back().bytes);                          \
        table += std::string("    {\"") + file + "\", " + symbol + ", sizeof " + symbol + "},\n"; \
    }
#include "resources/embedded/SkinTable.inc"
#undef QSKIN
        table += "};\n";
        WriteIfChanged(argv[1],
                       ByteArraysSource("The About movie, the preview player and its skins.", arrays) + "\n" + table);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MakeMovies: %s\n", e.what());
        return 1;
    }
    return 0;
}
