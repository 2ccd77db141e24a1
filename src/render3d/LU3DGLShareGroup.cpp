#include "render3d/LU3DGLShareGroup.h"

#include "render3d/LU3DTextureAtlas.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <map>

namespace {

std::map<const void*, std::weak_ptr<wxLU3DGLShareGroup>>& Registry()
{
    static std::map<const void*, std::weak_ptr<wxLU3DGLShareGroup>> registry;
    return registry;
}

const void* CurrentNativeContext()
{
    if (EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT)
        return egl;
    return glXGetCurrentContext();
}

}  // namespace

std::shared_ptr<wxLU3DGLShareGroup> wxLU3DGLShareGroup::Current()
{
    const void* native = CurrentNativeContext();
    if (!native)
        return nullptr;
    auto& registry = Registry();
    const auto it = registry.find(native);
    return it == registry.end() ? nullptr : it->second.lock();
}

void wxLU3DGLShareGroup::Register(const void* nativeContext, const std::shared_ptr<wxLU3DGLShareGroup>& group)
{
    if (nativeContext)
        Registry()[nativeContext] = group;
}

void wxLU3DGLShareGroup::Unregister(const void* nativeContext)
{
    Registry().erase(nativeContext);
}

void wxLU3DGLShareGroup::DeferLists(unsigned int first, int count)
{
    m_lists.push_back({first, count});
}

void wxLU3DGLShareGroup::DeferTexture(unsigned int name)
{
    m_textures.push_back(name);
}

std::shared_ptr<wxLU3DTextureAtlas> wxLU3DGLShareGroup::PlaceInAtlas(bool smooth, int width, int height,
                                                                     const std::uint8_t* rgba, int rowLength,
                                                                     wxLU3DTextureAtlas::SSlot& slot)
{
    for (const auto& atlas : m_atlases)
        if (atlas->IsSmooth() == smooth && atlas->Place(width, height, rgba, rowLength, slot))
            return atlas;
    if (static_cast<int>(m_atlases.size()) >= MostAtlases)
        return nullptr;
    auto atlas = std::make_shared<wxLU3DTextureAtlas>(smooth);
    if (!atlas->Place(width, height, rgba, rowLength, slot))
        return nullptr;
    m_atlases.push_back(atlas);
    return atlas;
}

void wxLU3DGLShareGroup::DeletePending()
{
    for (const SLists& lists : m_lists)
        glDeleteLists(lists.first, lists.count);
    if (!m_textures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
    m_lists.clear();
    m_textures.clear();
}

void wxLU3DGLNameOwner::MadeNow()
{
    const std::shared_ptr<wxLU3DGLShareGroup> group = wxLU3DGLShareGroup::Current();
    m_group = group;
    m_known = group != nullptr;
}

wxLU3DGLNameOwner::EWhere wxLU3DGLNameOwner::Where(std::shared_ptr<wxLU3DGLShareGroup>& group) const
{
    if (!m_known)
        return EWhere::DeleteHere;
    group = m_group.lock();
    if (!group)
        return EWhere::Forget;
    return group == wxLU3DGLShareGroup::Current() ? EWhere::DeleteHere : EWhere::Defer;
}

void wxLU3DGLNameOwner::DeleteLists(unsigned int first, int count) const
{
    if (!first)
        return;
    std::shared_ptr<wxLU3DGLShareGroup> group;
    switch (Where(group)) {
    case EWhere::DeleteHere:
        glDeleteLists(first, count);
        break;
    case EWhere::Defer:
        group->DeferLists(first, count);
        break;
    case EWhere::Forget:
        break;
    }
}

void wxLU3DGLNameOwner::DeleteTexture(unsigned int name) const
{
    if (!name)
        return;
    std::shared_ptr<wxLU3DGLShareGroup> group;
    switch (Where(group)) {
    case EWhere::DeleteHere:
        glDeleteTextures(1, &name);
        break;
    case EWhere::Defer:
        group->DeferTexture(name);
        break;
    case EWhere::Forget:
        break;
    }
}

namespace lu3dgl {

void ReleaseGLXContext()
{
    if (glXGetCurrentContext())
        glXMakeCurrent(glXGetCurrentDisplay(), None, nullptr);
}

void ReleaseEGLContext()
{
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

SCurrentBinding::SCurrentBinding()
{
    if (GLXContext glx = glXGetCurrentContext()) {
        m_glxContext = glx;
        m_glxDisplay = glXGetCurrentDisplay();
        m_glxDraw = glXGetCurrentDrawable();
        m_glxRead = glXGetCurrentReadDrawable();
    }
    if (EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT) {
        m_eglContext = egl;
        m_eglDisplay = eglGetCurrentDisplay();
        m_eglDraw = eglGetCurrentSurface(EGL_DRAW);
        m_eglRead = eglGetCurrentSurface(EGL_READ);
    }
}

void SCurrentBinding::Forget(const void* nativeContext)
{
    if (nativeContext && m_glxContext == nativeContext)
        m_glxContext = nullptr;
    if (nativeContext && m_eglContext == nativeContext)
        m_eglContext = nullptr;
}

SCurrentBinding::~SCurrentBinding()
{
    if (m_glxContext) {
        if (glXGetCurrentContext() == m_glxContext && glXGetCurrentDrawable() == m_glxDraw)
            return;
        ReleaseEGLContext();
        glXMakeContextCurrent(static_cast<Display*>(m_glxDisplay), m_glxDraw, m_glxRead,
                              static_cast<GLXContext>(m_glxContext));
    } else if (m_eglContext) {
        if (eglGetCurrentContext() == m_eglContext)
            return;
        ReleaseGLXContext();
        eglMakeCurrent(m_eglDisplay, m_eglDraw, m_eglRead, m_eglContext);
    } else {
        ReleaseGLXContext();
        ReleaseEGLContext();
    }
}

}  // namespace lu3dgl
