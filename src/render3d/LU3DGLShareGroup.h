#pragma once
// Which OpenGL context a GL name (display list, texture) belongs to, so that it is deleted
// only there.
//
// A share group stands for the contexts that share their names: one off-screen context, or
// the window contexts made to share with each other. The operators that make contexts
// register each native context with its group while it lives. A name records the group that
// was current when it was made; when it goes, it is deleted at once if that group is current,
// handed to the group to delete the next time one of its contexts is made current through an
// operator, or forgotten if the group is gone (its names went with its contexts). A name
// made under a context no operator registered (tests' own contexts) is deleted in whatever
// context is current, as plain OpenGL code would.
//
// The window system binds one context per thread across its two interfaces (GLX for the
// toolkit's windows, EGL for the off-screen contexts): making a context of one interface
// current fails while one of the other is. ReleaseOtherInterface and SCurrentBinding take
// care of that.

#include "render3d/LU3DTextureAtlas.h"

#include <cstdint>
#include <memory>
#include <vector>

class wxLU3DGLShareGroup {
public:
    wxLU3DGLShareGroup() = default;
    wxLU3DGLShareGroup(const wxLU3DGLShareGroup&) = delete;
    wxLU3DGLShareGroup& operator=(const wxLU3DGLShareGroup&) = delete;

    // The group of the context current on this thread, or null when none is current or it
    // is no registered context.
    static std::shared_ptr<wxLU3DGLShareGroup> Current();
    // A native context (GLXContext or EGLContext) joins or leaves a group. Unregister a
    // context before destroying it: native handles are reused.
    static void Register(const void* nativeContext, const std::shared_ptr<wxLU3DGLShareGroup>& group);
    static void Unregister(const void* nativeContext);

    // Names left to delete the next time the group is current.
    void DeferLists(unsigned int first, int count);
    void DeferTexture(unsigned int name);
    // Deletes them; one of the group's contexts must be current.
    void DeletePending();

    // The most atlases a group makes: past them small textures get textures of their own.
    static constexpr int MostAtlases = 32;
    // Places the raster (wxLU3DTextureAtlas::Place) in the first of the group's atlases that
    // sample as asked (smoothly or nearest) with room, or in a new one while there are fewer
    // than MostAtlases; the atlas it went into, or null when none took it.
    std::shared_ptr<wxLU3DTextureAtlas> PlaceInAtlas(bool smooth, int width, int height, const std::uint8_t* rgba,
                                                     int rowLength, wxLU3DTextureAtlas::SSlot& slot);
    int GetAtlasCount() const { return static_cast<int>(m_atlases.size()); }

private:
    struct SLists {
        unsigned int first;
        int count;
    };
    std::vector<SLists> m_lists;
    std::vector<unsigned int> m_textures;
    std::vector<std::shared_ptr<wxLU3DTextureAtlas>> m_atlases;
};

// The group a GL name was made in, and its deletion there.
class wxLU3DGLNameOwner {
public:
    // Records the group current now (call when the name is made).
    void MadeNow();
    void DeleteLists(unsigned int first, int count) const;
    void DeleteTexture(unsigned int name) const;

private:
    enum class EWhere { DeleteHere, Defer, Forget };
    EWhere Where(std::shared_ptr<wxLU3DGLShareGroup>& group) const;

    std::weak_ptr<wxLU3DGLShareGroup> m_group;
    bool m_known = false;
};

namespace lu3dgl {

// Releases a context of the other interface bound on this thread, so that one of this
// interface can be made current: before an EGL context, any GLX one; before a GLX
// context, any EGL one.
void ReleaseGLXContext();
void ReleaseEGLContext();

// The context bound on this thread when it is made; on destruction that binding comes back
// (or none, if none was bound), whatever was made current in between.
class SCurrentBinding {
public:
    SCurrentBinding();
    ~SCurrentBinding();
    SCurrentBinding(const SCurrentBinding&) = delete;
    SCurrentBinding& operator=(const SCurrentBinding&) = delete;

    // A context about to be destroyed: if it was the one bound, none comes back.
    void Forget(const void* nativeContext);

private:
    void* m_glxDisplay = nullptr;
    unsigned long m_glxDraw = 0;
    unsigned long m_glxRead = 0;
    void* m_glxContext = nullptr;
    void* m_eglDisplay = nullptr;
    void* m_eglDraw = nullptr;
    void* m_eglRead = nullptr;
    void* m_eglContext = nullptr;
};

}  // namespace lu3dgl
