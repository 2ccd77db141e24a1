#pragma once
// A movie of two pages whose first page has one button that turns to the second, with or without
// sound: where a test clicks a movie and must see whether the click reached the button. The
// button is a button record, or a clip whose release action has the form a movie written for the
// preview gives it.

#include "ascompiler/ActionScriptCompiler.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineButton.h"
#include "swfkit/DefineShape.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"
#include "swfkit/SoundRecords.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quillo_test {

struct SPageTurnMovie {
    int width = 400, height = 300;
    // The button, in stage pixels.
    int buttonX = 100, buttonY = 100, buttonWidth = 200, buttonHeight = 100;
    bool sound = false;  // the first page starts a two-second tone
    // A clip in place of the button, whose release action runs on every press of the mouse and
    // acts when the pointer is over the clip's shape: "if (hitTest(_root._xmouse,
    // _root._ymouse, true) ) {...}" on the clip event MouseDown, as for the preview.
    bool previewRelease = false;
};

// The colours the movie shows: the first page's stage, its button (darker under the pointer)
// and the second page, which covers the whole stage.
inline constexpr uint8_t kFirstPage[3] = {200, 200, 255};
inline constexpr uint8_t kButtonUp[3] = {0, 160, 0};
inline constexpr uint8_t kButtonOver[3] = {0, 90, 0};
inline constexpr uint8_t kSecondPage[3] = {220, 0, 0};

// SWF 8 at 24 frames a second. Frame 1 stops with the button; releasing the button over it goes
// to frame 2 and stops there.
inline std::vector<uint8_t> PageTurnMovie(const SPageTurnMovie& m)
{
    using namespace NSwfKit;
    CMovieContainer movie(false, 80);
    movie.SetFrameSize({0, 0, m.width * 20, m.height * 20});
    movie.SetFrameRate(24);
    movie.Add(std::make_shared<CFileAttributes>(0));
    movie.Add(std::make_shared<CSetBackgroundColor>(SColor{kFirstPage[0], kFirstPage[1], kFirstPage[2], 255}));
    const auto box = [&](int x, int y, int w, int h, const uint8_t rgb[3]) {
        const int id = movie.NewIdentifier();
        SStyleChange start;
        start.moveTo = SStyleChange::SPoint{x * 20, y * 20};
        start.fillStyle1 = 1;
        movie.Add(std::make_shared<CDefineShape3>(
            id, SRect{x * 20, y * 20, (x + w) * 20, (y + h) * 20},
            std::vector<SFillStyle>{SFillStyle::Solid(SColor{rgb[0], rgb[1], rgb[2], 255})},
            std::vector<TShapeRecord>{start, SStraightEdge{w * 20, 0}, SStraightEdge{0, h * 20},
                                      SStraightEdge{-w * 20, 0}, SStraightEdge{0, -h * 20}}));
        return id;
    };
    const int up = box(m.buttonX, m.buttonY, m.buttonWidth, m.buttonHeight, kButtonUp);
    const int over = box(m.buttonX, m.buttonY, m.buttonWidth, m.buttonHeight, kButtonOver);
    const int second = box(0, 0, m.width, m.height, kSecondPage);

    SButtonRecord shown;
    shown.states = kButtonStateUp | kButtonStateHitTest;
    shown.characterId = up;
    SButtonRecord pointed;
    pointed.states = kButtonStateOver | kButtonStateDown;
    pointed.characterId = over;
    pointed.layer = 2;
    // GotoFrame (0x81) to frame index 1, then Stop (0x07); on a release over the button (the
    // condition word's over-down to over-up bit).
    const std::vector<uint8_t> turn = {0x81, 0x02, 0x00, 0x01, 0x00, 0x07};
    const int button = movie.NewIdentifier();
    SPlacement place;
    place.depth = 1;
    place.characterId = button;
    if (!m.previewRelease) {
        movie.Add(std::make_shared<CDefineButton2>(button, false, std::vector<SButtonRecord>{shown, pointed},
                                                   std::vector<SButtonCondAction>{{0x0008, turn}}));
    } else {
        SPlacement face;
        face.characterId = up;
        movie.Add(std::make_shared<CDefineSprite>(
            button, TRecordList{std::make_shared<CPlaceObject2>(face), std::make_shared<CShowFrame>()}));
        std::vector<uint8_t> release;
        NActionScript::SDiagnostic diagnostic;
        if (!NActionScript::CompileActionScript(
                "if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.gotoAndStop(2);}", 8, release, diagnostic))
            throw std::runtime_error("the release action does not compile");
        place.clipActions.push_back({kClipEventMouseDown, 0, release});
    }
    if (m.sound) {
        // 5512.5 samples a second, 8 bits, mono: a 440 Hz tone of two seconds.
        const int id = movie.NewIdentifier();
        std::vector<uint8_t> samples(11025);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint8_t>(128 + 60 * std::sin(2 * M_PI * 440 * i / 5512.5));
        movie.Add(std::make_shared<CDefineSound>(id, SSoundFormat{}, static_cast<uint32_t>(samples.size()), samples));
        movie.Add(std::make_shared<CStartSound>(id, SSoundInfo{}));
    }
    movie.Add(std::make_shared<CPlaceObject2>(place));
    movie.Add(std::make_shared<CDoAction>(std::vector<uint8_t>{0x07}));
    movie.Add(std::make_shared<CShowFrame>());
    SPlacement cover;
    cover.characterId = second;
    cover.depth = 2;
    movie.Add(std::make_shared<CPlaceObject2>(cover));
    movie.Add(std::make_shared<CShowFrame>());
    return movie.Encode();
}

}  // namespace quillo_test
