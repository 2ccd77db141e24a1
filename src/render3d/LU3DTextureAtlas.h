#pragma once
// One large texture that many small textures of one context share, each in a slot of its
// own. Drawing a run of textured primitives then binds one texture instead of one per
// primitive: the software rasteriser copies its whole fragment state at every texture
// change, which costs more than drawing a letter.
//
// Slots are kept in shelves: rows of equal slots, one row height and slot width per size of
// slot, a slot's sides rounded up to a multiple of Grain texels so that textures of nearby
// sizes (the letters of one font) share shelves. A slot holds its texture with a one-texel
// gutter on every side repeating the texture's edge texels, so that nearest sampling just
// past an edge gives what clamping to the edge gives in a texture of its own. The atlas
// clamps and samples nearest, or smoothly when made smooth; only textures that do the same may
// use it (smooth sampling reads no further than one texel past an edge, the gutter's). A freed slot is
// reused by the next texture of its size. When no slot is left the caller makes a texture of
// its own.
//
// The atlas belongs to one share group (LU3DGLShareGroup.h) and its GL texture goes with
// the group's contexts; a slot outliving the atlas needs no freeing.

#include <cstdint>
#include <vector>

class wxLU3DTextureAtlas {
public:
    // The atlas's side in texels.
    static constexpr int Side = 1024;
    // A slot's sides, gutter included, are multiples of this.
    static constexpr int Grain = 8;

    struct SSlot {
        int x = 0;  // where the texture's first texel lies (inside the gutter)
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit wxLU3DTextureAtlas(bool smooth = false) : m_smooth(smooth) {}
    wxLU3DTextureAtlas(const wxLU3DTextureAtlas&) = delete;
    wxLU3DTextureAtlas& operator=(const wxLU3DTextureAtlas&) = delete;

    // Places a width × height raster (rows from the first, four bytes a texel, rowLength
    // texels from one row's start to the next's; 0: width) in a free slot and uploads it with
    // its gutter; the GL texture is made on the first call. Needs a context of the group
    // current. False, with nothing changed, when no slot is left or the size does not fit.
    bool Place(int width, int height, const std::uint8_t* rgba, SSlot& slot)
    {
        return Place(width, height, rgba, 0, slot);
    }
    bool Place(int width, int height, const std::uint8_t* rgba, int rowLength, SSlot& slot);
    // The slot may be given to another texture.
    void Free(const SSlot& slot);
    // The GL name of the atlas texture (0 before the first Place).
    unsigned int GetGLName() const { return m_name; }
    bool IsSmooth() const { return m_smooth; }

private:
    struct SShelf {
        int y;
        int slotWidth;  // gutter included
        int height;     // gutter included
        int used;       // width taken so far
    };
    struct SFree {
        int x, y, slotWidth, height;
    };

    bool Reserve(int slotWidth, int height, int& x, int& y);

    unsigned int m_name = 0;
    bool m_smooth = false;
    bool m_failed = false;
    int m_top = 0;  // the first row no shelf holds
    std::vector<SShelf> m_shelves;
    std::vector<SFree> m_free;
    std::vector<std::uint8_t> m_upload;  // reused for each upload
};
