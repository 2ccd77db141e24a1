#pragma once
// What the writers' tests share: the tag codes of a record list, the records of one kind in
// it, and a movie with frame 0 set up as a publisher starts one.

#include "swfwriters/SwfMovie.h"

#include "swfkit/ControlRecords.h"

#include <memory>
#include <vector>

namespace swfwriters_test {

inline std::vector<int> TagsOf(const TSwfRecords& records)
{
    std::vector<int> tags;
    for (const auto& r : records)
        tags.push_back(r->TagCode());
    return tags;
}

template <class T>
std::vector<std::shared_ptr<T>> RecordsOf(const TSwfRecords& records)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& r : records)
        if (auto t = std::dynamic_pointer_cast<T>(r))
            found.push_back(t);
    return found;
}

template <class T>
std::shared_ptr<T> OnlyRecord(const TSwfRecords& records)
{
    const auto found = RecordsOf<T>(records);
    return found.size() == 1 ? found.front() : nullptr;
}

// FileAttributes first from SWF 8, then the background colour, as the publisher starts a movie.
inline void StartMovie(luSwfMovie& movie, int backgroundRgb = 0xFFFFFF)
{
    if (movie.GetTopSwfVersion() >= 8)
        movie.Frame(0)->Records().push_back(
            std::make_shared<NSwfKit::CFileAttributes>(NSwfKit::CFileAttributes::kUseNetwork));
    movie.SetBackgroundColor(backgroundRgb, 255);
}

}  // namespace swfwriters_test
