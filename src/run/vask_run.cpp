// vask-run: runs a DOS .COM program in 16-bit real mode on the Unicorn CPU
// emulator, with the few DOS services a small program needs, until it halts
// or ends itself through DOS; its exit status is the program's. With an
// expect file it checks the registers, flags, memory bytes and exit status
// the file names instead.
//
// Usage: vask-run [OPTIONS] PROGRAM.COM (vask-run --help, man vask-run)
//
// The image is loaded at offset 0x100 of one 64 KiB segment; CS, DS, ES and SS
// all hold that segment, SP is 0xFFFE as for a DOS .COM program, and every
// other register is 0. Offset 0 holds "int 20h", as a program segment prefix
// does, and the word at SS:SP is 0, so a "ret" from the top level ends the
// program the DOS way.
//
// The run ends at the first "hlt" (status 0), at "int 20h" (status 0) or at
// int 21h function 4Ch (status AL). Int 21h function 02h writes the character
// in DL, function 09h the text at DS:DX up to its "$"; what the program
// writes goes to standard output, or to the file of --output. Reaching the
// step limit, any other interrupt, an invalid instruction or a memory fault
// first ends the run as a failure of its own, status 125, named on standard
// error.
//
// An expect file holds one check a line; "#" starts a comment line:
//   ax=0005            a register (al..dh, ax..sp, eax..esp, cs..gs, ip) in hexadecimal
//   zf=1               a flag (cf pf af zf sf df of), 0 or 1
//   mem 0300 31 32 "3" bytes from an offset of the segment: hexadecimal pairs
//                      and double-quoted text, in any mix
//   limit 5000         the step limit (decimal; that of --steps unless given)
//   status 3           the exit status that the program gives DOS (decimal; a
//                      program that ends through DOS must give 0 unless told)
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
constexpr uint8_t kProgramSegmentPrefix[] = {0xCD, 0x20};  // int 20h at offset 0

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

constexpr uint64_t kDefaultStepLimit = 100000000;

struct Expectations {
  std::string path;  // the expect file, which names a failed check
  std::vector<Check> checks;
  std::optional<uint64_t> step_limit;  // "limit N"
  std::optional<uint64_t> exit_status;  // checked when given or when the program ends through DOS
};

// How the run ended, filled by the hooks.
struct RunState {
  uint64_t steps = 0;
  uint64_t step_limit = 0;
  bool halted = false;                  // at a "hlt"
  std::optional<uint64_t> exit_status;  // set when the program ended through DOS
  std::string output;                   // what the program wrote through DOS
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
  if (text.starts_with("status ")) {
    auto value = parse_number(text.substr(7), 10);
    if (!value || *value > 255) return false;
    expect.exit_status = *value;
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
    std::fprintf(stderr, "vask-run: cannot read %s\n", path);
    return std::nullopt;
  }
  Expectations expect;
  expect.path = path;
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    std::string_view text = trim(raw);
    if (text.empty() || text.front() == '#') continue;
    if (!parse_line(text, line, expect)) {
      std::fprintf(stderr, "vask-run: %s:%d: cannot read this check: %s\n", path, line, raw.c_str());
      return std::nullopt;
    }
  }
  return expect;
}

std::optional<std::vector<uint8_t>> read_image(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vask-run: cannot read %s\n", path);
    return std::nullopt;
  }
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (image.empty() || image.size() > kStackTop - kLoadOffset) {
    std::fprintf(stderr, "vask-run: %s: a .COM image holds 1 to %llu bytes, this one %zu\n", path,
                 static_cast<unsigned long long>(kStackTop - kLoadOffset), image.size());
    return std::nullopt;
  }
  return image;
}

std::string hex(uint64_t value, int digits) {
  char text[20];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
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

// The interrupts that the processor raises itself, named in a failure.
struct Exception {
  uint32_t number;
  std::string_view name;
};

constexpr Exception kExceptions[] = {
    {0x00, "divide error"},   {0x01, "single step"},          {0x03, "breakpoint"},
    {0x04, "overflow"},       {0x05, "bound range exceeded"}, {0x06, "invalid opcode"},
    {0x07, "no coprocessor"},
};

// What a failing interrupt's message adds: the services there are.
constexpr const char* kServed = " (vask-run serves int 20h and int 21h functions 02h, 09h and 4Ch)";

// The failure for an interrupt that is not served: "interrupt 00h (divide
// error) raised" for one the processor raises itself, else with the services.
std::string unserved_interrupt(uint32_t number) {
  std::string text = "interrupt " + hex(number, 2) + "h";
  for (const Exception& exception : kExceptions) {
    if (exception.number == number) return text + " (" + std::string(exception.name) + ") raised";
  }
  return text + " is not served" + kServed;
}

uint64_t read_register(uc_engine* uc, uc_x86_reg reg) {
  uint64_t value = 0;
  uc_reg_read(uc, reg, &value);
  return value;
}

// Ends the run the way DOS ends a program, with its exit status.
void end_program(uc_engine* uc, RunState& state, uint64_t status) {
  state.exit_status = status;
  uc_emu_stop(uc);
}

// Int 21h function 09h: the text at DS:DX up to, not including, its "$".
// DOS leaves AL holding the "$".
bool write_dollar_text(uc_engine* uc, RunState& state) {
  uint64_t base = read_register(uc, UC_X86_REG_DS) << 4;
  uint64_t offset = read_register(uc, UC_X86_REG_DX) & 0xFFFF;
  for (uint64_t n = 0; n < 0x10000; ++n) {
    uint8_t byte = 0;
    uc_mem_read(uc, base + ((offset + n) & 0xFFFF), &byte, 1);
    if (byte == '$') {
      uint64_t al = '$';
      uc_reg_write(uc, UC_X86_REG_AL, &al);
      return true;
    }
    state.output += static_cast<char>(byte);
  }
  state.failure = "int 21h function 09h: no \"$\" ends the text at ds:dx";
  return false;
}

// Int 21h: the DOS functions a small program uses to write and to end.
// Function 02h leaves AL holding the character written, as DOS does.
bool call_dos(uc_engine* uc, RunState& state) {
  uint64_t function = read_register(uc, UC_X86_REG_AH) & 0xFF;
  if (function == 0x02) {
    uint64_t dl = read_register(uc, UC_X86_REG_DL) & 0xFF;
    state.output += static_cast<char>(dl);
    uc_reg_write(uc, UC_X86_REG_AL, &dl);
  } else if (function == 0x09) {
    return write_dollar_text(uc, state);
  } else if (function == 0x4C) {
    end_program(uc, state, read_register(uc, UC_X86_REG_AL) & 0xFF);
  } else {
    state.failure = "interrupt 21h function " + hex(function, 2) + "h is not served" + kServed;
    return false;
  }
  return true;
}

// Serves int 20h and the DOS functions of int 21h; any other interrupt,
// the processor's own (a divide error is interrupt 00h) among them, fails the run.
void on_interrupt(uc_engine* uc, uint32_t number, void* user) {
  auto* state = static_cast<RunState*>(user);
  if (number == 0x20) {
    end_program(uc, *state, 0);
    return;
  }
  if (number == 0x21) {
    if (!call_dos(uc, *state)) uc_emu_stop(uc);
    return;
  }
  state->failure = unserved_interrupt(number);
  uc_emu_stop(uc);
}

bool on_invalid_instruction(uc_engine* uc, void* user) {
  static_cast<RunState*>(user)->failure = "invalid instruction";
  uc_emu_stop(uc);
  return false;
}

bool report(uc_err err, const char* what) {
  if (err == UC_ERR_OK) return true;
  std::fprintf(stderr, "vask-run: unicorn: %s: %s\n", what, uc_strerror(err));
  return false;
}

// Sets up the segment, the registers and the hooks, and loads the image.
bool prepare(uc_engine* uc, const std::vector<uint8_t>& image, RunState& state) {
  if (!report(uc_mem_map(uc, 0, kMappedBytes, UC_PROT_ALL), "map memory")) return false;
  if (!report(uc_mem_write(uc, kSegmentBase, kProgramSegmentPrefix, sizeof kProgramSegmentPrefix),
              "write the program segment prefix") ||
      !report(uc_mem_write(uc, kSegmentBase + kLoadOffset, image.data(), image.size()),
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

std::string hex_bytes(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    if (!text.empty()) text += ' ';
    text += hex(b, 2);
  }
  return text;
}

// Compares one check with the machine; prints and returns false on a mismatch.
bool verify(uc_engine* uc, const Check& check, const std::string& path) {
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
  std::fprintf(stderr, "%s:%d: %s is %s, expected %s\n", path.c_str(), check.line, name.c_str(), actual.c_str(),
               expected.c_str());
  return false;
}

void print_registers(uc_engine* uc) {
  std::fprintf(stderr, "registers:");
  for (const Register& reg : kRegisters) {
    if (reg.width != 2) continue;
    uint64_t value = 0;
    uc_reg_read(uc, reg.id, &value);
    std::fprintf(stderr, " %s=%s", std::string(reg.name).c_str(), hex(value & 0xFFFF, 4).c_str());
  }
  uint64_t eflags = 0;
  uc_reg_read(uc, UC_X86_REG_EFLAGS, &eflags);
  std::fprintf(stderr, " flags=%s\n", hex(eflags & 0xFFFF, 4).c_str());
}

// Compares the exit status with the expected one; a program that ends through
// DOS must end with 0 unless the expect file names another status.
bool verify_status(const RunState& state, const Expectations& expect) {
  if (state.exit_status) {
    uint64_t expected = expect.exit_status.value_or(0);
    if (*state.exit_status == expected) return true;
    std::fprintf(stderr, "exit status is %llu, expected %llu\n",
                 static_cast<unsigned long long>(*state.exit_status),
                 static_cast<unsigned long long>(expected));
    return false;
  }
  if (!expect.exit_status) return true;
  std::fprintf(stderr, "the program halted; expected it to end through DOS with status %llu\n",
               static_cast<unsigned long long>(*expect.exit_status));
  return false;
}

// Writes what the program wrote through DOS to the output file, or to standard output.
bool save_output(const std::string& output, const char* path) {
  std::FILE* out = path ? std::fopen(path, "wb") : stdout;
  if (!out) {
    std::fprintf(stderr, "vask-run: cannot write %s\n", path);
    return false;
  }
  bool written = std::fwrite(output.data(), 1, output.size(), out) == output.size();
  int closed = path ? std::fclose(out) : std::fflush(out);
  return written && closed == 0;
}

// What the command line asks for.
struct Request {
  const char* image = nullptr;
  const char* output = nullptr;  // --output
  const char* expect = nullptr;  // --expect
  uint64_t step_limit = kDefaultStepLimit;
  bool verbose = false;
};

// The status of the runner's own failures: the program did not end.
constexpr int kRunFailed = 125;

// Runs the image until it halts or ends through DOS and, with an expect
// file, checks the results; returns the process status: the program's, or
// with checks 0 when all of them hold and 1 when not.
int run(uc_engine* uc, const std::vector<uint8_t>& image, const Expectations& expect,
        const Request& request) {
  RunState state;
  state.step_limit = expect.step_limit.value_or(request.step_limit);
  if (!prepare(uc, image, state)) return kRunFailed;
  // In 16-bit mode the start is an offset in CS; the end address is one that
  // real-mode code in this segment can never reach, so only the hooks stop the run.
  uc_err err = uc_emu_start(uc, kLoadOffset, kMappedBytes + 0x1000, 0, 0);
  uint64_t ip = read_register(uc, UC_X86_REG_IP) & 0xFFFF;
  if (!save_output(state.output, request.output)) return kRunFailed;
  if (state.failure.empty() && err != UC_ERR_OK) state.failure = uc_strerror(err);
  if (state.failure.empty() && !state.halted && !state.exit_status)
    state.failure = "stopped without reaching hlt or a DOS exit";
  if (!state.failure.empty()) {
    std::fflush(stdout);
    std::fprintf(stderr, "vask-run: %s: %s at ip=%s after %llu instructions\n", request.image,
                 state.failure.c_str(), hex(ip, 4).c_str(), static_cast<unsigned long long>(state.steps));
    print_registers(uc);
    return kRunFailed;
  }
  bool checking = request.expect != nullptr;
  bool all_match = !checking || verify_status(state, expect);
  std::size_t checked = expect.checks.size() + (state.exit_status || expect.exit_status ? 1 : 0);
  for (const Check& check : expect.checks) all_match = verify(uc, check, expect.path) && all_match;
  std::string ending =
      state.halted ? "halted" : "ended with status " + std::to_string(*state.exit_status);
  if (checking || request.verbose) {
    std::fflush(stdout);
    std::fprintf(stderr, "vask-run: %s %s at ip=%s after %llu instructions, %zu bytes written", request.image,
                 ending.c_str(), hex(ip, 4).c_str(), static_cast<unsigned long long>(state.steps),
                 state.output.size());
    if (checking)
      std::fprintf(stderr, ", %zu check%s %s", checked, checked == 1 ? "" : "s",
                   all_match ? "passed" : "run, some failed");
    std::fprintf(stderr, "\n");
  }
  if (!all_match) print_registers(uc);
  if (checking) return all_match ? 0 : 1;
  return static_cast<int>(state.exit_status.value_or(0));
}

constexpr const char* kUsage = "usage: vask-run [OPTIONS] PROGRAM.COM\n";

constexpr const char* kHelp =
    "Runs a DOS .COM program on an emulated x86 in real mode, with the DOS\n"
    "services a small program needs: int 20h, and int 21h functions 02h (write\n"
    "the character in DL), 09h (write the text at DS:DX up to its \"$\") and\n"
    "4Ch (end with status AL). What the program writes goes to standard output;\n"
    "the exit status is the program's (0 when it ends at int 20h, a \"ret\" from\n"
    "the top level or \"hlt\"). Any other interrupt, a fault, or a program still\n"
    "running at the step limit ends the run with status 125, naming it.\n"
    "\nOptions:\n"
    "  -o, --output FILE   write what the program writes to FILE\n"
    "  -e, --expect FILE   check the registers, flags, memory and status that\n"
    "                      FILE names: status 0 when all hold, 1 when not\n"
    "  -s, --steps N       the step limit (100000000 instructions unless given)\n"
    "  -v, --verbose       say how the run ended, on standard error\n"
    "  -h, --help          show this help and exit\n"
    "      --version       show the version and exit\n";

// A wrong command line: the fault and the usage line, status 125.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "vask-run: %s\n%s", message.c_str(), kUsage);
  return kRunFailed;
}

// The option's argument: attached ("--output=FILE") or the next argument.
const char* argument_of(std::string_view option, int argc, char** argv, int& i, std::string_view name) {
  if (option.size() > name.size() && option[name.size()] == '=') return argv[i] + name.size() + 1;
  return i + 1 < argc ? argv[++i] : nullptr;
}

// Reads the command line into request; a status to end with when it is wrong
// or asks for help.
std::optional<int> parse_command_line(int argc, char** argv, Request& request) {
  struct Named {
    std::string_view short_name, long_name;
    const char** value;  // null for a flag
  };
  const char* steps = nullptr;
  const Named options[] = {{"-o", "--output", &request.output},
                           {"-e", "--expect", &request.expect},
                           {"-s", "--steps", &steps},
                           {"-v", "--verbose", nullptr}};
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    }
    if (argument == "--version") {
      std::printf("vask-run %s\n", VASK_VERSION);
      return 0;
    }
    if (!argument.starts_with("-") || argument == "-") {
      if (request.image) return usage_error("one program at a time");
      request.image = argv[i];
      continue;
    }
    const Named* found = nullptr;
    for (const Named& option : options) {
      std::string_view name = argument.starts_with("--") ? option.long_name : option.short_name;
      if (argument == name || (option.value && argument.starts_with(std::string(name) + "="))) found = &option;
      if (found) break;
    }
    if (!found) return usage_error("unknown option '" + std::string(argument) + "'");
    if (!found->value) {
      request.verbose = true;
      continue;
    }
    std::string_view name = argument.starts_with("--") ? found->long_name : found->short_name;
    *found->value = argument_of(argument, argc, argv, i, name);
    if (!*found->value) return usage_error("option '" + std::string(argument) + "' needs an argument");
  }
  if (!request.image) return usage_error("no program given");
  if (steps) {
    auto limit = parse_number(steps, 10);
    if (!limit || *limit == 0) return usage_error("the step limit is a number from 1, not '" + std::string(steps) + "'");
    request.step_limit = *limit;
  }
  return std::nullopt;
}

}  // namespace

// Unicorn keeps some of its code-cache bookkeeping until the process ends;
// a sanitizer build must not report that library's memory as our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libunicorn.so\n"; }

int main(int argc, char** argv) {
  Request request;
  if (std::optional<int> status = parse_command_line(argc, argv, request)) return *status;
  auto image = read_image(request.image);
  std::optional<Expectations> expect = request.expect ? read_expectations(request.expect) : Expectations{};
  if (!image || !expect) return kRunFailed;
  uc_engine* uc = nullptr;
  if (!report(uc_open(UC_ARCH_X86, UC_MODE_16, &uc), "open")) return kRunFailed;
  int status = run(uc, *image, *expect, request);
  uc_close(uc);
  return status;
}
