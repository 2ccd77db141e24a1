#include "model/items/LuSoundItem.h"

#include "model/archive/LuArchive.h"
#include "model/owners/LuDocRoot.h"
#include "model/services/LuMediaReaders.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"
#include "toolbox/Cast.h"

#include <cmath>

// Only the real sound is stored: a continuation lives for one publish run.
LU_REGISTER_OBJ_TYPE(CLuSoundItem);

using namespace NPropId;

namespace {

// floor(seconds x rate + 0.5), saturating at the int range.
int SecondsToFrames(double seconds, double rate)
{
    const double frames = seconds * rate;
    return std::isnan(frames) ? 0 : lulib::cast::nearest_cast<int>(frames);
}

}  // namespace

// Both kinds.

template <class Base>
void TLuSoundKind<Base>::GetUITags(std::set<int>* ids) const
{
    static const std::set<int> shown = [] {
        std::set<int> set = NDeclaredTags::Item();
        for (const int hidden :
             {ip_LockedEdit.Id(), ip_FolderNumber.Id(), ip_FolderDepth.Id(), ip_ShowInTL.Id(), ip_ShowInView.Id()})
            set.erase(hidden);
        return set;
    }();
    *ids = shown;
}

template <class Base>
void TLuSoundKind<Base>::Set(const TTag<int>& tag, int value)
{
    if (tag.Id() != ip_LifeTime.Id())
        Base::Set(tag, value);
}

template <class Base>
int TLuSoundKind<Base>::TagAccess(int id) const
{
    return id == ip_LifeTime.Id() ? ILuObj::ta_Read : ILuObj::ta_Read | ILuObj::ta_Write;
}

template <class Base>
wxString TLuSoundKind<Base>::TypeText() const
{
    return NLocDependString::rs_itemtype_sound;
}

template class TLuSoundKind<lulib::inherit<CLuItem, ILuBinaryDataOwner>>;
template class TLuSoundKind<CLuItem>;

// Sound items.

CLuSoundItem::CLuSoundItem() : m_binaryData(CLuBinaryData::New()) {}

std::shared_ptr<CLuSoundItem> CLuSoundItem::New()
{
    return LuNew<CLuSoundItem>();
}

std::shared_ptr<CLuObj> CLuSoundItem::VNew() const
{
    return New();
}

int CLuSoundItem::Get(const TTag<int>& tag) const
{
    return tag.Id() == ip_LifeTime.Id() ? GetFrameLength() : TLuSoundKind::Get(tag);
}

void CLuSoundItem::Serialize(CLuArchive& ar)
{
    CLuItem::Serialize(ar);
    ILuBinaryDataOwner::Serialize(ar);
}

void CLuSoundItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    TLuSoundKind::CreateCopyCore(target);
    if (const auto copy = std::dynamic_pointer_cast<CLuSoundItem>(target)) {
        copy->m_binaryData = m_binaryData;
        copy->m_frameRate = m_frameRate;
    }
}

void CLuSoundItem::OnBinaryDataChanged()
{
    ILuBinaryDataOwner::OnBinaryDataChanged();
    m_soundLength.reset();
}

void CLuSoundItem::TakeDocRootValues(const ILuObj& root)
{
    m_frameRate = root.Get(ip_FramePerSec);
}

void CLuSoundItem::NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root)
{
    if (root)
        TakeDocRootValues(*root);
}

double CLuSoundItem::GetSoundTime() const
{
    if (!m_soundLength && m_binaryData)
        m_soundLength = m_binaryData->GetSoundTime();
    if (!m_soundLength) {
        const binary_t* bytes = m_binaryData ? m_binaryData->Get(ip_BinaryData) : nullptr;
        m_soundLength = bytes ? ReadLuSoundTime(bytes->data(), bytes->size()) : 0.0;
        if (bytes && HasLuSoundTimeReader())
            m_binaryData->KeepSoundTime(*m_soundLength);
    }
    return *m_soundLength;
}

int CLuSoundItem::GetFrameLength() const
{
    return SecondsToFrames(GetSoundTime(), GetCountingFrameRate());
}

double CLuSoundItem::GetCountingFrameRate() const
{
    return m_frameRate == 0 ? kDefaultFrameRate : m_frameRate;
}

// Continuations.

std::shared_ptr<CLuVirtualSoundItem> CLuVirtualSoundItem::New()
{
    return LuNew<CLuVirtualSoundItem>();
}

std::shared_ptr<CLuObj> CLuVirtualSoundItem::VNew() const
{
    return New();
}

int CLuVirtualSoundItem::Get(const TTag<int>& tag) const
{
    return tag.Id() == ip_LifeTime.Id() ? 0 : TLuSoundKind::Get(tag);
}

void CLuVirtualSoundItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    TLuSoundKind::CreateCopyCore(target);
    if (const auto copy = std::dynamic_pointer_cast<CLuVirtualSoundItem>(target)) {
        copy->m_sound = m_sound;
        copy->m_startOffset = m_startOffset;
    }
}

void CLuVirtualSoundItem::SetSound(const std::shared_ptr<CLuSoundItem>& sound, int frameOffset)
{
    m_sound = sound;
    // At the rate the sound counts its frames, so that GetStartFrame gives the offset back
    // even for a sound the document's rate has not reached yet (a rate of 0 would put the
    // continuation infinitely far into the sound).
    m_startOffset = frameOffset / CountingFrameRate();
}

int CLuVirtualSoundItem::GetStartFrame() const
{
    return SecondsToFrames(m_startOffset, CountingFrameRate());
}

double CLuVirtualSoundItem::GetSoundTime() const
{
    return m_sound ? m_sound->GetSoundTime() - m_startOffset : 0.0;
}

int CLuVirtualSoundItem::GetFrameLength() const
{
    return SecondsToFrames(GetSoundTime(), CountingFrameRate());
}

bool CLuVirtualSoundItem::IsAdd() const
{
    return m_sound && m_sound->IsAdded();
}

void CLuVirtualSoundItem::SetAdd(bool)
{
    if (m_sound)
        m_sound->SetAdded(true);
}

double CLuVirtualSoundItem::CountingFrameRate() const
{
    return m_sound ? m_sound->GetCountingFrameRate() : CLuSoundItem::kDefaultFrameRate;
}
