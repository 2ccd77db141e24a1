#include "swfkit/PlaceObject.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <string>

namespace NSwfKit {

namespace {

constexpr uint8_t kFilterBlur = 1;

}  // namespace

void CPlaceObject2::WriteFirstFlags(CBitWriter& out) const
{
    // From the top: clip actions, clip depth, name, ratio, colour transform, matrix, has
    // character, move.
    const SPlacement& p = m_placement;
    const unsigned flags = (unsigned(!p.clipActions.empty()) << 7) | (unsigned(p.clipDepth.has_value()) << 6) |
                           (unsigned(p.name.has_value()) << 5) | (unsigned(p.ratio.has_value()) << 4) |
                           (unsigned(p.colorTransform.has_value()) << 3) | (unsigned(p.matrix.has_value()) << 2) |
                           (unsigned(p.mode == EPlaceMode::New) << 1) | unsigned(p.mode == EPlaceMode::Modify);
    out.WriteBits(8, flags);
}

// Depth through clip depth: the part both placement records share after their flags.
void CPlaceObject2::WriteCommonFields(CBitWriter& out) const
{
    const SPlacement& p = m_placement;
    out.WriteU16(RequireRange(p.depth, 0, 0xFFFF, "depth"));
    if (p.mode == EPlaceMode::New)
        out.WriteU16(RequireRange(p.characterId, 0, 0xFFFF, "character id"));
    if (p.matrix)
        WriteMatrix(out, *p.matrix);
    if (p.colorTransform)
        WriteColorTransform(out, *p.colorTransform);
    if (p.ratio)
        out.WriteU16(RequireRange(*p.ratio, 0, 0xFFFF, "ratio"));
    if (p.name)
        out.WriteString(*p.name);
    if (p.clipDepth)
        out.WriteU16(RequireRange(*p.clipDepth, 0, 0xFFFF, "clip depth"));
}

void CPlaceObject2::WriteClipActions(CBitWriter& out, const SEncodeContext& context) const
{
    const auto& actions = m_placement.clipActions;
    if (actions.empty())
        return;
    if (context.version < 5)
        throw CSwfError("clip actions need SWF 5 or later");
    // SWF 5 stores event flags (and the closing zero) in 16 bits, later versions in 32.
    const bool wide = context.version >= 6;
    auto writeFlags = [&](uint32_t flags) {
        if (wide) {
            out.WriteU32(flags);
        } else {
            if (flags > 0xFFFF)
                throw CSwfError("clip event needs SWF 6 or later");
            out.WriteU16(flags);
        }
    };

    uint32_t all = 0;
    for (const SClipAction& a : actions)
        all |= a.events;
    out.WriteU16(0);  // reserved
    writeFlags(all);
    for (const SClipAction& a : actions) {
        if (a.events == 0)
            throw CSwfError("a clip action without events would end the clip-action list");
        writeFlags(a.events);
        const bool hasKey = (a.events & kClipEventKeyPress) != 0;
        // The size counts what follows it: the key code, the actions and their end flag.
        out.WriteU32(static_cast<uint32_t>((hasKey ? 1 : 0) + a.actions.size() + 1));
        if (hasKey)
            out.WriteU8(RequireRange(a.keyCode, 0, 255, "key code"));
        out.WriteBytes(a.actions);
        out.WriteU8(0);
    }
    writeFlags(0);
}

void CPlaceObject2::WriteBody(CBitWriter& out, const SEncodeContext& context) const
{
    WriteFirstFlags(out);
    WriteCommonFields(out);
    WriteClipActions(out, context);
}

void CPlaceObject3::WriteBody(CBitWriter& out, const SEncodeContext& context) const
{
    if (context.version < 8)
        throw CSwfError("PlaceObject3 needs SWF 8 or later");
    WriteFirstFlags(out);
    // Second flag byte: only the filter list is used (class name, image, cache-as-bitmap,
    // blend mode and the rest stay clear).
    out.WriteU8(m_blur ? 0x01 : 0x00);
    WriteCommonFields(out);
    if (m_blur) {
        out.WriteU8(1);  // one filter
        out.WriteU8(kFilterBlur);
        out.WriteU32(static_cast<uint32_t>(ToFixed(m_blur->blurX, 16, 32, "blur x")));
        out.WriteU32(static_cast<uint32_t>(ToFixed(m_blur->blurY, 16, 32, "blur y")));
        // Passes (5 bits), then three reserved bits.
        out.WriteBits(8, uint64_t(RequireRange(m_blur->passes, 0, 31, "blur passes")) << 3);
    }
    WriteClipActions(out, context);
}

}  // namespace NSwfKit
