#include "model/store/LuBinaryData.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "toolbox/SHA256.h"

LU_REGISTER_OBJ_TYPE(CLuBinaryData);

using namespace NPropId;

std::shared_ptr<CLuBinaryData> CLuBinaryData::New()
{
    return LuNew<CLuBinaryData>();
}

std::shared_ptr<CLuObj> CLuBinaryData::VNew() const
{
    return New();
}

const std::set<int>& CLuBinaryData::Tags() const
{
    return NDeclaredTags::BinaryData();
}

void CLuBinaryData::Set(const CTagBin& tag, const void* bytes, int length)
{
    m_soundTime.reset();
    CLuObj::Set(tag, bytes, length);
}

void CLuBinaryData::Set(const CTagBin& tag, const binary_t* value)
{
    m_soundTime.reset();
    CLuObj::Set(tag, value);
}

void CLuBinaryData::CopyPorpertyFrom(const CTagBase& tag, const std::shared_ptr<CLuObj>& source)
{
    m_soundTime.reset();
    CLuObj::CopyPorpertyFrom(tag, source);
}

void CLuBinaryData::Serialize(CLuArchive& ar)
{
    m_soundTime.reset();
    CLuObj::Serialize(ar);
}

const unsigned char* ILuBinaryDataOwner::GetData()
{
    const auto& data = GetBinaryData();
    const binary_t* block = data ? data->Get(ip_BinaryData) : nullptr;
    return block ? block->data() : nullptr;
}

int ILuBinaryDataOwner::GetDataSize()
{
    const auto& data = GetBinaryData();
    const binary_t* block = data ? data->Get(ip_BinaryData) : nullptr;
    return block ? block->size() : 0;
}

void ILuBinaryDataOwner::SetData(const void* bytes, int length)
{
    auto data = CLuBinaryData::New();
    data->Set(ip_BinaryData, bytes, length);
    GetBinaryData() = std::move(data);
    OnBinaryDataChanged();
}

void ILuBinaryDataOwner::TakeData(std::vector<unsigned char>&& bytes)
{
    auto data = CLuBinaryData::New();
    CLuObjTypes::binary_t block;
    block.assign(std::move(bytes));
    data->Take(ip_BinaryData, std::move(block));
    GetBinaryData() = std::move(data);
    OnBinaryDataChanged();
}

std::shared_ptr<const wxString> ILuBinaryDataOwner::GetDataHash()
{
    if (!m_dataHash) {
        const unsigned char* bytes = GetData();
        const int length = GetDataSize();
        if (bytes && length != 0) {
            luSHA256 digest;
            digest.Update(bytes, static_cast<size_t>(length));
            digest.Final();
            m_dataHash = std::make_shared<const wxString>(digest.GetDigest());
        }
    }
    return m_dataHash;
}

void ILuBinaryDataOwner::OnBinaryDataChanged()
{
    m_dataHash.reset();
}

void ILuBinaryDataOwner::Serialize(CLuArchive& ar)
{
    std::shared_ptr<CLuBinaryData>& data = GetBinaryData();
    if (ar.IsSaving()) {
        // The pointer is never empty unless someone emptied it through GetBinaryData; the
        // file then holds empty data rather than becoming unreadable.
        std::shared_ptr<ILuObj> reference = data ? std::shared_ptr<ILuObj>(data) : CLuBinaryData::New();
        // clang-format off
        ar & reference;
        // clang-format on
        return;
    }
    std::shared_ptr<ILuObj> reference;
    // clang-format off
    ar & reference;
    // clang-format on
    data = std::dynamic_pointer_cast<CLuBinaryData>(reference);
    if (!data)
        data = CLuBinaryData::New();
    OnBinaryDataChanged();
}
