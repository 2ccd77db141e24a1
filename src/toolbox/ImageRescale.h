#pragma once
// Shrinking pictures by averaging areas rather than sampling, so that bitmaps placed into
// movies at a reduced size keep their detail and their transparency.

#include <wx/image.h>

namespace luwx {

// The picture shrunk to size. An invalid image when the source is invalid, when either target
// side is 0 or less, or when the target is larger than the source on either side; a copy of
// the source when the sizes are equal. A picture with an alpha plane is averaged weighted by
// its alpha; one with a mask colour comes back with an alpha plane instead of the mask.
wxImage RescaleImage(const wxImage& image, const wxSize& size);

// The three ways of shrinking, also callable directly. Each needs a valid source at least as
// large as the target on both sides and answers an invalid image otherwise.
//
// Every target pixel is the mean of the source area it covers, each source pixel weighted by
// the part of it inside that area; the result is truncated to a byte. The arithmetic is exact,
// so a uniform picture stays uniform at any ratio.
wxImage RescaleImageSolid(const wxImage& image, const wxSize& size);
// Colours weighted by coverage times alpha (fully transparent pixels add no colour); the new
// alpha is the coverage-weighted mean alpha. An area with no opaque pixel becomes transparent
// black. A source without an alpha plane counts as opaque.
wxImage RescaleImageWithAlpha(const wxImage& image, const wxSize& size);
// As with alpha, pixels of the mask colour counting as transparent and all others as opaque.
// The result carries an alpha plane and no mask. A source without a mask counts as opaque.
wxImage RescaleImageWithMask(const wxImage& image, const wxSize& size);

// Same colours, plus an alpha plane: 0 where a pixel has exactly the mask colour, 255
// elsewhere (everywhere when the image has no mask). The result has no mask.
wxImage ConvertMaskToAlpha(const wxImage& image);

// The toolkit's own scaling at normal quality (sampling, not averaging), to fit a picture into
// a given size. An invalid image for an invalid source or a side of 0 or less.
wxImage ScaleImage(const wxImage& image, int width, int height);

}  // namespace luwx
