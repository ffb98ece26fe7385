// Two C++20 library functions that the library uses and Emscripten 3.1.6's
// libc++ lacks, for the WebAssembly build only (tools/build-web.sh includes
// this file ahead of every source). Where the library has them, this adds
// nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
// The bytes of from, seen as a To.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#ifndef __cpp_lib_smart_ptr_for_overwrite
// An array of size default-initialised elements.
template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
  return unique_ptr<T>(new remove_extent_t<T>[size]);
}
#endif

}  // namespace std
