#pragma once
// A text on a page: an ordered list of letters in reading order, laid out by whoever made
// the text inside the item's unscaled size (ip_OrgSizeF_X, ip_OrgSizeF_Y). The item keeps no
// string of its own: its text is its letters' character codes in list order. ip_TextDir,
// ip_TextLineGap and ip_TextAlign are kept for the text dialog, which lays the letters out.
//
// Archive body: the item with alpha's, then the letters as an owned list of letters. A
// letter shared by two texts is written once and shared again on reading.

#include "model/items/LuGeometryItem.h"
#include "model/items/LuLetter.h"

#include <memory>
#include <set>

class CLuTextItem : public CLuFixedGeometryItem {
public:
    static constexpr int TypeId = 0xE1E4;

    // No letters.
    CLuTextItem();
    static std::shared_ptr<CLuTextItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    void Serialize(CLuArchive& ar) override;
    // Those of a fixed-size item, and the direction, line gap and alignment of the text.
    const std::set<int>& Tags() const override;
    // "Text".
    wxString TypeText() const override;
    bool CanBeMask() const override;
    // The item's copy with its units, then a copy of every letter: a copy shares no letter
    // with its source.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // A new text with copies of the properties and units, and no letter.
    virtual std::shared_ptr<CLuObj> CreateCopyExceptLetters();
    virtual int GetLetterCount() const;
    // The letter at the index, or an empty pointer outside 0 ... count - 1.
    virtual std::shared_ptr<CLuLetter> GetLetterAt(int index) const;
    // Inserts before the index; the count appends. Other indices and an empty letter change
    // nothing: every reader of a text may rely on each of its letters being there.
    virtual void InsertLetterAt(int index, const std::shared_ptr<CLuLetter>& letter);
    // InsertLetterAt with the count.
    virtual void PushBackLetter(const std::shared_ptr<CLuLetter>& letter);

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

private:
    std::shared_ptr<LuLetterVector> m_letters;
};
