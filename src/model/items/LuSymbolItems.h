#pragma once
// Items that place a library symbol on a page: a movie clip (CLuMovieClipItem) or a drawing
// pad or flip animation (CLuDrawingPadItem). The item points at the symbol, which belongs to
// the library: copies of the item, and every other item showing it, point at the same object,
// and an archive writes it once. The item's unscaled size is always its symbol's page size.

#include "model/items/LuGeometryItem.h"
#include "model/owners/LuLibrarySymbols.h"

#include <memory>

// What both kinds share, over the symbol class they show.
template <class Symbol>
class TLuSymbolItem : public CLuFixedGeometryItem {
public:
    // A new empty symbol, so that only an explicit set leaves the item without one.
    TLuSymbolItem() : m_symbol(Symbol::New()) {}

    // The item with alpha's body, then the symbol as a reference. A reference that is no
    // symbol of the kind reads as a new empty symbol.
    void Serialize(CLuArchive& ar) override;
    // "<symbol title> item".
    wxString TypeText() const override;
    // "<symbol title>-".
    wxString NewNamePrefix() const override;
    bool CanBeMask() const override { return false; }
    // The item's copy, showing the same symbol.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;
    // The symbol's page size; (1, 1) without a symbol.
    CSizeF GetOrgSize() const override;

    // The item's own symbol is found at once; otherwise the search enters the item once per
    // visited set and goes on inside the symbol.
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;
    void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                           ILuMovieClipHolder::Visited& visited) const override;
    void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                            ILuDrawingPadHolder::Visited& visited) const override;

protected:
    std::shared_ptr<Symbol> m_symbol;
};

extern template class TLuSymbolItem<CLuMovieClip>;
extern template class TLuSymbolItem<CLuDrawingPad>;

class CLuMovieClipItem : public TLuSymbolItem<CLuMovieClip> {
public:
    static constexpr int TypeId = 0xB890;

    static std::shared_ptr<CLuMovieClipItem> New();
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;

    virtual void SetMovieClip(const std::shared_ptr<CLuMovieClip>& clip) { m_symbol = clip; }
    virtual std::shared_ptr<CLuMovieClip> GetMovieClip() const { return m_symbol; }
};

class CLuDrawingPadItem : public TLuSymbolItem<CLuDrawingPad> {
public:
    static constexpr int TypeId = 0x404B;

    static std::shared_ptr<CLuDrawingPadItem> New();
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;

    virtual void SetDrawingPad(const std::shared_ptr<CLuDrawingPad>& pad) { m_symbol = pad; }
    virtual std::shared_ptr<CLuDrawingPad> GetDrawingPad() const { return m_symbol; }
};
