#pragma once
// Streams that stand for a failed open: the document returns them from its load and save
// operations to tell the document framework that reading or writing went wrong.

#include <istream>
#include <ostream>

namespace luwx {

// One process-wide input stream, made on first use. It is never good: it starts in the
// failed state, and reading from it fails again even after the state was cleared.
std::istream& ErrorIStream();

// The same for output: writing to it always fails.
std::ostream& ErrorOStream();

}  // namespace luwx
