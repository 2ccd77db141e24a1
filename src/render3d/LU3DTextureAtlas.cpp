/*
 * Packs small RGBA rasters into one square GL texture and reports where each landed. Place makes
 * the texture on first use, has Reserve find room, uploads the raster framed by its gutter and
 * hands back the inner rectangle. Free turns that rectangle back into the outer slot and queues it
 * for Reserve. Both round sizes through the same helper, which is what lets a freed slot match a
 * later request.
 */
#include "render3d/LU3DTextureAtlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

// Tries a freed slot of exactly this size, then the end of a shelf of this size, and opens a new
// shelf only when both fail.
bool wxLU3DTextureAtlas::Reserve(int slotWidth, int height, int& x, int& y)
{
    for (auto it = m_free.begin(); it != m_free.end(); ++it)
        if (it->slotWidth == slotWidth && it->height == height) {
            x = it->x;
            y = it->y;
            *it = m_free.back();
            // The last entry has just been copied over the taken one, so dropping the back removes
            // it without shifting the list.
            m_free.pop_back();
            return true;
        }
    for (SShelf& shelf : m_shelves)
        if (shelf.slotWidth == slotWidth && shelf.height == height && shelf.used + slotWidth <= Side) {
            x = shelf.used;
            y = shelf.y;
            shelf.used += slotWidth;
            return true;
        }
    if (m_top + height > Side)
        return false;
    m_shelves.push_back({m_top, slotWidth, height, slotWidth});
    x = 0;
    y = m_top;
    m_top += height;
    return true;
}

namespace {

int Grained(int texels)
{
    // Rounds up: 12 gives (12 + 7) / 8 * 8 = 16, and 16 stays 16.
    return (texels + wxLU3DTextureAtlas::Grain - 1) / wxLU3DTextureAtlas::Grain * wxLU3DTextureAtlas::Grain;
}

}  // namespace

bool wxLU3DTextureAtlas::Place(int width, int height, const std::uint8_t* rgba, int rowLength, SSlot& slot)
{
    // The largest side accepted is 1022: with its gutter it makes 1024, already a multiple of
    // Grain, so rounding never pushes a slot past the atlas.
    if (width <= 0 || height <= 0 || width + 2 > Side || height + 2 > Side || m_failed)
        return false;
    if (rowLength < width)
        rowLength = width;
    const int slotWidth = Grained(width + 2), slotHeight = Grained(height + 2);
    if (!m_name) {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (!name) {
            m_failed = true;
            return false;
        }
        // Errors left by earlier GL calls are drained first, so that the check below reports only
        // on making this texture.
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &name);
            m_failed = true;
            return false;
        }
        m_name = name;
    }
    int x = 0, y = 0;
    if (!Reserve(slotWidth, slotHeight, x, y))
        return false;

    // The raster with its gutter: each row framed by copies of its end texels, the first and
    // last rows repeated above and below. The rest of the slot is left as it is.
    const int framedWidth = width + 2, framedHeight = height + 2;
    const std::size_t row = static_cast<std::size_t>(framedWidth) * 4u;
    m_upload.resize(row * static_cast<std::size_t>(framedHeight));
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(r) * static_cast<std::size_t>(rowLength) * 4u;
        std::uint8_t* out = m_upload.data() + static_cast<std::size_t>(r + 1) * row;
        std::memcpy(out, in, 4);
        std::memcpy(out + 4, in, static_cast<std::size_t>(width) * 4u);
        std::memcpy(out + static_cast<std::size_t>(width + 1) * 4u, in + static_cast<std::size_t>(width - 1) * 4u, 4);
    }
    // Runs after the loop because it copies whole framed rows, which fills the gutter's corners as
    // well.
    std::memcpy(m_upload.data(), m_upload.data() + row, row);
    std::memcpy(m_upload.data() + static_cast<std::size_t>(framedHeight - 1) * row,
                m_upload.data() + static_cast<std::size_t>(framedHeight - 2) * row, row);

    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, framedWidth, framedHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_upload.data());
    slot = {x + 1, y + 1, width, height};
    return true;
}

void wxLU3DTextureAtlas::Free(const SSlot& slot)
{
    if (slot.width <= 0 || slot.height <= 0)
        return;
    // Steps back over the gutter to the slot's corner: a 10 × 10 texture at (1, 1) frees the 16 ×
    // 16 slot at (0, 0).
    m_free.push_back({slot.x - 1, slot.y - 1, Grained(slot.width + 2), Grained(slot.height + 2)});
}
