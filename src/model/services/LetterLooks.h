#pragma once
// How many different letters a document's texts show: a letter's look is its character,
// font, style, height, colour and opacity, and the stage and the page icons draw one picture
// for each look however often it is used. A document is opened only when its looks stay
// within kMostLetterLooks, so that the pictures it needs fit in memory.

#include <cstddef>

class CLuDocRoot;

namespace NLetterLooks {

// The most looks one document's texts may show.
constexpr std::size_t kMostLetterLooks = 4096;

// The looks of the letters in every text of the document (its pages with their backgrounds,
// the movie clips and drawing pads they show and those of its library), counted up to
// most + 1: the count stops there.
std::size_t CountUpTo(const CLuDocRoot& root, std::size_t most);

}  // namespace NLetterLooks
