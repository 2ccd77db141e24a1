#pragma once
// A background composed once and handed to every page that names it as one primitive: the
// publisher writes its primitives into one sprite, defined once in the movie, and places that
// sprite at the bottom of each page instead of placing every primitive on every page.
// (BuildContext.h's CBackgroundMemory hands it out, only to a run that writes a movie.)
//
// Copies share the composition, which nobody changes once it is made. Its item key is the
// composition's serial number, unique in the process: copies of one composition share one
// definition, and no two compositions do. It places nothing on a 3D canvas.

#include "composer/BuildContext.h"
#include "composer/Primitive.h"

#include <memory>

namespace NImageBuilder {

class CComposedBackground : public CPrimitive {
public:
    // The primitives, topmost first, as a page's build has them.
    explicit CComposedBackground(std::shared_ptr<const CPrimitiveList> primitives);
    static std::shared_ptr<CPrimitive> New(std::shared_ptr<const CPrimitiveList> primitives);
    std::shared_ptr<CPrimitive> Clone() const override;

    const CPrimitiveList& GetPrimitives() const { return *m_primitives; }
    long GetSerial() const { return m_serial; }

    void CreateItemHash(CItemHashStream& stream) override;
    // A sprite that is filled, when its definition is first written, by a nested publisher's
    // PublishComposed of the primitives.
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;

private:
    std::shared_ptr<const CPrimitiveList> m_primitives;
    long m_serial;
};

}  // namespace NImageBuilder
