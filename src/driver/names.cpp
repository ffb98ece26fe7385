#include "driver/names.h"

namespace vask {

FileNames derive_file_names(std::string_view argument) {
  // Only the file-name part is upper-cased and given its extension; the
  // directory part stays as typed, so the assembly file lands beside the source.
  std::size_t slash = argument.rfind('/');
  std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string directory(argument.substr(0, name_start));
  std::string typed(argument.substr(name_start));
  if (typed.find('.') == std::string::npos) typed += ".V";
  std::string name = typed;
  for (char& c : name) c = to_upper(c);
  return {directory + name, directory + typed, directory + name.substr(0, name.find('.')) + ".ASM"};
}

}  // namespace vask
