// The online board on this machine (loopback only), each benchmark one bounded pass:
// - reads: GET /v1/board?top=10 and /v1/board/around/PLAYER?n=2 from 100 clients at once on a
//   board of 1,000,000 entries filled straight into Redis, each client on one connection it
//   keeps open (as a game on the board's screen would); p50 and p99 in milliseconds, for
//   clients reading as fast as answers come and for clients reading 100 times a second each;
// - submissions: runs sent by 16 clients at once, runs a second (no verifier running);
// - verification: a run of the built-in player replayed as a verifier does; game seconds per
//   CPU second and runs per core per minute.
// GLINT_BENCH_SMOKE (the test suite's short pass) shrinks the counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <thread>

#include <httplib.h>

#include "BoardTestSupport.h"
#include "ScratchFolder.h"
#include "server/BoardStore.h"
#include "server/ReplayCheck.h"

namespace {

using namespace glint;
using Clock = std::chrono::steady_clock;

bool Smoke() { return std::getenv("GLINT_BENCH_SMOKE") != nullptr; }

constexpr int kReadTimeoutSeconds = 10;
constexpr long long kMicrosPerSecond = 1000000;
// A paced pass: each of the hundred clients reads a hundred times a second.
constexpr int kPacedReadsPerSecond = 100;

// One Redis and one glint-board for every benchmark of the process.
struct Board {
  test::ScratchFolder folder;
  std::unique_ptr<test::RedisServer> redis;
  std::unique_ptr<test::BoardServer> server;
  Board() {
    redis = std::make_unique<test::RedisServer>(folder.File("redis"));
    server = std::make_unique<test::BoardServer>(folder.path(), *redis,
                                                 std::vector<std::string>{"--verifiers", "0", "--runs-per-minute",
                                                                          "1000000"});
    if (server->port() == 0) std::fprintf(stderr, "glint-board did not start: %s\n", server->Err().c_str());
  }
  static Board& Get() {
    static Board board;
    return board;
  }
};

// `entries` players with a row each, written with pipelining in batches, as the store keeps them.
void Fill(board::Redis& redis, long long entries) {
  constexpr long long kBatch = 2000;
  constexpr int kHighestScore = 5000;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> score(0, kHighestScore);
  for (long long first = 0; first < entries; first += kBatch) {
    std::vector<std::vector<std::string>> commands;
    for (long long i = first; i < std::min(entries, first + kBatch); ++i) {
      const std::string id = std::to_string(1000000000 + i);
      const std::string name = "Glint" + std::to_string(i % 10000);
      const std::string member = board::BoardStore::Member(i + 1, id, name);
      const std::string s = std::to_string(score(random));
      commands.push_back({"ZADD", "glint:board", s, member});
      commands.push_back({"HSET", "glint:player:" + id, "name", name, "best", s, "member", member});
    }
    redis.Pipeline(commands);
  }
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  return values[at];
}

void BM_BoardReads(benchmark::State& state) {
  Board& b = Board::Get();
  const long long entries = Smoke() ? 10000 : 1000000;
  const int clients = Smoke() ? 8 : 100;
  const int perClient = Smoke() ? 20 : 1000;
  // Reads a second each client makes: 0 is as fast as answers come (every client waiting on
  // its last answer only); a pace is a crowd of games each reading now and then.
  const int pace = static_cast<int>(state.range(0));
  board::Redis redis(b.redis->address());
  // One fill serves every pass of the process.
  const auto filled = redis.Command({"ZCARD", "glint:board"});
  double fillSeconds = 0;
  if (!filled || filled->number().value_or(0) != entries) {
    redis.Command({"DEL", "glint:board"});
    const auto filling = Clock::now();
    Fill(redis, entries);
    fillSeconds = std::chrono::duration<double>(Clock::now() - filling).count();
  }
  for (auto _ : state) {
    // Each client's times, the top's and the rows around a player's apart.
    std::vector<std::vector<double>> topTimes(clients), aroundTimes(clients);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        std::mt19937 random(c);
        std::uniform_int_distribution<long long> player(0, entries - 1);
        // One connection per client, kept open between its reads (the server may still close
        // it after some requests; the client then opens the next one).
        httplib::Client client("127.0.0.1", b.server->port());
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_connection_timeout(kReadTimeoutSeconds);
        client.set_read_timeout(kReadTimeoutSeconds);
        // Paced clients start spread over one period, as games come to the board one by one,
        // not all in the same instant.
        auto due = start;
        if (pace > 0) due += std::chrono::microseconds(kMicrosPerSecond / pace * c / clients);
        for (int i = 0; i < perClient; ++i) {
          if (pace > 0) {
            due += std::chrono::microseconds(kMicrosPerSecond / pace);
            std::this_thread::sleep_until(due);
          }
          const std::string path = i % 2 == 0 ? "/v1/board?top=10"
                                              : "/v1/board/around/" + std::to_string(1000000000 + player(random)) + "?n=2";
          const auto t0 = Clock::now();
          const httplib::Result r = client.Get(path);
          (i % 2 == 0 ? topTimes : aroundTimes)[c].push_back(
              std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
          const int status = r ? r->status : 0;
          if (status != 200 && failures++ == 0)
            std::fprintf(stderr, "%s: %d %s\n", path.c_str(), status, r ? r->body.c_str() : "no answer");
        }
      });
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all, top, around;
    for (auto& v : topTimes) top.insert(top.end(), v.begin(), v.end());
    for (auto& v : aroundTimes) around.insert(around.end(), v.begin(), v.end());
    all = top;
    all.insert(all.end(), around.begin(), around.end());
    if (failures > 0) state.SkipWithError("reads failed");
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["clients"] = clients;
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["top_p99_ms"] = Percentile(top, 0.99);
    state.counters["around_p99_ms"] = Percentile(around, 0.99);
    state.counters["reads_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["fill_s"] = fillSeconds;
    state.counters["pace_per_client"] = pace;
  }
}
BENCHMARK(BM_BoardReads)->Arg(0)->Arg(kPacedReadsPerSecond)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BoardSubmissions(benchmark::State& state) {
  Board& b = Board::Get();
  const int clients = 16;
  const int perClient = Smoke() ? 5 : 200;
  const std::string base = test::PlayerRun(1, 2).recording;
  const test::TestPlayer player = test::Register(b.server->port());
  for (auto _ : state) {
    std::atomic<long long> next{0};
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&] {
        for (int i = 0; i < perClient; ++i) {
          accepted += test::SubmitRun(b.server->port(), player, 1, test::Padded(base, ++next)).status == 202;
        }
      });
    }
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (accepted != clients * perClient) state.SkipWithError("submissions refused");
    state.counters["runs_per_s"] = accepted / seconds;
    state.counters["recording_bytes"] = static_cast<double>(base.size());
  }
}
BENCHMARK(BM_BoardSubmissions)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Verification(benchmark::State& state) {
  // A run of the built-in player of about a minute and a half of game clock.
  const test::RecordedRun& run = test::PlayerRun(3, Smoke() ? 2 : 8);
  for (auto _ : state) {
    const double cpu = CpuSeconds();
    const board::ReplayOutcome outcome = board::ReplayRecordingText(run.recording, {});
    const double used = CpuSeconds() - cpu;
    if (!outcome.played || outcome.score != run.score) state.SkipWithError("the replay did not reproduce the run");
    state.counters["game_s"] = outcome.gameSeconds;
    state.counters["cpu_s"] = used;
    state.counters["game_s_per_cpu_s"] = outcome.gameSeconds / used;
    state.counters["runs_per_core_min"] = 60.0 / used;
  }
}
BENCHMARK(BM_Verification)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
