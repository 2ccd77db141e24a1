#pragma once
// How many different letters a page of a document shows: a letter's look is its character,
// font, style, height, colour and opacity, and the stage draws one picture for each look
// however often it is used. A document is opened only when no page shows more than
// kMostLetterLooks, so that the pictures of the page on the stage fit in memory.

#include <cstddef>

class CLuDocRoot;

namespace NLetterLooks {

// The most looks one page may show.
constexpr std::size_t kMostLetterLooks = 4096;

// The most looks that one page of the document shows, counting the texts on the page, in its
// groups, its background and prescene, and on every page of the movie clips and drawing pads
// any of these shows; the pages of the library's symbols count as pages. The count of a page
// stops past most, and so does the whole count once a page has passed it. Each text, group,
// page and symbol is counted once however many pages show it, so the count takes about as long
// as reading each letter once: the document's gate takes it after edits.
std::size_t MostOnOnePage(const CLuDocRoot& root, std::size_t most);

}  // namespace NLetterLooks
