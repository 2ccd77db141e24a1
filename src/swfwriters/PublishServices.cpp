// The factory of nested publishers.

#include "swfwriters/PublishServices.h"

#include "toolbox/Seam.h"

#include <utility>

namespace {

lulib::TSeam<TSwfPublisherFactory>& Factory()
{
    // Being local to the function, the seam is built on first use, so it can be reached safely
    // even while other static objects are still being initialised.
    static lulib::TSeam<TSwfPublisherFactory> seam;
    return seam;
}

}  // namespace

TSwfPublisherFactory SetSwfPublisherFactory(TSwfPublisherFactory factory)
{
    return Factory().Set(std::move(factory));
}

std::unique_ptr<ISwfPublishServices> CreateNestedSwfPublisher()
{
    const TSwfPublisherFactory& factory = Factory().Get();
    // Calling an empty std::function would throw, hence the test first.
    return factory ? factory() : nullptr;
}

std::shared_ptr<luSwfMovie> ISwfPublishServices::PublishComposed(
    luSwfMovie&, const std::shared_ptr<CLuDocRoot>&, const std::deque<std::shared_ptr<NImageBuilder::CPrimitive>>&, int)
{
    return nullptr;
}
