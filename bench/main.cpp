#include <benchmark/benchmark.h>

#include "platform/engine/log.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ew::log::printFrom(ew::log::Type::Warning);
    // The hosted cases start a server and take a minute or two, so they run only with --benchmark_filter=Hosted.
    // So does the day's memory, with --benchmark_filter=Memory: it needs a process that no other case has filled.
    const std::string filter = benchmark::GetBenchmarkFilter();
    benchmark::RunSpecifiedBenchmarks(filter.empty() ? "-^(Hosted|Memory)" : filter);
    benchmark::Shutdown();
}
