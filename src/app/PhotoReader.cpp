// The photo wizard's reading of a photo: measured, decoded reduced, fitted.

#include "app/PhotoReader.h"

#include <algorithm>

#include "app/DigiCamAlbumCreator.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "resources/LocDependString.h"
#include "toolbox/MediaFile.h"
#include "toolbox/PictureHeader.h"
#include "toolbox/WxFormat.h"

namespace NPhotoReader {

namespace {

NPictureHeader::Decoder Shipped()
{
    return [](std::vector<char>& bytes, const NPictureHeader::SPictureSize& measured, const wxSize& largest) {
        return NPictureHeader::Decode(bytes, measured, largest);
    };
}

lulib::TSeam<Decoder>& DecoderSeam()
{
    static lulib::TSeam<Decoder> seam{Shipped()};
    return seam;
}

}  // namespace

wxString RefusalText(NPictureHeader::EFileOutcome outcome, const wxString& path)
{
    if (outcome == NPictureHeader::EFileOutcome::kRefused)
        return lulib::wx_format(NLocDependString::msg_e_failed_to_open_file, CQuilloDocument::PicturesNotAddedText(),
                                path);
    return NPictureHeader::OutcomeText(outcome, path);
}

Decoder SetDecoder(Decoder decoder)
{
    return DecoderSeam().Set(decoder ? std::move(decoder) : Shipped());
}

wxSize SizeAsTaken(const wxImage& image)
{
    const int w =
        image.HasOption(wxIMAGE_OPTION_ORIGINAL_WIDTH) ? image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH) : 0;
    const int h =
        image.HasOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT) ? image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_HEIGHT) : 0;
    return w > 0 && h > 0 ? wxSize(w, h) : image.GetSize();
}

wxImage ReadFitted(const wxString& path, const wxSize& box, wxString* refusal)
{
    if (refusal)
        refusal->clear();
    // The toolkit halves the picture while it is larger than twice the box, the JPEG decoder
    // before it makes the picture: that leaves at least what fits into the box.
    const wxSize largest = box.x > 0 && box.y > 0 ? wxSize(2 * box.x, 2 * box.y) : wxSize();
    wxImage photo;
    wxSize taken;
    {
        const auto accept = [](const NPictureHeader::SPictureSize& size) {
            return size.Pixels() <= CLuArchive::PictureBudget();
        };
        auto read = NPictureHeader::DecodeFile(std::string(path.fn_str()), accept, largest, NMediaFile::kMostBytes,
                                               DecoderSeam().Get());
        if (refusal)
            *refusal = RefusalText(read.outcome, path);
        if (!read.image.IsOk())
            return wxImage();
        const wxImage& decoded = read.image;
        taken = SizeAsTaken(decoded);
        wxSize fitted = taken;
        GetResizeRect(box, fitted);
        fitted.x = std::max(1, fitted.x);
        fitted.y = std::max(1, fitted.y);
        // Larger than the box: down to what fits; a smaller photo stays as it is.
        photo = fitted.x < decoded.GetWidth() || fitted.y < decoded.GetHeight()
                    ? decoded.Scale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH)
                    : decoded;
    }  // the decoded picture goes here, before the next photo is read
    photo.SetOption(wxIMAGE_OPTION_ORIGINAL_WIDTH, taken.x);
    photo.SetOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT, taken.y);
    return photo;
}

}  // namespace NPhotoReader
