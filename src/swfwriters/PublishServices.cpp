// The factory of nested publishers.

#include "swfwriters/PublishServices.h"

#include <utility>

namespace {

TSwfPublisherFactory& Factory()
{
    static TSwfPublisherFactory factory;
    return factory;
}

}  // namespace

TSwfPublisherFactory SetSwfPublisherFactory(TSwfPublisherFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<ISwfPublishServices> CreateNestedSwfPublisher()
{
    const TSwfPublisherFactory& factory = Factory();
    return factory ? factory() : nullptr;
}
