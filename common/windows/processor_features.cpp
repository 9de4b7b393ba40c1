#include "common/compiler_processor_probe.hpp"
#include "common/platform.hpp"

// Windows keeps no loader's answers to read: the compiler's probe. Built on
// Linux too, for the tests to run it under emulated processors.
ProcessorFeatures ReadProcessorFeatures() { return CompilerProbedFeatures(); }
