#pragma once
// The property ids each model class declares: the only ids its objects store (CLuObj::Tags).
// Every set is built on first use, from the set of the class it starts from plus the ids it
// adds, and then shared by all objects of the classes that use it. A class not named here
// uses the set of its nearest named base.
//
// Geometry items and move units declare the eight geometry ids (size, position, shear,
// rotation, the panel's rotation and the flip) so that their geometry is kept.

#include "model/store/PropId.h"

#include <initializer_list>
#include <set>

namespace NDeclaredTags {

using TagSet = std::set<int>;

// The ids of the tags, added to a copy of from.
TagSet Make(std::initializer_list<const NPropId::CTagBase*> tags);
TagSet Make(const TagSet& from, std::initializer_list<const NPropId::CTagBase*> tags);

// No id: CLuObj, CLuNullObject, CLuPartOfDoc, CLuColorGradC, CLuDeformUnit.
const TagSet& None();

const TagSet& Geometry();  // the eight geometry ids, merged by geometry items and move units
const TagSet& AccType();   // start and end acceleration of animation units

const TagSet& ColorSolid();
const TagSet& ColorUnit();
const TagSet& ColorGradL();
const TagSet& ScriptUnit();
const TagSet& Variable();
const TagSet& Letter();
const TagSet& BinaryData();

const TagSet& MoveUnit();
const TagSet& AlphaUnit();
const TagSet& SfxUnit();  // without the parameters of its effect

const TagSet& Item();  // also CLuSoundItem, CLuVirtualSoundItem
const TagSet& FolderItem();
const TagSet& GeometryItem();
const TagSet& GeometryItemWithAlpha();  // also CLuVarGeometryItem, CLuTileImageItem
const TagSet& PolygonItemBase();        // also CLuRectItem, CLuOvalItem
const TagSet& PathItem();               // CLuPencilItem, CLuPenItem, CLuBezierItem
const TagSet& StraightItem();
const TagSet& StarPolygonItem();
const TagSet& RegPolygonItem();
const TagSet& FixedGeometryItem();  // also CLuImageItem, CLuMovieClipItem, CLuDrawingPadItem
const TagSet& VideoItem();
const TagSet& TiedItem();
const TagSet& TextItem();
const TagSet& DynamicTextItem();

const TagSet& Page();
const TagSet& PageOwner();  // also CLuMovieClip
const TagSet& DrawingPad();
const TagSet& DocRoot();

}  // namespace NDeclaredTags
