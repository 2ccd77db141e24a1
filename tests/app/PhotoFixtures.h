/*
 * Writes real files into folders the caller names: plain PNG photos, and album templates as an
 * archived document under "doc" with a PNG of the same base name under "thumbnail".
 */
#pragma once
// Photo-wizard fixtures: plain coloured photos and a slide-show album template whose interval
// marker says 30 frames.

#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <filesystem>
#include <string>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace photo_test {

namespace fs = std::filesystem;
using namespace NPropId;

// The folder must already exist, since saving an image does not create it; a second photo of the
// same name replaces the first.
inline std::string Photo(const fs::path& folder, const std::string& name, unsigned char red, int w = 120, int h = 80)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), red, 60, 60);
    const std::string path = (folder / name).string();
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// A slide-show template: three placeholders and an interval marker of 30 frames.
inline void SlideShowTemplate(const fs::path& typeFolder, const std::string& name)
{
    // Folders already there are accepted, so one type folder can take several templates, as
    // "mobile1" and "mobile2" in "album_m".
    fs::create_directories(typeFolder / "doc");
    fs::create_directories(typeFolder / "thumbnail");
    wxImage thumb(60, 40);
    thumb.SetRGB(wxRect(0, 0, 60, 40), 200, 200, 0);
    thumb.SaveFile((typeFolder / "thumbnail" / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
    auto root = CLuDocRoot::New();
    root->Init();
    auto page = root->GetPageAt(0);
    auto add = [&](const wxString& title, int life) {
        auto item = CLuImageItem::New();
        wxImage picture(4, 4);
        picture.SetRGB(wxRect(0, 0, 4, 4), 255, 255, 255);
        item->SetImage(picture);
        item->Set(ip_Title, title);
        item->Set(ip_SizeF_X, 200.0);
        item->Set(ip_SizeF_Y, 150.0);
        // A life of 0 leaves the property unset, so "image:a" carries no interval.
        if (life > 0)
            item->Set(ip_LifeTime, life);
        page->PushBackItem(item);
    };
    add("image:a", 0);
    // The finished slide show's test expects starts at frames 0, 30 and 60, which rest on this 30.
    add("interval_i:", 30);
    wxFileOutputStream out((typeFolder / "doc" / (name + ".qlod")).string());
    // Declared after the stream, the archive is destroyed before it.
    CLuArchive ar(out);
    // clang-format off
    ar & *root;
    // clang-format on
}

}  // namespace photo_test
