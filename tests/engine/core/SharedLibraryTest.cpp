/*
 * Opens shared libraries by name and binds entries to typed function pointers, checking results
 * and logged messages for both success and failure.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/LogCapture.h"

namespace {

TEST(SharedLibrary, BindsPresentEntriesAndNamesWhatIsMissing) {
    test_support::LogCapture log;
    EXPECT_FALSE(engine::SharedLibrary::Open("libno-such-library.so.7", "[Test]"));
    EXPECT_TRUE(log.Contains("[Test] cannot load libno-such-library.so.7"));

    const auto libc = engine::SharedLibrary::Open("libc.so.6", "[Test]");
    ASSERT_TRUE(libc);
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc->Bind("strlen", length));
    EXPECT_EQ(length("four"), 4U);

    // Starts non-null on purpose, so the null check below proves that a failed Bind clears the
    // pointer.
    decltype(&std::strlen) missing = &std::strlen;
    EXPECT_FALSE(libc->Bind("no_such_entry_anywhere", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains("[Test] libc.so.6 lacks no_such_entry_anywhere"));
}

}  // namespace
