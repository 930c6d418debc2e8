// What every benchmark program shares: running under an application offscreen, and timing a
// figure beside its peer in the same iterations.
#ifndef QUORIN_BENCH_SUPPORT_H
#define QUORIN_BENCH_SUPPORT_H

#include <app/Application.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>

namespace quorin_bench {

// Runs the benchmarks named on the command line inside an application of `signature`, on the
// offscreen platform unless the environment names another.
inline void run_benchmarks(int argc, char** argv, const char* signature)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	BApplication application(signature);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
}

// Runs `ours` and `peer` once each and gives their results, ours first. They take turns at
// going first (`oursFirst` flips), so that neither always meets a warm or a cold machine.
template <typename Ours, typename Peer>
auto in_turns(bool* oursFirst, Ours&& ours, Peer&& peer)
{
	using Result = std::pair<decltype(ours()), decltype(peer())>;
	Result result;
	if (*oursFirst) {
		result.first = ours();
		result.second = peer();
	} else {
		result.second = peer();
		result.first = ours();
	}
	*oursFirst = !*oursFirst;
	return result;
}

} // namespace quorin_bench

#endif
