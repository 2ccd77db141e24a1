#pragma once
// Pictures that an opaque picture in front of them covers whole, drawn from small stand-ins.
//
// In the editing view every item of a page is composed at once, so a slide show of many
// photos stacks them all at one place: only the front one is seen, yet each would be cut into
// textures at its own size on the stage and again for the page's icon. A picture that lies
// entirely inside an opaque picture in front of it (no alpha channel, no mask colour, full
// opacity, placed without rotation or shear) is drawn instead from a copy at most
// kStandInSide pixels a side, placed over the very same area: what the canvas shows is the
// same, and the picture still answers hit tests and band selections where it lies.
//
// Nothing is done to a composition that holds a mask: a mask lets through only a part of what
// lies in it, so nothing inside one covers anything for sure.

#include "composer/BuildContext.h"

namespace NImageBuilder {

// The longest side of a stand-in picture.
constexpr int kStandInSide = 32;

// Gives every covered picture of the list (top-level primitives, topmost first) its stand-in;
// answers how many it gave one.
int StandInHiddenPictures(CPrimitiveList& primitives);

}  // namespace NImageBuilder
