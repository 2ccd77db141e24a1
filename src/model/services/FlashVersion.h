#pragma once
// The movie versions a document can be published for, as the document keeps them: the
// document stores the SWF target code, its property panel works with the place of that code
// in the list below. Publishing reads the same list.
//
//   index  0   1   2   3   4   5
//   code   90  80  70  21  20  11   (Flash Player 9, 8, 7; Flash Lite 2.1, 2.0, 1.1)

// Codes at or below this one are Flash Lite targets.
constexpr int kLastFlashLiteVersion = 69;

// The target code at the index; an index outside 0 ... 5 (negative ones too) gives 90.
int IndexToFlashVer(int index);

// The index of the target code; a code not in the list gives 0.
int FlashVerToIndex(int version);
