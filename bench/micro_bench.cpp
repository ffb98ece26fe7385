// Microbenchmarks of the translator's stages, to guide work on its speed:
// the line reader, the token reader, shape building, the condition finder,
// append_format, and whole statements of each family through the dispatch.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "base/errors.h"
#include "base/format.h"
#include "vask/translate.h"
#include "base/streams.h"
#include "source/lines.h"
#include "source/shape.h"
#include "source/tokens.h"
#include "source_generator.h"
#include "translate/conditions.h"

namespace {

using namespace vask;

// A generated source of 1 MiB with every family in it.
const std::string& mixed_source() {
  static const std::string source = bench::generate_source(1 << 20);
  return source;
}

// One statement (or a few lines) repeated to about 256 KiB.
std::string repeated(const char* lines) {
  std::string source;
  while (source.size() < (1 << 18)) source += lines;
  return source;
}

// The reading stages over a source in memory, rebuilt for every iteration.
struct Reading {
  explicit Reading(const std::string& source)
      : reader(source), input(reader), output(writer), lines(input, output, nullptr), tokens(lines) {}
  MemoryReader reader;
  StringWriter writer;
  InputStream input;
  OutputStream output;
  LineReader lines;
  TokenReader tokens;
};

void count_bytes(benchmark::State& state, const std::string& source) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * source.size()));
}

void BM_ReadSourceLine(benchmark::State& state) {
  const std::string& source = mixed_source();
  for (auto _ : state) {
    Reading reading(source);
    std::size_t lines = 0;
    while (reading.lines.read_source_line()) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  count_bytes(state, source);
}
BENCHMARK(BM_ReadSourceLine);

void BM_ReadStatement(benchmark::State& state) {
  const std::string& source = mixed_source();
  std::size_t tokens = 0;
  for (auto _ : state) {
    Reading reading(source);
    tokens = 0;
    // The statement ends where a shape would: ";", "{", or "?" after an operand, "-" or "*".
    char previous = 0;
    auto take = [&](const Token& token, std::size_t index) {
      ++tokens;
      char c = token.operand ? 'A' : token.text[0];
      if (index == 0) previous = 0;
      bool ends = c == ';' || c == '{' || (c == '?' && (previous == 'A' || previous == '-' || previous == '*'));
      previous = c;
      return ends;
    };
    try {
      while (reading.tokens.read_statement(take)) {
      }
    } catch (const FatalError& error) {
      state.SkipWithError(error.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(tokens);
  }
  count_bytes(state, source);
  state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens) * state.iterations(),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadStatement);

void BM_BuildShape(benchmark::State& state) {
  const std::string& source = mixed_source();
  std::size_t statements = 0;
  for (auto _ : state) {
    Reading reading(source);
    Statement statement;
    statements = 0;
    try {
      while (build_shape(reading.tokens, statement)) ++statements;
    } catch (const FatalError& error) {
      state.SkipWithError(error.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(statements);
  }
  count_bytes(state, source);
  state.counters["statements"] = benchmark::Counter(
      static_cast<double>(statements) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuildShape);

// The condition finders as the translator uses them: both operators of a
// block statement in one pass, and a jump's operator left in its shape.
void BM_FindConditionOperator(benchmark::State& state) {
  const char* const blocks[] = {"=={", "{", "}-.;", "},<{", "}<,>{", "};", "?<>{"};
  const char* const jumps[] = {".<>A;", "==;"};
  Shape shape;
  Condition first, second;
  for (auto _ : state) {
    for (const char* s : blocks) {
      shape.assign(s);
      find_two_condition_operators(shape, first, second);
      benchmark::DoNotOptimize(first);
      benchmark::DoNotOptimize(second);
    }
    for (const char* s : jumps) {
      shape.assign(s);
      benchmark::DoNotOptimize(leftmost_condition(shape));
    }
  }
  state.SetItemsProcessed(
      static_cast<int64_t>(state.iterations() * (std::size(blocks) + std::size(jumps))));
}
BENCHMARK(BM_FindConditionOperator);

// Lines as the families write them: an instruction of two operands from
// their slots (most lines), a label, and a jump on a condition's suffix.
constexpr Format kMove = "\tmov %s,%s\n";
constexpr Format kTopLabel = "?Top%04X:\n";
constexpr Format kConditionalJump = "\tj%s %s\n";

void BM_AppendFormat(benchmark::State& state) {
  static const char kRegister[16] = "ax";  // an operand slot may be read 16 bytes at a time
  static const char kAddress[32] = "word ptr [bx+si]";
  static constexpr TextSlot kSuffix = "nz";  // a condition's suffix lies in a slot of 16 bytes too
  Operand destination;
  Operand source;
  destination.assign(kRegister, 2);
  source.assign(kAddress, 16);
  Text text;
  uint64_t label = 0;
  for (auto _ : state) {
    text.clear();
    append_format(text, kMove, {destination.text(), source.text()});
    append_format(text, kTopLabel, {label++ & 0xFFFF});
    append_format(text, kConditionalJump, {kSuffix.text(), destination.text()});
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(3 * state.iterations()));
}
BENCHMARK(BM_AppendFormat);

// The whole run in memory: reading, dispatch, the families and the output.
void BM_Translate(benchmark::State& state, const std::string& source) {
  for (auto _ : state) {
    Translation run = translate(source);
    if (run.status != 0) {
      state.SkipWithError(run.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(run.assembly.data());
  }
  count_bytes(state, source);
}

void BM_TranslateFamily(benchmark::State& state, const char* lines) {
  BM_Translate(state, repeated(lines));
}

void BM_TranslateMixed(benchmark::State& state) { BM_Translate(state, mixed_source()); }
BENCHMARK(BM_TranslateMixed);

BENCHMARK_CAPTURE(BM_TranslateFamily, move, "\tax=bx;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, arithmetic, "\tax=bx+cx-dx;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, compare, "\tax-bx?\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, chained, "\tax=bx=cx;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, auto_increment, "\tal=[si+];\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, raw_instruction, "\tmov ax,bx;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, string_instruction, "\t<>**=**;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, push_chain, "\t=ax=bx=cx;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, conditional_jump, "\t<>next_1;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, if_else, "\tax-bx? =={\n\t\tcx+;\n\t},{\n\t\tdx+;\n\t};\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, loop, "\t{\n\t\tax+;\n\t\t<>;\n\t}-.;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, column_one, "next_1:\ncount dw 0;\n");
BENCHMARK_CAPTURE(BM_TranslateFamily, comments, "\t\\ a comment line\n\n!\tdb 0\n");

}  // namespace

BENCHMARK_MAIN();
