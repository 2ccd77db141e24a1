// The timeline's picture sets and hit codes; see TimelinePictures.h.

#include "panes/TimelinePictures.h"

#include "resources/embedded/PngFileResource.h"

namespace NTLItemImage {

wxImage Load(const SPicture& picture)
{
    namespace P = NPngFileResource;
    const int i = picture.index;
    switch (picture.set) {
    case EPictureSet::ItemN:
        return P::TLItemN(i);
    case EPictureSet::ItemS:
        return P::TLItemS(i);
    case EPictureSet::UnitN:
        return P::TLItemEN(i);
    case EPictureSet::UnitS:
        return P::TLItemES(i);
    case EPictureSet::MaskCentre:
        return P::TLItemMC(i);
    case EPictureSet::VideoCentre:
        return P::TLItem2C(i);
    case EPictureSet::SoundCentre:
        return P::TLItem3C(i);
    case EPictureSet::MoveCentre:
        return P::TLItemE1C(i);
    case EPictureSet::AlphaCentre:
        return P::TLItemE2C(i);
    case EPictureSet::SfxCentre:
        return P::TLItemE3C(i);
    case EPictureSet::Eye:
        return P::TLItemEye(i);
    case EPictureSet::Folder:
        return P::TLItemFolder(i);
    case EPictureSet::MaskColumn:
        return P::TLItemM1(i);
    case EPictureSet::MaskEnd:
        return P::TLItemM2(i);
    }
    return wxImage();
}

wxImage CBase::Get(int piece) const
{
    const std::optional<SPicture> picture = Picture(piece);
    return picture ? Load(*picture) : wxImage();
}

int CBase::CustomDataFor(int piece) const
{
    if (piece == piece_Left)
        return m_movableStart ? hc_Start : hc_Middle;
    if (piece == piece_Right)
        return m_movableEnd ? hc_End : hc_Middle;
    return hc_Middle;
}

std::optional<SPicture> CLarge::Picture(int piece) const
{
    const EPictureSet ends = m_selected ? EPictureSet::ItemS : EPictureSet::ItemN;
    switch (piece) {
    case piece_Left:
        return SPicture{ends, m_movableStart ? 0 : 3};
    case piece_Centre:
        return CenterImage();
    case piece_Right:
        return SPicture{ends, m_movableEnd ? 2 : 3};
    default:
        return std::nullopt;
    }
}

SPicture CLarge::CenterImage() const
{
    return {m_selected ? EPictureSet::ItemS : EPictureSet::ItemN, 1};
}

SPicture CMaskItem::CenterImage() const
{
    return {EPictureSet::MaskCentre, m_selected ? 1 : 0};
}
SPicture CVideoItem::CenterImage() const
{
    return {EPictureSet::VideoCentre, m_selected ? 1 : 0};
}
SPicture CSoundItem::CenterImage() const
{
    return {EPictureSet::SoundCentre, m_selected ? 1 : 0};
}

std::optional<SPicture> CSmall::Picture(int piece) const
{
    const EPictureSet ends = m_selected ? EPictureSet::UnitS : EPictureSet::UnitN;
    switch (piece) {
    case piece_Left:
        return SPicture{ends, LeftIndex()};
    case piece_Centre:
        return CenterImage();
    case piece_Right:
        return SPicture{ends, RightIndex()};
    default:
        return std::nullopt;
    }
}

SPicture CMoveUnit::CenterImage() const
{
    return {EPictureSet::MoveCentre, m_selected ? 1 : 0};
}
SPicture CAlphaUnit::CenterImage() const
{
    return {EPictureSet::AlphaCentre, m_selected ? 1 : 0};
}
SPicture CSfxUnit::CenterImage() const
{
    return {EPictureSet::SfxCentre, m_selected ? 1 : 0};
}

std::unique_ptr<CLarge> ItemBarFor(int typeId, bool isMask, bool selected, bool diesAtEnd)
{
    switch (typeId) {
    case 8374:
        return std::make_unique<CVideoItem>(selected);
    case 13493:
    case 18567:
        return std::make_unique<CSoundItem>(selected);
    default:
        if (isMask)
            return std::make_unique<CMaskItem>(selected, diesAtEnd);
        return std::make_unique<CGeoItem>(selected, diesAtEnd);
    }
}

SIcon EyeIcon(bool shown, bool locked, bool selected)
{
    if (locked)
        return {{EPictureSet::Eye, selected ? 5 : 4}, hc_EyeLocked};
    return {{EPictureSet::Eye, (selected ? 1 : 0) + (shown ? 2 : 0)}, shown ? hc_EyeShown : hc_EyeHidden};
}

SIcon FolderIcon(bool open, bool selected)
{
    return {{EPictureSet::Folder, (selected ? 1 : 0) + (open ? 2 : 0)}, open ? hc_FolderOpen : hc_FolderClosed};
}

}  // namespace NTLItemImage
