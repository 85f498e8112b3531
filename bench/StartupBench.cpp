// Whole-process figures: start-up (process start to the first painted frame of the main
// window) and peak resident memory at that moment, for our program and for the floor program,
// started alternately many times in the same run; medians, and ours over the floor.
//   startup_bench [--runs N] NAME=PROGRAM ...   (the first program is the floor)
// The programs are started with the first-paint probe plugin; they need a display (Xvfb) or
// QT_QPA_PLATFORM=offscreen in the environment.
#include "bench/BenchCommon.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
    double startMs = 0;
    double peakMb = 0;
    double anonMb = 0, fileMb = 0;
    int width = 0, height = 0;
};

long long NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool RunOnce(const std::string& program, Sample& out)
{
    long long started = 0;
    const std::optional<std::string> ran = bench::RunForOutput(program, {program}, [&] { started = NowNs(); });
    if (!ran)
        return false;
    const std::string& text = *ran;
    const std::size_t at = text.find("firstpaint ");
    long long painted = 0;
    long hwm = 0, rss = 0, anon = 0, file = 0;
    if (at == std::string::npos || std::sscanf(text.c_str() + at, "firstpaint %lld %ld %ld %ld %ld %d %d", &painted, &hwm,
                                               &rss, &anon, &file, &out.width, &out.height) != 7)
        return false;
    out.anonMb = static_cast<double>(anon) / 1024.0;
    out.fileMb = static_cast<double>(file) / 1024.0;
    out.startMs = static_cast<double>(painted - started) / 1e6;
    out.peakMb = static_cast<double>(hwm) / 1024.0;
    return true;
}

using bench::Median;

}  // namespace

int main(int argc, char** argv)
{
    int runs = 40;
    std::vector<std::pair<std::string, std::string>> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) {
            std::fprintf(stderr, "usage: %s [--runs N] NAME=PROGRAM ...\n", argv[0]);
            return 2;
        }
        programs.emplace_back(std::string(argv[i], static_cast<std::size_t>(eq - argv[i])), std::string(eq + 1));
    }
    if (programs.size() < 2) {
        std::fprintf(stderr, "usage: %s [--runs N] FLOOR=PROGRAM OURS=PROGRAM ...\n", argv[0]);
        return 2;
    }
    setenv("QT_PLUGIN_PATH", QUENLAR_PROBE_PLUGIN_DIR, 1);
    setenv("QT_QPA_GENERIC_PLUGINS", "firstpaint", 1);

    std::vector<std::vector<double>> start(programs.size()), peak(programs.size()), anon(programs.size()),
        file(programs.size());
    std::vector<std::string> size(programs.size());
    // One unmeasured round warms the file cache; then the programs take turns.
    for (int round = -1; round < runs; ++round)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Sample s;
            if (!RunOnce(programs[p].second, s)) {
                std::fprintf(stderr, "%s: no first paint reported\n", programs[p].second.c_str());
                return 1;
            }
            size[p] = std::to_string(s.width) + "x" + std::to_string(s.height);
            if (round >= 0) {
                start[p].push_back(s.startMs);
                peak[p].push_back(s.peakMb);
                anon[p].push_back(s.anonMb);
                file[p].push_back(s.fileMb);
            }
        }

    const double floorStart = Median(start[0]), floorPeak = Median(peak[0]);
    std::printf("%-16s %8s %11s %6s %14s %6s %17s\n", "program", "window", "start (ms)", "ratio", "peak RSS (MB)",
                "ratio", "heap + files (MB)");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const double s = Median(start[p]), m = Median(peak[p]);
        std::printf("%-16s %8s %11.1f %6.2f %14.1f %6.2f %8.1f + %6.1f\n", programs[p].first.c_str(), size[p].c_str(), s,
                    s / floorStart, m, m / floorPeak, Median(anon[p]), Median(file[p]));
    }
    std::printf("(medians of %d runs each, taking turns)\n", runs);
    return 0;
}
