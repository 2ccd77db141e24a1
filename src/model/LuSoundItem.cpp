#include "model/LuSoundItem.h"

#include "model/LuArchive.h"
#include "model/LuMediaReaders.h"
#include "model/LuObjFactory.h"
#include "model/LuTagSets.h"
#include "resources/LocDependString.h"
#include "toolbox/Cast.h"

#include <cmath>

// Only the real sound is stored: a continuation lives for one publish run.
LU_REGISTER_OBJ_TYPE(CLuSoundItem);

using namespace NPropId;

namespace {

// The panel shows neither kind of sound its folder place, lock of editing or switches.
const std::set<int>& SoundUITags()
{
    static const std::set<int> ids = [] {
        std::set<int> set = NDeclaredTags::Item();
        for (const int hidden :
             {ip_LockedEdit.Id(), ip_FolderNumber.Id(), ip_FolderDepth.Id(), ip_ShowInTL.Id(), ip_ShowInView.Id()})
            set.erase(hidden);
        return set;
    }();
    return ids;
}

int ReadOnlyLifeTime(int id)
{
    return id == ip_LifeTime.Id() ? ILuObj::ta_Read : ILuObj::ta_Read | ILuObj::ta_Write;
}

// floor(seconds x rate + 0.5), saturating at the int range.
int SecondsToFrames(double seconds, double rate)
{
    const double frames = seconds * rate;
    return std::isnan(frames) ? 0 : lulib::cast::nearest_cast<int>(frames);
}

}  // namespace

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

void CLuSoundItem::GetUITags(std::set<int>* ids) const
{
    *ids = SoundUITags();
}

void CLuSoundItem::Set(const TTag<int>& tag, int value)
{
    if (tag.Id() != ip_LifeTime.Id())
        CLuItem::Set(tag, value);
}

int CLuSoundItem::Get(const TTag<int>& tag) const
{
    return tag.Id() == ip_LifeTime.Id() ? GetFrameLength() : CLuItem::Get(tag);
}

void CLuSoundItem::Serialize(CLuArchive& ar)
{
    CLuItem::Serialize(ar);
    ILuBinaryDataOwner::Serialize(ar);
}

int CLuSoundItem::TagAccess(int id) const
{
    return ReadOnlyLifeTime(id);
}

wxString CLuSoundItem::TypeText() const
{
    return NLocDependString::rs_itemtype_sound;
}

void CLuSoundItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuItem::CreateCopyCore(target);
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

double CLuSoundItem::GetSoundTime() const
{
    if (!m_soundLength) {
        const binary_t* bytes = m_binaryData ? m_binaryData->Get(ip_BinaryData) : nullptr;
        m_soundLength = bytes ? ReadLuSoundTime(bytes->data(), bytes->size()) : 0.0;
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

void CLuVirtualSoundItem::GetUITags(std::set<int>* ids) const
{
    *ids = SoundUITags();
}

void CLuVirtualSoundItem::Set(const TTag<int>& tag, int value)
{
    if (tag.Id() != ip_LifeTime.Id())
        CLuItem::Set(tag, value);
}

int CLuVirtualSoundItem::Get(const TTag<int>& tag) const
{
    return tag.Id() == ip_LifeTime.Id() ? 0 : CLuItem::Get(tag);
}

int CLuVirtualSoundItem::TagAccess(int id) const
{
    return ReadOnlyLifeTime(id);
}

wxString CLuVirtualSoundItem::TypeText() const
{
    return NLocDependString::rs_itemtype_sound;
}

void CLuVirtualSoundItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuItem::CreateCopyCore(target);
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
