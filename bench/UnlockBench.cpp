// Unlock rules on a large catalogue: isUnlocked of every chart, as song selection's list
// asks it, with 1,000 rules that all still fail (so every visit works them out again).
// Each iteration runs in a forked child, so the first pass starts from a new process's
// state: no table cached, no rule worked out. The child then clears the rule memo and runs
// the pass again, which is what every later visit of song selection costs.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/CatalogFixture.h"
#include "bench/UnlockCatalogue.h"
#include "data/UnlockManager.h"

namespace {

using catalogfixture::CHARTS_PER_SONG;
using catalogfixture::songId;
using catalogfixture::songs;
using unlockcatalogue::RULES;

void setUpOnce() {
    catalogfixture::makeCatalogueOnce("unlockbench", unlockcatalogue::buildCatalogue);
}

// isUnlocked of every chart of the catalogue; the number that answered true.
int askEveryChart(murex::UnlockManager* unlocks) {
    int unlocked = 0;
    for (int s = 0; s < songs(); ++s) {
        for (int c = 0; c < CHARTS_PER_SONG; ++c) unlocked += unlocks->isUnlocked(songId(s) + c);
    }
    return unlocked;
}

struct Passes {
    double first;  // seconds, from a new process's state
    double again;  // seconds, after clearing the rule memo
    int unlocked;
};

// Runs both passes in a child over the same files; the parent keeps no data state.
Passes runInChild() {
    int fds[2];
    if (::pipe(fds) != 0) catalogfixture::fail("no pipe to the child");
    const pid_t child = catalogfixture::forkChild();
    if (child == 0) {
        ::close(fds[0]);
        catalogfixture::usePackFiles();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        murex::UnlockManager* unlocks = murex::UnlockManager::getInstance();
        unlocks->clearSatisfiedCache();
        const int unlocked = askEveryChart(unlocks);
        const auto middle = Clock::now();
        unlocks->clearSatisfiedCache();
        askEveryChart(unlocks);
        const auto end = Clock::now();
        const Passes passes{std::chrono::duration<double>(middle - start).count(),
                            std::chrono::duration<double>(end - middle).count(), unlocked};
        if (::write(fds[1], &passes, sizeof passes) != sizeof passes) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    Passes passes{};
    if (::read(fds[0], &passes, sizeof passes) != sizeof passes)
        catalogfixture::fail("the child ended without its figures");
    ::close(fds[0]);
    catalogfixture::waitChild(child);
    return passes;
}

// The first visit of song selection in a run: both databases open, the song, rule, score
// and course score tables fill, then every rule is worked out.
void BM_IsUnlockedEveryChartFirstVisit(benchmark::State& state) {
    setUpOnce();
    Passes passes{};
    for (auto _ : state) {
        passes = runInChild();
        state.SetIterationTime(passes.first);
    }
    state.counters["charts"] = songs() * CHARTS_PER_SONG;
    state.counters["rules"] = RULES;
    state.counters["unlocked"] = passes.unlocked;
}
BENCHMARK(BM_IsUnlockedEveryChartFirstVisit)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Every later visit: tables cached, the rule memo cleared.
void BM_IsUnlockedEveryChartLaterVisit(benchmark::State& state) {
    setUpOnce();
    for (auto _ : state) state.SetIterationTime(runInChild().again);
    state.counters["charts"] = songs() * CHARTS_PER_SONG;
    state.counters["rules"] = RULES;
}
BENCHMARK(BM_IsUnlockedEveryChartLaterVisit)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
