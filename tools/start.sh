#!/usr/bin/env bash
# Set up (packages, build) and start Quillo. Extra arguments go to Quillo (documents to open).
set -euo pipefail
# A compiler warning never stops this build, whatever an earlier test command's build set.
QUILLO_WERROR=OFF
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The toolkit runs on X11 (under Wayland through XWayland), where the program is tested.
export GDK_BACKEND=${GDK_BACKEND:-x11}
exec "$BUILD_DIR/src/app/Quillo" "$@"
