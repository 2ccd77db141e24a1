#pragma once
// Placements: PlaceObject2 (SWF 3 and later) and PlaceObject3 (SWF 8 and later, adds a
// filter list), both made from one description of the placement, with their clip actions.

#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace NSwfKit {

// Clip event bits, as a 32-bit value whose low byte is the first byte in the file. SWF 5
// has only the low 16 bits; KeyPress and the bits above need SWF 6.
enum EClipEvent : uint32_t {
    kClipEventLoad = 0x00000001,
    kClipEventEnterFrame = 0x00000002,
    kClipEventUnload = 0x00000004,
    kClipEventMouseMove = 0x00000008,
    kClipEventMouseDown = 0x00000010,
    kClipEventMouseUp = 0x00000020,
    kClipEventKeyDown = 0x00000040,
    kClipEventKeyUp = 0x00000080,
    kClipEventData = 0x00000100,
    kClipEventInitialize = 0x00000200,
    kClipEventPress = 0x00000400,
    kClipEventRelease = 0x00000800,
    kClipEventReleaseOutside = 0x00001000,
    kClipEventRollOver = 0x00002000,
    kClipEventRollOut = 0x00004000,
    kClipEventDragOver = 0x00008000,
    kClipEventDragOut = 0x00010000,
    kClipEventKeyPress = 0x00020000,
    kClipEventConstruct = 0x00040000,
};

// One event handler of a placed sprite. The key code is written only with KeyPress; the
// actions are written as given and closed with the end-of-actions flag.
struct SClipAction {
    uint32_t events = 0;
    int keyCode = 0;
    std::vector<uint8_t> actions;
};

// The blur filter: blur sizes in pixels (16.16 fixed point), passes 0..31.
struct SBlurFilter {
    double blurX = 0.0;
    double blurY = 0.0;
    int passes = 1;
};

enum class EPlaceMode {
    New,     // a new character at the depth (the character id is written)
    Modify,  // change the character already at the depth (no character id)
};

struct SPlacement {
    EPlaceMode mode = EPlaceMode::New;
    int characterId = 0;
    int depth = 1;
    std::optional<SMatrix> matrix;
    std::optional<SColorTransform> colorTransform;
    std::optional<int> ratio;              // 0..65535
    std::optional<std::string> name;       // instance name
    std::optional<int> clipDepth;          // masks the depths above, up to this one
    std::vector<SClipAction> clipActions;  // none: no clip-action list
};

class CPlaceObject2 : public CRecord {
public:
    explicit CPlaceObject2(SPlacement placement) : m_placement(std::move(placement)) {}

    uint16_t TagCode() const override { return kTagPlaceObject2; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    const SPlacement& Placement() const { return m_placement; }

protected:
    void WriteFirstFlags(CBitWriter& out) const;
    void WriteCommonFields(CBitWriter& out) const;
    void WriteClipActions(CBitWriter& out, const SEncodeContext& context) const;

    SPlacement m_placement;
};

class CPlaceObject3 : public CPlaceObject2 {
public:
    // blur: the filter list of one blur filter; none: no filter list.
    CPlaceObject3(SPlacement placement, std::optional<SBlurFilter> blur)
        : CPlaceObject2(std::move(placement)), m_blur(blur)
    {
    }

    uint16_t TagCode() const override { return kTagPlaceObject3; }
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;
    const std::optional<SBlurFilter>& Blur() const { return m_blur; }

private:
    std::optional<SBlurFilter> m_blur;
};

}  // namespace NSwfKit
