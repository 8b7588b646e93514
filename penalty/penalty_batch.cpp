/*
 * Spreads the accounts over worker threads and still returns the outcomes in reading order. The
 * calling thread reads accounts into numbered chunks and puts them in a queue; workers take chunks
 * from it, compute them and file them by number. The calling thread then hands back whichever
 * chunk is next. One mutex guards the queue, the finished chunks and the end-of-reading flag,
 * while a chunk taken out of them belongs to one thread alone.
 */
#include "penalty/penalty_batch.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kAccountsPerChunk = 64;

struct Chunk {
    std::size_t number = 0;
    std::vector<PenaltyAccount> accounts;
    std::vector<BatchOutcome> outcomes;
};

// Runs without the lock, on a chunk that its worker owns. One input serves the whole chunk:
// options and end date are set once, and the debts and payments are replaced for each account.
void compute_chunk(Chunk& chunk, const BatchSettings& settings) {
    chunk.outcomes.resize(chunk.accounts.size());
    PenaltyInput input;
    input.options = settings.options;
    input.options.keep_stretches = settings.keep_stretches;
    input.end_date = settings.end_date;
    for (std::size_t i = 0; i < chunk.accounts.size(); ++i) {
        PenaltyAccount& account = chunk.accounts[i];
        BatchOutcome& outcome = chunk.outcomes[i];
        // An account that arrives with a fault keeps it, and its rows are not read.
        if (!account.fault)
            read_account_rows(account);
        outcome.account = std::move(account.account);
        outcome.fault = std::move(account.fault);
        if (outcome.fault)
            continue;
        input.debts = std::move(account.debts);
        input.payments = std::move(account.payments);
        outcome.result = compute_penalty(*settings.rules, input, *settings.calendar);
        if (settings.keep_stretches) {
            outcome.input = std::move(input);
        } else {
            // Drops the details of each debt and asks for their memory back, since the outcome may
            // wait for earlier chunks; the totals in the result stay.
            outcome.result.debts.clear();
            outcome.result.debts.shrink_to_fit();
        }
    }
    chunk.accounts.clear();
}

} // namespace

unsigned account_shard(const std::string& account, unsigned shards) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // As unsigned char, bytes above 127 give the same hash whether plain char is signed or not.
    for (const unsigned char c : account) {
        hash ^= c;
        hash *= 16777619u;
    }
    return shards ? hash % shards : 0;
}

// The rules and the calendar are dereferenced without a test, so both pointers must be set. All
// workers read them at once, so they must not change during the run.
BatchCounts run_penalty_batch(PenaltyAccounts& accounts, const BatchSettings& settings,
                              const std::function<void(const BatchOutcome&)>& outcome,
                              const std::function<void(std::size_t done)>& progress) {
    // hardware_concurrency may return 0 when the number is unknown; at least one worker is needed
    // or no chunk would ever finish.
    const unsigned workers = settings.threads ? settings.threads : std::max(1u, std::thread::hardware_concurrency());
    // Chunks read but not yet handed back: what bounds the memory.
    const std::size_t most_in_flight = 4 * workers;

    std::mutex mutex;
    std::condition_variable work_ready;
    std::condition_variable work_done;
    std::deque<Chunk> todo;
    std::map<std::size_t, Chunk> done;
    bool reading_over = false;

    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (;;) {
                Chunk chunk;
                {
                    std::unique_lock lock(mutex);
                    // After the end of reading a worker leaves only when the queue is empty, so
                    // chunks still waiting are computed.
                    work_ready.wait(lock, [&] { return !todo.empty() || reading_over; });
                    if (todo.empty())
                        return;
                    chunk = std::move(todo.front());
                    todo.pop_front();
                }
                compute_chunk(chunk, settings);
                {
                    std::lock_guard lock(mutex);
                    const std::size_t number = chunk.number;
                    done.emplace(number, std::move(chunk));
                }
                // One wake-up is enough, as only the calling thread waits here.
                work_done.notify_one();
            }
        });

    BatchCounts counts;
    std::size_t read = 0;
    std::size_t handed = 0;
    // Hands back the finished chunks that are next in order; waits for one when `wait` says so.
    const auto hand_back = [&](bool wait) {
        for (;;) {
            Chunk chunk;
            {
                // The lock ends with this block, so a slow outcome callback does not hold up the
                // workers.
                std::unique_lock lock(mutex);
                if (wait)
                    work_done.wait(lock, [&] { return done.count(handed) > 0; });
                const auto next = done.find(handed);
                if (next == done.end())
                    return;
                chunk = std::move(next->second);
                done.erase(next);
            }
            for (const BatchOutcome& o : chunk.outcomes) {
                ++(o.fault ? counts.skipped : counts.accounts);
                outcome(o);
            }
            ++handed;
            if (progress)
                progress(counts.accounts + counts.skipped);
            // Only the first chunk is waited for; after that the loop takes what is already
            // finished and returns at the first gap.
            wait = false;
        }
    };

    PenaltyAccount account;
    bool more = true;
    while (more) {
        Chunk chunk;
        chunk.number = read;
        // The size is tested before next is called, so no account is read that a full chunk could
        // not take. Accounts of other shards are passed over and do not fill the chunk.
        while (chunk.accounts.size() < kAccountsPerChunk && (more = accounts.next(account)))
            if (settings.shards <= 1 || account_shard(account.account, settings.shards) == settings.shard)
                chunk.accounts.push_back(std::move(account));
        if (chunk.accounts.empty())
            break;
        {
            std::lock_guard lock(mutex);
            todo.push_back(std::move(chunk));
        }
        work_ready.notify_one();
        ++read;
        // With 8 workers the limit is 32 chunks, or 2048 accounts: once that many are out, reading
        // pauses until the next chunk in order is back.
        hand_back(read - handed >= most_in_flight);
    }
    {
        std::lock_guard lock(mutex);
        reading_over = true;
    }
    // Every idle worker has to see the flag, so all are woken.
    work_ready.notify_all();
    while (handed < read)
        hand_back(true);
    // The workers use the locals of this function by reference, so they must end before it
    // returns.
    for (std::thread& t : pool)
        t.join();
    return counts;
}
