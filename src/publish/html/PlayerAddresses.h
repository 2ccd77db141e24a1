#pragma once
// The two addresses of the player's vendor that generated pages and the preview use: the
// installer cabinet named by an OBJECT element's codebase, and the download page named by an
// EMBED element's PLUGINSPAGE (and opened when the plug-in is missing).

namespace NPlayerAddress {

inline constexpr const char kInstallerCabinet[] =
    "https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0";
inline constexpr const char kDownloadPage[] = "https://www.adobe.com/go/getflashplayer";

}  // namespace NPlayerAddress
