// The photo wizard's reading of a photo: measured, decoded reduced, fitted.

#include "app/PhotoReader.h"

#include <algorithm>
#include <wx/log.h>

#include "app/DigiCamAlbumCreator.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "toolbox/PictureHeader.h"

namespace NPhotoReader {

namespace {

wxImage DecodeWithToolkit(const wxString& path, const wxSize& box)
{
    wxImage image;
    // The toolkit halves the picture while it is larger than this, the JPEG decoder before it
    // makes the picture: twice the box leaves at least what fits into the box.
    if (box.x > 0 && box.y > 0) {
        image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, 2 * box.x);
        image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, 2 * box.y);
    }
    image.LoadFile(path);
    return image;
}

lulib::TSeam<Decoder>& DecoderSeam()
{
    static lulib::TSeam<Decoder> seam{Decoder(&DecodeWithToolkit)};
    return seam;
}

}  // namespace

Decoder SetDecoder(Decoder decoder)
{
    return DecoderSeam().Set(decoder ? std::move(decoder) : Decoder(&DecodeWithToolkit));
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
    const auto header = NPictureHeader::ReadFile(std::string(path.fn_str()));
    if (!header)
        return wxImage();
    if (header->Pixels() > CLuArchive::PictureBudget()) {
        if (refusal)
            *refusal = CQuilloDocument::PicturesNotAddedText();
        return wxImage();
    }
    wxImage photo;
    wxSize taken;
    {
        wxImage decoded;
        {
            wxLogNull quiet;
            decoded = DecoderSeam().Get()(path, box);
        }
        if (!decoded.IsOk())
            return wxImage();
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
