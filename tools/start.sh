#!/usr/bin/env bash
# Set up (packages, build) and start Quillo. Extra arguments go to Quillo (documents to open).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$BUILD_DIR/src/app/Quillo" "$@"
