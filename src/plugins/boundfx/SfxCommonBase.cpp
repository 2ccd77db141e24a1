#include "plugins/boundfx/SfxCommonBase.h"

#include "effects/SfxPropIds.h"
#include "effects/SfxUtils.h"

using namespace NSfxPropId;

int PresetSeed(const wxLUEffectTypes::Properties_t& p, bool appear)
{
    const auto item = [&p](int id) { return NSfxUtils::readmap(p.itemProps, id, 0); };
    const double mixed = 661 * item(ip_PositionF_X) + 811 * item(ip_PositionF_Y) + 947 * item(ip_StartFrame) +
                         1153 * item(ip_LifeTime) + 1823 * item(ip_SfxID) + 2221 * (appear ? 1 : 0) +
                         2371 * double(p.length);
    return NSfxUtils::SeedFromValue(mixed);
}
