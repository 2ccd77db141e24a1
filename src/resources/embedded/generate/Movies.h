#pragma once
// The two movies compiled into the program, made with our SWF kit: the About animation
// (SWF 9, 480 x 270, 24 frames a second, 60 frames, shapes and the product name drawn as
// outlines) and the preview player (SWF 8, 800 x 600, 30 frames a second, one frame whose
// script is PreviewPlayer.as compiled by our ActionScript compiler). Both are compressed.

#include <cstdint>
#include <string>
#include <vector>

namespace NPictureDraw {

std::vector<uint8_t> AboutMovie();

// playerScript: the ActionScript source of the player. Throws when it does not compile.
std::vector<uint8_t> PlayerMovie(const std::string& playerScript);

}  // namespace NPictureDraw
