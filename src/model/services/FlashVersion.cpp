#include "model/services/FlashVersion.h"

#include <iterator>

namespace {

constexpr int kFlashVersions[] = {90, 80, 70, 21, 20, 11};
constexpr unsigned kFlashVersionCount = static_cast<unsigned>(std::size(kFlashVersions));

}  // namespace

int IndexToFlashVer(int index)
{
    return static_cast<unsigned>(index) < kFlashVersionCount ? kFlashVersions[index] : kFlashVersions[0];
}

int FlashVerToIndex(int version)
{
    for (unsigned i = 0; i < kFlashVersionCount; ++i) {
        if (kFlashVersions[i] == version)
            return static_cast<int>(i);
    }
    return 0;
}
