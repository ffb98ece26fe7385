// The speed of vaskify: converts a generated file of assembly of the size
// asked for (default 4 MB), labels numbered apart so that its blocks are
// blocks, and prints the bytes a second and the largest memory the
// process held. Usage: vaskify_bench [MEGABYTES]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vaskify/convert.h"

namespace {

// One piece of code of the kinds real programs hold, its labels numbered n.
std::string piece(unsigned n) {
  std::string id = std::to_string(n);
  return "proc" + id + ":\n"
         "    push ax\n    push bx\n"
         "    mov cx, 16          ; the count\n"
         "    mov si, table" + id + "\n"
         "next" + id + ":\n"
         "    lodsb\n    cmp al, 13\n    je done" + id + "\n"
         "    mov dl, [bx+si+2]\n    add dl, al\n    shl dl, 1\n"
         "    cmp dl, '0'\n    jb skip" + id + "\n    inc byte [count]\n"
         "skip" + id + ":\n"
         "    stosb\n    loop next" + id + "\n"
         "done" + id + ":\n"
         "    test ax, ax\n    jz zero" + id + "\n    mov ax, -1\n    jmp out" + id + "\n"
         "zero" + id + ":\n    xor ax, ax\nout" + id + ":\n"
         "    pop bx\n    pop ax\n    ret\n"
         "table" + id + " db 1, 2, 3, 'a;b', 0\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  double megabytes = argc > 1 ? std::atof(argv[1]) : 4.0;
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  for (unsigned n = 0; bytes < megabytes * 1e6; ++n) {
    std::string text = piece(n);
    bytes += text.size();
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
      lines.push_back(text.substr(begin, end - begin));
  }
  vaskify::Stats stats;
  auto start = std::chrono::steady_clock::now();
  std::string notation = vaskify::convert(lines, {}, stats);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("vaskify: %zu bytes of assembly in %.3f s: %.2f MB/s; %llu of %llu instructions as statements, "
              "%llu of %llu jumps in blocks; largest memory %ld kB\n",
              bytes, seconds, bytes / seconds / 1e6, static_cast<unsigned long long>(stats.statements),
              static_cast<unsigned long long>(stats.instructions), static_cast<unsigned long long>(stats.blocks),
              static_cast<unsigned long long>(stats.conditional_jumps), usage.ru_maxrss);
  return notation.empty() ? 1 : 0;
}
