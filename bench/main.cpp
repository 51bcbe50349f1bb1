#include <benchmark/benchmark.h>

#include "platform/engine/log.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ew::log::printFrom(ew::log::Type::Warning);
    // The hosted cases start a server and take a minute or two, so they run only with --benchmark_filter=Hosted.
    const std::string filter = benchmark::GetBenchmarkFilter();
    benchmark::RunSpecifiedBenchmarks(filter.empty() ? "-^Hosted" : filter);
    benchmark::Shutdown();
}
