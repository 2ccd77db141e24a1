#pragma once
// The process-wide cache of the billboard shapes made for pictures, so that a later canvas
// showing the same picture skips the tiling: bounded by the texture bytes the shapes report
// (20 MiB), the picture entered least recently going first.
//
// Pictures are told apart by their pixel data, not their pixels: a wxImage copy (sharing the
// data) finds the entry, the same pixels loaded again do not, and a picture changed after it
// was entered (copy-on-write gives it new data) no longer does. The keys keep the pictures'
// data alive, so a freed picture's address can never match a new one.
//
// The cache holds copies that were never uploaded: they own no GL names, so the cache may
// outlive every context. What it hands out are copies again, uploaded by the receiving canvas.

#include <wx/image.h>

#include <cstddef>
#include <list>
#include <map>
#include <memory>

class wxLU3DShape;

// Orders pictures by the address of their shared pixel data.
struct wxLUImageComp {
    bool operator()(const wxImage& a, const wxImage& b) const { return a.GetRefData() < b.GetRefData(); }
};

class wxLU3DCacheShapeOperator {
public:
    // Bytes of texture data the cache keeps at most (one larger shape still enters once the
    // cache has emptied itself).
    static constexpr std::size_t CACHE_MAX_SIZE = 20971520;

    wxLU3DCacheShapeOperator() = default;
    virtual ~wxLU3DCacheShapeOperator();
    wxLU3DCacheShapeOperator(const wxLU3DCacheShapeOperator&) = delete;
    wxLU3DCacheShapeOperator& operator=(const wxLU3DCacheShapeOperator&) = delete;

    // A copy of the picture's cached shape without a model (the caller owns it), or null.
    // The recency order stays.
    virtual std::unique_ptr<wxLU3DShape> GetShapeFrom(const wxImage& image);
    // A new picture: room is made, then the shape is stored and the picture goes to the
    // front. A cached picture only moves to the front; its stored shape stays.
    virtual void EntryShape(const wxImage& image, const std::shared_ptr<wxLU3DShape>& shape);
    virtual void ClearAll();
    // Evicts from the back until size more bytes fit (or the cache is empty).
    virtual void removeCacheInSize(std::size_t size);

    std::size_t GetTotalSize() const { return m_totalSize; }
    // The cached pictures, most recently entered first.
    const std::list<wxImage>& GetRecency() const { return m_recency; }

private:
    std::map<wxImage, std::shared_ptr<wxLU3DShape>, wxLUImageComp> m_shapes;
    std::list<wxImage> m_recency;
    std::map<wxImage, std::list<wxImage>::iterator, wxLUImageComp> m_positions;
    std::size_t m_totalSize = 0;
};
