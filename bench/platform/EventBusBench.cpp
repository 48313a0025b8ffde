// Raising one event to 100 listeners: the cost every page change and undo-state notice pays.
#include <benchmark/benchmark.h>

#include <vector>

#include "groundwork/Kernel.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"

namespace {

struct Sink final : IEventListener {
    intptr_t OnEventNotify(uintptr_t w, intptr_t l) override {
        sum += w + static_cast<uintptr_t>(l);
        return 0;
    }
    uintptr_t sum = 0;
};

void RaiseTo100Listeners(benchmark::State& state) {
    // The platform with no service libraries still creates every channel.
    os::SetLibraryFolderForTests(os::ProgramFolder() + "/no-services");
    Util::Kernel::InitPlatform();
    std::vector<Sink> sinks(100);
    for (Sink& s : sinks) Util::Event::ListenEvent(EVENT_DOCUMENT, &s);
    uintptr_t i = 0;
    for (auto _ : state) Util::Event::RaiseEvent(EVENT_DOCUMENT, PAGE_EVENT_CHANGED, static_cast<intptr_t>(++i));
    benchmark::DoNotOptimize(sinks[99].sum);
    state.SetItemsProcessed(state.iterations() * 100);
    Util::Kernel::ExitPlatform();
    os::SetLibraryFolderForTests({});
}
BENCHMARK(RaiseTo100Listeners);

}  // namespace

BENCHMARK_MAIN();
