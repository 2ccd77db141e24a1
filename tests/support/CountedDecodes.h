#pragma once
// Counting the pictures the readers decode: for as long as a CCountedDecodes lives, a counting
// reader stands in the place of the reader of each of the five picture formats (the toolkit's
// for PNG, GIF and BMP, ours for JPEG and TIFF, as NPictureHeader::Decode uses them). A decode
// the test does not allow is counted and refused, so that a test of a refusal costs no
// gigabytes when the refusal fails.

#include <functional>
#include <vector>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>

#include "toolbox/JpegPictureReader.h"
#include "toolbox/TiffPictureReader.h"

namespace quillo_test {

// The reader of one format that counts the pictures it is asked to decode, and
// decodes them only while allowed.
template <class Reader>
class TCountingReader : public Reader {
public:
    TCountingReader(int& count, const bool& allowed) : m_count(count), m_allowed(allowed) {}
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        ++m_count;
        return m_allowed && Reader::LoadFile(image, stream, verbose, index);
    }

private:
    int& m_count;
    const bool& m_allowed;
};

// Puts a counting reader in the place of the reader of each of the five formats for as long as
// it lives (the toolkit keeps one reader a format), then a new reader of that kind back.
class CCountedDecodes {
public:
    CCountedDecodes()
    {
        Replace<wxPNGHandler>();
        Replace<CJpegPictureReader>();
        Replace<wxGIFHandler>();
        Replace<wxBMPHandler>();
        Replace<CTiffPictureReader>();
    }
    ~CCountedDecodes()
    {
        for (const auto& restore : m_restore)
            restore();
    }
    int count = 0;
    bool allowed = false;

private:
    template <class Reader>
    void Replace()
    {
        auto* counting = new TCountingReader<Reader>(count, allowed);
        const wxString name = counting->GetName();
        wxImage::RemoveHandler(name);
        wxImage::InsertHandler(counting);
        m_restore.push_back([name] {
            wxImage::RemoveHandler(name);
            wxImage::AddHandler(new Reader);
        });
    }
    std::vector<std::function<void()>> m_restore;
};

}  // namespace quillo_test
