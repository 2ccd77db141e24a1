#pragma once
// Where the placements of one publish run are allocated. A run makes one placement (and its
// empty scripts vector) for every primitive of every frame, hundreds of thousands of them,
// while the composer makes and drops its own pieces around them; from the common heap the two
// end up interleaved, and both the composer and the heap slow down. Here the placements come
// from blocks of their own, and a placement dropped is taken again by the next one. (The
// model's CLuObjArena does not fit: while open it serves every allocation of its thread, the
// composer's included, and it takes no block again before its whole chunk is free.)
//
// Every placement keeps the blocks alive, so a placement that outlives the run (or its
// publisher) stays valid; the blocks return to the heap with the last placement. A pool is
// used by one thread at a time, as a publish run is.

#include <memory>
#include <memory_resource>

class CShapeModify;
class luSwfShape;

class CPlacementPool {
public:
    CPlacementPool();

    // A placement of the shape (may be empty) with an empty scripts vector.
    std::shared_ptr<CShapeModify> New(std::shared_ptr<luSwfShape> shape);

private:
    std::shared_ptr<std::pmr::unsynchronized_pool_resource> m_blocks;
};
