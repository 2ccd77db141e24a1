#pragma once
// How the sprite of a movie clip, drawing pad or flip animation plays when no script steers it.
// Its frames are the symbol's pages one after the other, each for its frame count. After the
// last frame a looping symbol (ip_LoopMovie) goes back to the first frame of its first page, so
// one run lasts GetLength() frames; a symbol that does not loop holds its last frame. The
// publisher ends every nested movie by this rule (the loop action), and the video export draws
// a symbol's frames by it.
//
// An item on one of the symbol's pages is placed anew each time the sprite reaches the item's
// first frame, and its own sprite counts its age from there, with one exception: an item that
// lives through a whole run of a looping sprite (from its first frame to its last) stays on
// stage when the sprite goes back, as the player keeps an object that is in place on both sides
// of the jump, so it ages on from the first run.

#include <vector>

class CLuPageOwner;

class CSymbolTimeline {
public:
    // The symbol's pages and loop as they are now.
    explicit CSymbolTimeline(const CLuPageOwner& symbol);
    // Pages of the given frame counts (negative counts as none).
    CSymbolTimeline(std::vector<int> pageFrames, bool loops);

    // Frames of one run through the pages.
    int GetLength() const { return m_length; }
    bool Loops() const { return m_loops; }
    // The sprite frame on which the page begins; the length past the last page.
    int GetPageStart(int page) const;

    // A place in the symbol: a page and a frame of that page.
    struct SPosition {
        int page = -1;  // -1: the symbol has no frames, the sprite shows nothing
        int frame = 0;
        bool operator==(const SPosition& o) const { return page == o.page && frame == o.frame; }
    };
    // Where the sprite stands age frames after it was placed (age 0: the frame of its
    // placement); nothing for a negative age.
    SPosition At(int age) const;
    // The age of the sprite of an item that lives on the page from its frame start to before
    // its frame end, when this symbol's sprite is age frames old and stands on one of the item's
    // frames; -1 when the sprite stands elsewhere.
    int ItemAge(int age, int page, int start, int end) const;

private:
    std::vector<int> m_pageStarts;  // one a page, then the length
    int m_length = 0;
    bool m_loops = true;
};
