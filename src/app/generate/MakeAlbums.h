#pragma once
// The photo-album templates shipped in "digicam", written by the template generator.

#include <wx/string.h>

namespace NShipped {

// One template in each of the four type folders ("album", "album_m", "slideshow",
// "slideshow_m"), each with its thumbnail drawn from the same scene as its first page. Album
// templates hold an index page of thumbnail places in a grid and a photo page with one large
// place, each with its labelled buttons ("prev:", "top:", "next:"); slide-show templates one page
// with one place shown for the length of its interval marker. The album creator fills the places
// from the last item down, so each page lists its places in reverse reading order: the first
// photo lands at the top left and the others follow in reading order.
bool WriteAlbums(const wxString& digicamFolder);

}  // namespace NShipped
