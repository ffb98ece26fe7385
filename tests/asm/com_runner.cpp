// Runs a flat .COM image in 16-bit real mode on the Unicorn CPU emulator until
// it halts, then checks the registers, flags and memory bytes that an expect
// file names.
//
// Usage: com_runner IMAGE EXPECT
//
// The image is loaded at offset 0x100 of one 64 KiB segment; CS, DS, ES and SS
// all hold that segment, SP is 0xFFFE as for a DOS .COM program, and every
// other register is 0. The run ends at the first "hlt"; reaching
// the step limit, an interrupt, an invalid instruction or a memory fault first
// is a failure.
//
// An expect file holds one check a line; "#" starts a comment line:
//   ax=0005            a register (al..dh, ax..sp, eax..esp, cs..gs, ip) in hexadecimal
//   zf=1               a flag (cf pf af zf sf df of), 0 or 1
//   mem 0300 31 32 "3" bytes from an offset of the segment: hexadecimal pairs
//                      and double-quoted text, in any mix
//   limit 5000         the step limit (decimal; 100000 unless given)
#include <unicorn/unicorn.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr uint64_t kSegment = 0x1000;               // the program's segment
constexpr uint64_t kSegmentBase = kSegment << 4;    // its linear address
constexpr uint64_t kLoadOffset = 0x100;             // where a .COM image starts
constexpr uint64_t kMappedBytes = 0x110000;         // the real-mode address space
constexpr uint64_t kStackTop = 0xFFFE;

struct Register {
  std::string_view name;
  uc_x86_reg id;
  int width;  // in bytes
};

constexpr Register kRegisters[] = {
    {"al", UC_X86_REG_AL, 1},   {"ah", UC_X86_REG_AH, 1},   {"bl", UC_X86_REG_BL, 1},
    {"bh", UC_X86_REG_BH, 1},   {"cl", UC_X86_REG_CL, 1},   {"ch", UC_X86_REG_CH, 1},
    {"dl", UC_X86_REG_DL, 1},   {"dh", UC_X86_REG_DH, 1},   {"ax", UC_X86_REG_AX, 2},
    {"bx", UC_X86_REG_BX, 2},   {"cx", UC_X86_REG_CX, 2},   {"dx", UC_X86_REG_DX, 2},
    {"si", UC_X86_REG_SI, 2},   {"di", UC_X86_REG_DI, 2},   {"bp", UC_X86_REG_BP, 2},
    {"sp", UC_X86_REG_SP, 2},   {"ip", UC_X86_REG_IP, 2},   {"cs", UC_X86_REG_CS, 2},
    {"ds", UC_X86_REG_DS, 2},   {"es", UC_X86_REG_ES, 2},   {"ss", UC_X86_REG_SS, 2},
    {"fs", UC_X86_REG_FS, 2},   {"gs", UC_X86_REG_GS, 2},   {"eax", UC_X86_REG_EAX, 4},
    {"ebx", UC_X86_REG_EBX, 4}, {"ecx", UC_X86_REG_ECX, 4}, {"edx", UC_X86_REG_EDX, 4},
    {"esi", UC_X86_REG_ESI, 4}, {"edi", UC_X86_REG_EDI, 4}, {"ebp", UC_X86_REG_EBP, 4},
    {"esp", UC_X86_REG_ESP, 4},
};

struct Flag {
  std::string_view name;
  int bit;  // in EFLAGS
};

constexpr Flag kFlags[] = {{"cf", 0}, {"pf", 2}, {"af", 4},  {"zf", 6},
                           {"sf", 7}, {"df", 10}, {"of", 11}};

// One expected value: a register or flag (by table entry) or a run of memory bytes.
struct Check {
  int line = 0;
  const Register* reg = nullptr;
  const Flag* flag = nullptr;
  uint64_t value = 0;
  uint32_t offset = 0;
  std::vector<uint8_t> bytes;
};

struct Expectations {
  std::vector<Check> checks;
  uint64_t step_limit = 100000;
};

// How the run ended, filled by the hooks.
struct RunState {
  uint64_t steps = 0;
  uint64_t step_limit = 0;
  bool halted = false;
  std::string failure;
};

std::optional<uint64_t> parse_number(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return value;
}

// Reads the bytes of a "mem" line after its offset: hexadecimal pairs and quoted text.
bool parse_bytes(std::string_view text, std::vector<uint8_t>& bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
    } else if (text[i] == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      bytes.insert(bytes.end(), text.begin() + i + 1, text.begin() + close);
      i = close + 1;
    } else {
      std::size_t end = text.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = text.size();
      auto value = parse_number(text.substr(i, end - i), 16);
      if (!value || end - i != 2) return false;
      bytes.push_back(static_cast<uint8_t>(*value));
      i = end;
    }
  }
  return !bytes.empty();
}

// Turns one "name=value" line into a register or flag check.
bool parse_assignment(std::string_view text, Check& check) {
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view name = text.substr(0, equals);
  auto value = parse_number(text.substr(equals + 1), 16);
  if (!value) return false;
  check.value = *value;
  for (const Register& reg : kRegisters) {
    if (reg.name == name) {
      check.reg = &reg;
      return *value < (uint64_t{1} << (8 * reg.width));
    }
  }
  for (const Flag& flag : kFlags) {
    if (flag.name == name) {
      check.flag = &flag;
      return *value <= 1;
    }
  }
  return false;
}

bool parse_line(std::string_view text, int line, Expectations& expect) {
  Check check;
  check.line = line;
  if (text.starts_with("limit ")) {
    auto value = parse_number(text.substr(6), 10);
    if (!value || *value == 0) return false;
    expect.step_limit = *value;
    return true;
  }
  if (text.starts_with("mem ")) {
    std::string_view rest = text.substr(4);
    std::size_t end = rest.find(' ');
    if (end == std::string_view::npos) return false;
    auto offset = parse_number(rest.substr(0, end), 16);
    if (!offset || !parse_bytes(rest.substr(end), check.bytes)) return false;
    check.offset = static_cast<uint32_t>(*offset);
    if (check.offset + check.bytes.size() > 0x10000) return false;
  } else if (!parse_assignment(text, check)) {
    return false;
  }
  expect.checks.push_back(std::move(check));
  return true;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::optional<Expectations> read_expectations(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return std::nullopt;
  }
  Expectations expect;
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string_view text = trim(raw);
    if (text.empty() || text.front() == '#') continue;
    if (!parse_line(text, line, expect)) {
      std::fprintf(stderr, "%s:%d: cannot read this check: %s\n", path, line, raw.c_str());
      return std::nullopt;
    }
  }
  return expect;
}

std::optional<std::vector<uint8_t>> read_image(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return std::nullopt;
  }
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (image.empty() || image.size() > kStackTop - kLoadOffset) {
    std::fprintf(stderr, "%s: a .COM image holds 1 to %llu bytes, this one %zu\n", path,
                 static_cast<unsigned long long>(kStackTop - kLoadOffset), image.size());
    return std::nullopt;
  }
  return image;
}

// Counts every instruction and stops before a "hlt" or past the step limit.
void on_instruction(uc_engine* uc, uint64_t address, uint32_t, void* user) {
  auto* state = static_cast<RunState*>(user);
  uint8_t opcode = 0;
  uc_mem_read(uc, address, &opcode, 1);
  if (opcode == 0xF4) {
    state->halted = true;
    uc_emu_stop(uc);
  } else if (state->steps == state->step_limit) {
    state->failure = "step limit of " + std::to_string(state->step_limit) + " instructions reached";
    uc_emu_stop(uc);
  } else {
    ++state->steps;
  }
}

void on_interrupt(uc_engine* uc, uint32_t number, void* user) {
  auto* state = static_cast<RunState*>(user);
  char text[64];
  std::snprintf(text, sizeof text, "interrupt %02Xh raised (no DOS or BIOS here)", number);
  state->failure = text;
  uc_emu_stop(uc);
}

bool on_invalid_instruction(uc_engine* uc, void* user) {
  static_cast<RunState*>(user)->failure = "invalid instruction";
  uc_emu_stop(uc);
  return false;
}

bool report(uc_err err, const char* what) {
  if (err == UC_ERR_OK) return true;
  std::fprintf(stderr, "unicorn: %s: %s\n", what, uc_strerror(err));
  return false;
}

// Sets up the segment, the registers and the hooks, and loads the image.
bool prepare(uc_engine* uc, const std::vector<uint8_t>& image, RunState& state) {
  if (!report(uc_mem_map(uc, 0, kMappedBytes, UC_PROT_ALL), "map memory")) return false;
  if (!report(uc_mem_write(uc, kSegmentBase + kLoadOffset, image.data(), image.size()),
              "load image"))
    return false;
  uint64_t segment = kSegment, stack = kStackTop;
  for (uc_x86_reg reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS}) {
    if (!report(uc_reg_write(uc, reg, &segment), "set a segment register")) return false;
  }
  if (!report(uc_reg_write(uc, UC_X86_REG_SP, &stack), "set sp")) return false;
  uc_hook code_hook, interrupt_hook, invalid_hook;
  return report(uc_hook_add(uc, &code_hook, UC_HOOK_CODE, reinterpret_cast<void*>(on_instruction),
                            &state, 1, 0),
                "hook instructions") &&
         report(uc_hook_add(uc, &interrupt_hook, UC_HOOK_INTR,
                            reinterpret_cast<void*>(on_interrupt), &state, 1, 0),
                "hook interrupts") &&
         report(uc_hook_add(uc, &invalid_hook, UC_HOOK_INSN_INVALID,
                            reinterpret_cast<void*>(on_invalid_instruction), &state, 1, 0),
                "hook invalid instructions");
}

std::string hex(uint64_t value, int digits) {
  char text[20];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::string hex_bytes(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += hex(b, 2);
  }
  return text;
}

// Compares one check with the machine; prints and returns false on a mismatch.
bool verify(uc_engine* uc, const Check& check) {
  std::string actual, expected, name;
  if (check.reg) {
    uint64_t value = 0;
    uc_reg_read(uc, check.reg->id, &value);
    value &= (uint64_t{1} << (8 * check.reg->width)) - 1;
    name = check.reg->name;
    actual = hex(value, 2 * check.reg->width);
    expected = hex(check.value, 2 * check.reg->width);
  } else if (check.flag) {
    uint64_t eflags = 0;
    uc_reg_read(uc, UC_X86_REG_EFLAGS, &eflags);
    name = check.flag->name;
    actual = std::to_string((eflags >> check.flag->bit) & 1);
    expected = std::to_string(check.value);
  } else {
    std::vector<uint8_t> bytes(check.bytes.size());
    uc_mem_read(uc, kSegmentBase + check.offset, bytes.data(), bytes.size());
    name = "mem " + hex(check.offset, 4);
    actual = hex_bytes(bytes);
    expected = hex_bytes(check.bytes);
  }
  if (actual == expected) return true;
  std::printf("line %d: %s is %s, expected %s\n", check.line, name.c_str(), actual.c_str(),
              expected.c_str());
  return false;
}

void print_registers(uc_engine* uc) {
  std::printf("registers:");
  for (const Register& reg : kRegisters) {
    if (reg.width != 2) continue;
    uint64_t value = 0;
    uc_reg_read(uc, reg.id, &value);
    std::printf(" %s=%s", std::string(reg.name).c_str(), hex(value & 0xFFFF, 4).c_str());
  }
  uint64_t eflags = 0;
  uc_reg_read(uc, UC_X86_REG_EFLAGS, &eflags);
  std::printf(" flags=%s\n", hex(eflags & 0xFFFF, 4).c_str());
}

// Runs the image to its "hlt" and checks the results; returns the process status.
int run(uc_engine* uc, const std::vector<uint8_t>& image, const Expectations& expect) {
  RunState state;
  state.step_limit = expect.step_limit;
  if (!prepare(uc, image, state)) return 2;
  // In 16-bit mode the start is an offset in CS; the end address is one that
  // real-mode code in this segment can never reach, so only the hooks stop the run.
  uc_err err = uc_emu_start(uc, kLoadOffset, kMappedBytes + 0x1000, 0, 0);
  uint64_t ip = 0;
  uc_reg_read(uc, UC_X86_REG_IP, &ip);
  if (state.failure.empty() && err != UC_ERR_OK) state.failure = uc_strerror(err);
  if (state.failure.empty() && !state.halted) state.failure = "stopped without reaching hlt";
  if (!state.failure.empty()) {
    std::printf("FAIL: %s at ip=%s after %llu instructions\n", state.failure.c_str(),
                hex(ip & 0xFFFF, 4).c_str(), static_cast<unsigned long long>(state.steps));
    print_registers(uc);
    return 1;
  }
  bool all_match = true;
  for (const Check& check : expect.checks) all_match = verify(uc, check) && all_match;
  std::printf("halted at ip=%s after %llu instructions, %zu checks %s\n",
              hex(ip & 0xFFFF, 4).c_str(), static_cast<unsigned long long>(state.steps),
              expect.checks.size(), all_match ? "passed" : "run, some failed");
  if (!all_match) print_registers(uc);
  return all_match ? 0 : 1;
}

}  // namespace

// Unicorn keeps some of its code-cache bookkeeping until the process ends;
// a sanitizer build must not report that library's memory as our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libunicorn.so\n"; }

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: com_runner IMAGE EXPECT\n");
    return 2;
  }
  auto image = read_image(argv[1]);
  auto expect = read_expectations(argv[2]);
  if (!image || !expect) return 2;
  uc_engine* uc = nullptr;
  if (!report(uc_open(UC_ARCH_X86, UC_MODE_16, &uc), "open")) return 2;
  int status = run(uc, *image, *expect);
  uc_close(uc);
  return status;
}
