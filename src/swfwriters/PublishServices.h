#pragma once
// What the SWF writers ask of the publisher that drives them: the fonts of the publish run,
// the cache of picture digests, and the publishing of a nested movie (the pages of a clip or
// drawing pad, or a composition many pages share) for a sprite. The publisher implements the interface; the writers,
// which sit below it, reach a fresh publisher for a nested movie through a factory the publish run installs.

#include "toolbox/Seam.h"

#include <wx/image.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

class luSwfFont;
class luSwfMovie;
class CLuDocRoot;
class CLuPageOwner;

namespace NImageBuilder {
class CPrimitive;
}

class ISwfPublishServices {
public:
    virtual ~ISwfPublishServices() = default;

    // The first font of the run for which luSwfFont::IsSameFont holds with these values, else
    // a new font added to the run's list. Static text asks with its letter and device false,
    // dynamic text with character 0 and device true.
    virtual std::shared_ptr<luSwfFont> CreateFont(const wxString& faceName, wxChar character, int size, bool bold,
                                                  bool italic, bool device) = 0;

    // The digest text cached in this run for a picture's pixel data (keyed by the image's
    // shared data), or none. The cache keeps a reference to the picture it stores, so the
    // identity of its pixel data cannot pass to another picture while the run lasts.
    virtual std::shared_ptr<const wxString> GetChachedHashString(const wxImage& image) const = 0;
    virtual void SetChachedHashString(const wxImage& image, std::shared_ptr<const wxString> digest) = 0;

    // A nested movie (target 80, uncompressed, no sound stream, no preview flags) whose parent
    // is parent, filled with every page of the page owner, ready for luSwfMovie::WriteToClip.
    // frame is the absolute frame of the parent movie at which the sprite is first written.
    virtual std::shared_ptr<luSwfMovie> PublishClip(luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>& root,
                                                    const std::shared_ptr<CLuPageOwner>& pages, int frame) = 0;

    // A nested movie like PublishClip's, of one frame holding the composed primitives (topmost
    // first) as a page's frame holds them. None here: a publisher that cannot answers none.
    virtual std::shared_ptr<luSwfMovie> PublishComposed(
        luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>& root,
        const std::deque<std::shared_ptr<NImageBuilder::CPrimitive>>& primitives, int frame);
};

// Makes the fresh publisher of one nested publish. The publish run installs its own; tests
// install a fake. Returns the factory it replaces; an empty function removes it.
using TSwfPublisherFactory = std::function<std::unique_ptr<ISwfPublishServices>()>;
TSwfPublisherFactory SetSwfPublisherFactory(TSwfPublisherFactory factory);
using CScopedSwfPublisherFactory = lulib::TScopedSeam<TSwfPublisherFactory, &SetSwfPublisherFactory>;
// A publisher from the installed factory; none when no factory is installed.
std::unique_ptr<ISwfPublishServices> CreateNestedSwfPublisher();
