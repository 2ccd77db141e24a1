#pragma once
// The material shipped beside the program and the loading page's animation, written by the
// template generator.

#include <wx/string.h>

namespace NShipped {

// The material folder: big categories, each with its title file, holding categories of
// thumbnails ("thumbnail") and the files they stand for ("image"): a big category of page
// backgrounds (pictures, and looping movie clips in a category whose name ends in "movie")
// and one of parts placed as items (frames, arrows, speech bubbles).
bool WriteMaterial(const wxString& folder);

// The loading animation: a component whose first page's first item is a movie clip that
// loops a small spinner.
bool WriteLoadingAnimation(const wxString& path);

}  // namespace NShipped
