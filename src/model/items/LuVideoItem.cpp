#include "model/items/LuVideoItem.h"

#include "model/archive/LuArchive.h"
#include "model/services/LuMediaReaders.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

LU_REGISTER_OBJ_TYPE(CLuVideoItem);

using namespace NPropId;
using luwx::geom::CSizeF;

CLuVideoItem::CLuVideoItem() : m_binaryData(CLuBinaryData::New()) {}

std::shared_ptr<CLuVideoItem> CLuVideoItem::New()
{
    return LuNew<CLuVideoItem>();
}

std::shared_ptr<CLuObj> CLuVideoItem::VNew() const
{
    return New();
}

void CLuVideoItem::Serialize(CLuArchive& ar)
{
    CLuFixedGeometryItem::Serialize(ar);
    ILuBinaryDataOwner::Serialize(ar);
}

int CLuVideoItem::TagAccess(int id) const
{
    return id == ip_LifeTime.Id() ? ta_Read : ta_Read | ta_Write;
}

const std::set<int>& CLuVideoItem::Tags() const
{
    return NDeclaredTags::VideoItem();
}

wxString CLuVideoItem::TypeText() const
{
    return NLocDependString::rs_itemtype_video;
}

bool CLuVideoItem::CanBeMask() const
{
    return false;
}

std::shared_ptr<CLuVideoItem> CLuVideoItem::FindFirstVideoItem(ILuVideoHolder::Visited&) const
{
    return std::static_pointer_cast<CLuVideoItem>(std::const_pointer_cast<CLuObj>(weak_from_this().lock()));
}

void CLuVideoItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuFixedGeometryItem::CreateCopyCore(target);
    if (const auto copy = std::dynamic_pointer_cast<CLuVideoItem>(target))
        copy->m_binaryData = m_binaryData;
}

bool CLuVideoItem::SetVideoInfo()
{
    const unsigned char* bytes = GetData();
    const int length = GetDataSize();
    SLuVideoFileInfo info;
    if (!bytes || length <= 0 || !ReadLuVideoInfo(bytes, length, &info))
        return false;
    Set(ip_VideoFrames, info.frames);
    Set(ip_VideoFrameRate, static_cast<double>(info.frameRate));
    const CSizeF size(info.width, info.height);
    SetOrgSize(size);
    SetSize(size);
    return true;
}
