// A shared background as one primitive, and its sprite.

#include "composer/ComposedBackground.h"

#include "composer/ItemHash.h"
#include "swfwriters/PublishServices.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfMovie.h"

#include <atomic>

namespace NImageBuilder {

namespace {

// The kind's tag in an item key: past the tags of the other primitives.
constexpr uint64_t kComposedBackgroundKeyTag = 0x434F4D50;

long NextCompositionSerial()
{
    static std::atomic<long> serial{0};
    return ++serial;
}

}  // namespace

CComposedBackground::CComposedBackground(std::shared_ptr<const CPrimitiveList> primitives)
    : CPrimitive(nullptr), m_primitives(std::move(primitives)), m_serial(NextCompositionSerial())
{
    SetInteractive(false);
}

std::shared_ptr<CPrimitive> CComposedBackground::New(std::shared_ptr<const CPrimitiveList> primitives)
{
    return std::make_shared<CComposedBackground>(std::move(primitives));
}

std::shared_ptr<CPrimitive> CComposedBackground::Clone() const
{
    return std::make_shared<CComposedBackground>(*this);
}

void CComposedBackground::CreateItemHash(CItemHashStream& stream)
{
    stream.AddLE(kComposedBackgroundKeyTag, 4);
    stream.AddLE(static_cast<uint64_t>(m_serial), 8);
}

std::shared_ptr<luSwfShape> CComposedBackground::CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root)
{
    std::shared_ptr<const CPrimitiveList> primitives = m_primitives;
    std::weak_ptr<CLuDocRoot> document = root;
    return std::make_shared<luSwfComposedClip>(
        [primitives, document](luSwfMovie& parent, int frame) -> std::shared_ptr<luSwfMovie> {
            const std::unique_ptr<ISwfPublishServices> publisher = CreateNestedSwfPublisher();
            if (!publisher)
                return nullptr;
            return publisher->PublishComposed(parent, document.lock(), *primitives, frame);
        });
}

}  // namespace NImageBuilder
