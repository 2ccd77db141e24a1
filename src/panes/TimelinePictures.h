#pragma once
// What each piece of a timeline row shows and which hit code it carries: the picture sets of
// the item and unit bars (left end, one-pixel centre stretched to the bar, right end), the eye
// and folder icons, and the kind of bar an item type gets. The choices are plain values
// (a picture set and an index) so that they can be checked without decoding a picture.
//
// Hit codes, kept in every row model's custom data: 0 title (and anything without a code),
// 1 the left end of a bar with a movable start, 2 the right end of a bar with a movable end,
// 3 the centre of a bar or an end that cannot move, 4 the end marker of a mask bar, 5, 6 and
// 7 the eye of a shown, hidden and locked item, 8 and 9 the icon of an open and a closed
// folder.

#include <memory>
#include <optional>
#include <wx/image.h>

namespace NTLItemImage {

enum EHitCode {
    hc_None = 0,
    hc_Start = 1,
    hc_End = 2,
    hc_Middle = 3,
    hc_MaskEnd = 4,
    hc_EyeShown = 5,
    hc_EyeHidden = 6,
    hc_EyeLocked = 7,
    hc_FolderOpen = 8,
    hc_FolderClosed = 9,
};

// The embedded picture sets of the timeline.
enum class EPictureSet {
    ItemN,
    ItemS,  // item bar pieces, unselected / selected: 0 grip left, 1 centre, 2 grip right, 3 plain end
    UnitN,
    UnitS,        // unit bar pieces: 0 left, 1 right, 2 plain end
    MaskCentre,   // centre of mask items
    VideoCentre,  // centre of video items
    SoundCentre,  // centre of sound items and folders
    MoveCentre,
    AlphaCentre,
    SfxCentre,
    Eye,
    Folder,
    MaskColumn,
    MaskEnd,
};

struct SPicture {
    EPictureSet set;
    int index;
    bool operator==(const SPicture& o) const { return set == o.set && index == o.index; }
};
// The picture; an empty image for an index outside its set.
wxImage Load(const SPicture& picture);

// Pieces of a bar.
enum EPiece { piece_Left = 0, piece_Centre = 1, piece_Right = 2 };

class CBase {
public:
    CBase(bool selected, bool movableStart, bool movableEnd)
        : m_selected(selected), m_movableStart(movableStart), m_movableEnd(movableEnd)
    {
    }
    virtual ~CBase() = default;

    // The piece's picture; none for a piece other than 0, 1, 2.
    virtual std::optional<SPicture> Picture(int piece) const = 0;
    wxImage Get(int piece) const;
    // 1 for a movable start (else 3), 2 for a movable end (else 3), 3 for the centre.
    virtual int CustomDataFor(int piece) const;

    bool IsSelected() const { return m_selected; }
    bool IsMovableStart() const { return m_movableStart; }
    bool IsMovableEnd() const { return m_movableEnd; }

protected:
    bool m_selected;
    bool m_movableStart;
    bool m_movableEnd;
};

// Item bars: grip ends where movable, plain ends otherwise.
class CLarge : public CBase {
public:
    using CBase::CBase;
    std::optional<SPicture> Picture(int piece) const override;
    virtual SPicture CenterImage() const;
};

class CGeoItem : public CLarge {
public:
    CGeoItem(bool selected, bool diesAtEnd) : CLarge(selected, !diesAtEnd, !diesAtEnd) {}
};
class CMaskItem : public CLarge {
public:
    CMaskItem(bool selected, bool diesAtEnd) : CLarge(selected, !diesAtEnd, !diesAtEnd) {}
    SPicture CenterImage() const override;
};
class CVideoItem : public CLarge {
public:
    explicit CVideoItem(bool selected) : CLarge(selected, false, false) {}
    SPicture CenterImage() const override;
};
class CSoundItem : public CLarge {
public:
    explicit CSoundItem(bool selected) : CLarge(selected, false, false) {}
    SPicture CenterImage() const override;
};

// Unit bars: both ends movable whatever they show.
class CSmall : public CBase {
public:
    explicit CSmall(bool selected) : CBase(selected, true, true) {}
    std::optional<SPicture> Picture(int piece) const override;
    virtual SPicture CenterImage() const = 0;

protected:
    virtual int LeftIndex() const { return 0; }
    virtual int RightIndex() const { return 1; }
};

class CMoveUnit : public CSmall {
public:
    using CSmall::CSmall;
    SPicture CenterImage() const override;
};
class CAlphaUnit : public CSmall {
public:
    CAlphaUnit(bool selected, bool fadeIn) : CSmall(selected), m_fadeIn(fadeIn) {}
    SPicture CenterImage() const override;

protected:
    int LeftIndex() const override { return m_fadeIn ? 2 : 0; }
    int RightIndex() const override { return m_fadeIn ? 1 : 2; }

private:
    bool m_fadeIn;
};
class CSfxUnit : public CSmall {
public:
    CSfxUnit(bool selected, bool leftGrip, bool rightGrip) : CSmall(selected), m_left(leftGrip), m_right(rightGrip) {}
    SPicture CenterImage() const override;

protected:
    int LeftIndex() const override { return m_left ? 0 : 2; }
    int RightIndex() const override { return m_right ? 1 : 2; }

private:
    bool m_left;
    bool m_right;
};

// The picture set of an item's bar by its type id: video items (8374) CVideoItem, sound
// items (13493) and folders (18567) CSoundItem, masks CMaskItem, anything else CGeoItem.
std::unique_ptr<CLarge> ItemBarFor(int typeId, bool isMask, bool selected, bool diesAtEnd);

// An icon and its hit code.
struct SIcon {
    SPicture picture;
    int code;
    bool operator==(const SIcon& o) const { return picture == o.picture && code == o.code; }
};
// Eye: locked 5 selected / 4, else (selected 1) + (shown 2); code 7 locked, 5 shown, 6 hidden.
SIcon EyeIcon(bool shown, bool locked, bool selected);
// Folder: (selected 1) + (open 2); code 8 open, 9 closed.
SIcon FolderIcon(bool open, bool selected);
// The mask column icon and the mask end marker.
inline SPicture MaskColumnIcon(bool selected)
{
    return {EPictureSet::MaskColumn, selected ? 1 : 0};
}
inline SPicture MaskEndIcon(bool selected)
{
    return {EPictureSet::MaskEnd, selected ? 1 : 0};
}

}  // namespace NTLItemImage
