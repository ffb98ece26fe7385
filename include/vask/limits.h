// The fixed limits of the notation that a tool over the library may need to
// know: what a source may hold before it is an error.
#pragma once

#include <cstddef>

namespace vask {

// A physical line is at most 299 bytes, its LF included; a longer line goes
// on as a further physical line.
inline constexpr std::size_t kPhysicalLineMax = 299;

}  // namespace vask
