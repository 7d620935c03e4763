// SPDX-License-Identifier: MIT
// Texts that end at the last byte before a page that cannot be read: no path may read past them. A
// read ahead that crosses into the guard page ends the test with a fault. On Linux and Windows.
#include <quorbel/quorbel.h>

#include "quorbel_test/each_implementation.h"
#include "quorbel_test/oracle.h"
#include "quorbel_test/texts.h"

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

#if defined(_WIN32)
std::size_t page_size()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwPageSize;
}
#else
std::size_t page_size()
{
    return std::size_t(sysconf(_SC_PAGESIZE));
}
#endif

// Pages to write texts in, followed by one that cannot be read: by mmap and mprotect, or on Windows
// by VirtualAlloc and VirtualProtect.
struct GuardedPages {
    std::size_t page = page_size();
    std::size_t usable = 32 * page; // room for the longest text below
#if defined(_WIN32)
    char* base =
        static_cast<char*>(VirtualAlloc(nullptr, usable + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));

    GuardedPages()
    {
        DWORD was = 0;
        VirtualProtect(base + usable, page, PAGE_NOACCESS, &was);
    }
    ~GuardedPages()
    {
        VirtualFree(base, 0, MEM_RELEASE);
    }
    bool ready() const
    {
        return base != nullptr;
    }
#else
    char* base = static_cast<char*>(
        mmap(nullptr, usable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));

    GuardedPages()
    {
        mprotect(base + usable, page, PROT_NONE);
    }
    ~GuardedPages()
    {
        munmap(base, usable + page);
    }
    bool ready() const
    {
        return base != MAP_FAILED;
    }
#endif
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    // `bytes` copied so that its last byte is the last one before the guard page.
    const char* place(std::string_view bytes)
    {
        char* const start = base + usable - bytes.size();
        std::memcpy(start, bytes.data(), bytes.size());
        return start;
    }
};

class GuardPage : public quorbel_test::EachImplementation {
protected:
    void SetUp() override
    {
        EachImplementation::SetUp();
        ASSERT_TRUE(pages.ready());
    }
    GuardedPages pages;
};

// Random letters in both cases, and in every other text one byte that is no letter.
std::string random_text(std::size_t length, std::mt19937_64& random, bool plant_bad_byte)
{
    std::string text = quorbel_test::random_text(length, quorbel_test::all_letters, random);
    if (plant_bad_byte && length > 0) {
        text[std::size_t(random() % length)] = '\xCC';
    }
    return text;
}

TEST_P(GuardPage, ZeroTerminatedTexts)
{
    std::mt19937_64 random(1);
    for (const std::size_t length : quorbel_test::lengths_up_to(200)) {
        for (const bool bad : {false, true}) {
            const std::string text = random_text(length, random, bad);
            const char* const placed = pages.place({text.c_str(), length + 1});
            const auto expected = quorbel_test::lenient_reading(text);
            const auto got = quorbel::numeral_value(placed);
            ASSERT_EQ(got.has_value(), bool(expected)) << "length=" << length;
            ASSERT_EQ(got.value_or(0), expected.value) << "length=" << length;
        }
    }
}

TEST_P(GuardPage, ViewsInEveryReading)
{
    std::mt19937_64 random(2);
    for (const std::size_t length : quorbel_test::lengths_up_to(200)) {
        for (const bool bad : {false, true}) {
            const std::string text = random_text(length, random, bad);
            const std::string_view placed(pages.place(text), length);
            const auto expected = quorbel_test::lenient_reading(text);
            const auto lenient = quorbel::read_numeral(placed);
            ASSERT_EQ(lenient.error, expected.error) << "length=" << length;
            ASSERT_EQ(lenient.position, expected.position) << "length=" << length;
            ASSERT_EQ(lenient.value, expected.value) << "length=" << length;
            for (const auto how : {quorbel::reading::standard, quorbel::reading::vinculum}) {
                const auto strict = quorbel::read_numeral(placed, how);
                const auto strict_expected = quorbel::read_numeral(text, how);
                ASSERT_EQ(strict.error, strict_expected.error) << "length=" << length;
                ASSERT_EQ(strict.position, strict_expected.position) << "length=" << length;
            }
        }
    }
}

// The standard numerals, which the standard reading takes whole in one register when it can, in both
// cases and ending at the guard page.
TEST_P(GuardPage, StandardNumeralsInTheStandardReading)
{
    for (int number = 1; number <= 3999; ++number) {
        for (const bool lower : {false, true}) {
            std::string numeral = quorbel_test::to_roman(number);
            if (lower) {
                for (char& c : numeral) {
                    c = static_cast<char>(c | 0x20);
                }
            }
            const std::string_view placed(pages.place(numeral), numeral.size());
            const auto reading = quorbel::read_numeral(placed, quorbel::reading::standard);
            ASSERT_EQ(reading.error, quorbel::numeral_errc::none) << numeral;
            ASSERT_EQ(reading.value, number) << numeral;
        }
    }
}

QUORBEL_FOR_EACH_IMPLEMENTATION(GuardPage);

} // namespace
