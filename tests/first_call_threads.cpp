// SPDX-License-Identifier: MIT
// Many threads making the library's first call at once: the implementation is chosen by whichever
// gets there first, and every thread must get the right answer. Run under ThreadSanitizer in CI.
#include <quorbel/quorbel.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main()
{
    constexpr int thread_count = 32;
    std::atomic<int> ready{0};
    std::atomic<int> wrong{0};
    const std::string long_text(1000, 'M');
    std::vector<std::thread> threads;
    for (int n = 0; n < thread_count; ++n) {
        threads.emplace_back([&] {
            ready.fetch_add(1);
            // Yielding, so that the threads all start on a machine with fewer cores than threads.
            while (ready.load() < thread_count) {
                std::this_thread::yield();
            }
            const bool right = quorbel::numeral_value("MCMXCIV") == 1994 &&
                               quorbel::read_numeral(long_text).value == 1000000 &&
                               quorbel::read_numeral("XIV", quorbel::reading::standard).value == 14;
            if (!right) {
                wrong.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::printf("%d passed, %d failed\n", thread_count - wrong.load(), wrong.load());
    return wrong.load() == 0 ? 0 : 1;
}
