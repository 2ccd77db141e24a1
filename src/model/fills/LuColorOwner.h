#pragma once
// The colour list of a shape: its fills in order (for most shapes index 0 is the fill or the
// line colour and index 1 the edge colour). A mix-in beside the shape's model-object base; the
// shape owns it and destroys it as part of itself, never through this class.
//
// A shape that joins it overrides its Serialize and CreateCopyCore: the shape's Serialize
// overrides the one here too, so it calls the colour list's body by its qualified name,
// CLuColorOwner::Serialize(ar), after its own body; its CreateCopyCore ends with
// CopyColorsTo(target).

#include "model/fills/LuColorBase.h"
#include "model/store/LuCompactList.h"

#include <memory>
#include <vector>

class CLuArchive;

using LuColorVector = TLuCompactList<std::shared_ptr<CLuColorBase>>;

class CLuColorOwner {
public:
    CLuColorOwner();
    CLuColorOwner(const CLuColorOwner&) = delete;
    CLuColorOwner& operator=(const CLuColorOwner&) = delete;

    // The colour list as an owned list of fills.
    virtual void Serialize(CLuArchive& ar);
    virtual int GetColorCount() const;
    // The colour at the index, shared; empty when the index is outside the list.
    virtual std::shared_ptr<CLuColorBase> GetColorAt(int index) const;
    // Puts the colour, shared, in place of the one at the index. False, and nothing changes,
    // for an index outside the list (it cannot append) or an empty colour.
    virtual bool SetColorAt(int index, const std::shared_ptr<CLuColorBase>& colour);
    // Appends two new solid colours holding the packed colours.
    virtual void InitColor(unsigned first, unsigned second);
    // Appends one new solid colour holding the packed colour.
    virtual void InitColor(unsigned colour);
    // Gives the target, when it is a colour owner too, deep copies of these colours in place
    // of its own. Nothing happens to any other target.
    virtual void CopyColorsTo(const std::shared_ptr<CLuObj>& target) const;

protected:
    ~CLuColorOwner() = default;

private:
    void AppendSolid(unsigned colour);

    LuColorVector m_colors;
};
