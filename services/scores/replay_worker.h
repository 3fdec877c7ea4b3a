// The replay worker's main loop (the service started with --replay-worker): reads games from
// standard input, replays each (game_replay.h) and writes the outcome to standard output, until
// standard input closes. Before each replay it sets its CPU-time limit to what it has used so far
// plus `cpuSecondsPerReplay`, so the kernel ends a replay that runs over. Standard output carries
// only the answers: anything else the program would print there goes to standard error.
#pragma once

#include <filesystem>

namespace eatery::scores {

int RunReplayWorker(const std::filesystem::path& assetsDir, const std::filesystem::path& workDir, int cpuSecondsPerReplay);

}  // namespace eatery::scores
