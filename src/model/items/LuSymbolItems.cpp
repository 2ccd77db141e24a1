#include "model/items/LuSymbolItems.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <type_traits>

LU_REGISTER_OBJ_TYPE(CLuMovieClipItem);
LU_REGISTER_OBJ_TYPE(CLuDrawingPadItem);

using namespace NPropId;
using luwx::geom::CSizeF;

template <class Symbol>
void TLuSymbolItem<Symbol>::Serialize(CLuArchive& ar)
{
    CLuFixedGeometryItem::Serialize(ar);
    // The symbol is a plain reference, which always names an object: an item whose symbol was
    // emptied stores a new empty symbol of its kind, which is what reading it gives anyway.
    std::shared_ptr<ILuObj> symbol = m_symbol;
    if (ar.IsSaving() && !symbol)
        symbol = Symbol::New();
    // clang-format off
    ar & symbol;
    // clang-format on
    if (!ar.IsSaving()) {
        m_symbol = std::dynamic_pointer_cast<Symbol>(symbol);
        if (!m_symbol)
            m_symbol = Symbol::New();
    }
}

template <class Symbol>
wxString TLuSymbolItem<Symbol>::TypeText() const
{
    return lulib::wx_format(NLocDependString::rs_itemtype_movieclip, m_symbol ? m_symbol->Get(ip_Title) : wxString());
}

template <class Symbol>
wxString TLuSymbolItem<Symbol>::NewNamePrefix() const
{
    return lulib::wx_format(NLocDependString::rs_newname_prefix_movieclipitem,
                            m_symbol ? m_symbol->Get(ip_Title) : wxString());
}

template <class Symbol>
void TLuSymbolItem<Symbol>::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuFixedGeometryItem::CreateCopyCore(target);
    if (const auto copy = std::dynamic_pointer_cast<TLuSymbolItem<Symbol>>(target))
        copy->m_symbol = m_symbol;
}

template <class Symbol>
CSizeF TLuSymbolItem<Symbol>::GetOrgSize() const
{
    if (!m_symbol)
        return CSizeF(1, 1);
    const auto size = m_symbol->GetSize();
    return CSizeF(size.width(), size.height());
}

template <class Symbol>
bool TLuSymbolItem<Symbol>::HasMovieClip(const std::shared_ptr<CLuMovieClip>& target,
                                         ILuMovieClipHolder::Visited& visited) const
{
    if constexpr (std::is_same_v<Symbol, CLuMovieClip>) {
        if (m_symbol && m_symbol == target)
            return true;
    }
    if (!m_symbol || !visited.insert(this).second)
        return false;
    return m_symbol->HasMovieClip(target, visited);
}

template <class Symbol>
bool TLuSymbolItem<Symbol>::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                                          ILuDrawingPadHolder::Visited& visited) const
{
    if constexpr (std::is_same_v<Symbol, CLuDrawingPad>) {
        if (m_symbol && m_symbol == target)
            return true;
    }
    if (!m_symbol || !visited.insert(this).second)
        return false;
    return m_symbol->HasDrawingPad(target, visited);
}

template <class Symbol>
void TLuSymbolItem<Symbol>::CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                                              ILuMovieClipHolder::Visited& visited) const
{
    if (!m_symbol || !visited.insert(this).second)
        return;
    if constexpr (std::is_same_v<Symbol, CLuMovieClip>) {
        if (result)
            result->insert(m_symbol);
    }
    m_symbol->CollectMovieClips(result, visited);
}

template <class Symbol>
void TLuSymbolItem<Symbol>::CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                                               ILuDrawingPadHolder::Visited& visited) const
{
    if (!m_symbol || !visited.insert(this).second)
        return;
    if constexpr (std::is_same_v<Symbol, CLuDrawingPad>) {
        if (result)
            result->insert(m_symbol);
    }
    m_symbol->CollectDrawingPads(result, visited);
}

template class TLuSymbolItem<CLuMovieClip>;
template class TLuSymbolItem<CLuDrawingPad>;

std::shared_ptr<CLuMovieClipItem> CLuMovieClipItem::New()
{
    return LuNew<CLuMovieClipItem>();
}

std::shared_ptr<CLuObj> CLuMovieClipItem::VNew() const
{
    return New();
}

std::shared_ptr<CLuDrawingPadItem> CLuDrawingPadItem::New()
{
    return LuNew<CLuDrawingPadItem>();
}

std::shared_ptr<CLuObj> CLuDrawingPadItem::VNew() const
{
    return New();
}
