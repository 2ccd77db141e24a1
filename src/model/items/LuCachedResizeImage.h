#pragma once
// The picture of image items, shared by every item that shows it, with a reduced copy for the
// editing view.
//
// The reduced copy follows the largest size at which any sharing item is shown, in place or
// in its move units: a picture of more than 256 pixels on a side is held at that size, at
// least 256 (or the picture's own side when smaller) and at most 1024 per side, each side on
// its own. Smaller pictures are used as they are. The items that count (the clients) register
// themselves while they live in the document; the cache holds them weakly and forgets those
// that died or moved to another cache.

#include "model/store/LuObj.h"

#include <memory>
#include <set>
#include <wx/gdicmn.h>
#include <wx/image.h>

class CLuImageItem;

class CLuCachedResizeImage {
public:
    // Sides up to which a picture is shown unreduced, and beyond which no item's size grows
    // the reduced copy.
    static constexpr int kUnreducedSide = 256;
    static constexpr int kLargestSide = 1024;

    // Both images empty.
    CLuCachedResizeImage() = default;
    // The picture shares the image's data; the reduced copy is empty until asked for.
    explicit CLuCachedResizeImage(const wxImage& image);

    // Sharing copies of the picture as imported, and of the reduced copy (rebuilt first when
    // its size no longer fits the clients). An invalid picture gives a 1 x 1 reduced copy.
    wxImage GetTrueImage() const;
    wxImage GetResizedImage();
    // The size the reduced copy must have now; (1, 1) for an invalid picture.
    wxSize GetUISize() const;
    // Makes the reduced copy the picture scaled to exactly that size.
    void RebuildResized(const wxSize& size);

    // Registers the object, then forgets every client that no longer counts (gc).
    void SetClient(const std::shared_ptr<ILuObj>& object);
    void RemoveClient(const std::shared_ptr<ILuObj>& object);
    bool IsClient(const std::shared_ptr<ILuObj>& object) const;
    // The object as an image item showing this very cache; empty otherwise (and for an
    // expired pointer).
    std::shared_ptr<CLuImageItem> GetAsClient(const std::shared_ptr<ILuObj>& object) const;
    std::shared_ptr<CLuImageItem> GetAsClient(const std::weak_ptr<ILuObj>& object) const;
    // Keeps exactly the clients that are living image items of this cache.
    void gc();

private:
    using ClientSet = std::set<std::weak_ptr<ILuObj>, std::owner_less<std::weak_ptr<ILuObj>>>;

    wxImage m_trueImage;
    wxImage m_resizedImage;
    ClientSet m_clients;
};
