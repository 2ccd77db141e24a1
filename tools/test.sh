#!/usr/bin/env bash
# Set up (packages, build with the tests and benchmarks) and run every test. GUI tests get a virtual X display when none is
# present, and HOME points at a fresh folder so no test touches the user's configuration.
# Extra arguments go to ctest (for example -L gui, or -R Archive).
set -euo pipefail
QUILLO_BUILD_TESTS=ON
# A compiler warning stops this build, whatever an earlier start command's build left.
QUILLO_WERROR=ON
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/test-env.sh"

cd "$BUILD_DIR"
ctest --output-on-failure -j"${QUILLO_JOBS:-$(nproc)}" "$@"
