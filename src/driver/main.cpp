// vask: translates the operator notation for x86 code into an assembler source file.
#include "driver/run.h"

int main(int argc, char** argv) { return vask::run_command(argc, argv); }
