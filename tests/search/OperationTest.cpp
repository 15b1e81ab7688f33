#include "search/Operation.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

// Codes come back from saved searches and command lines: each known number names its operation
// and nothing else does. A saved search starts its operation by the caption below.
TEST(Operation, NumbersAtTheEdgesAndTheSavedSearchCaptions) {
    const std::map<int, const char*> savedSearches = {
        {1, "Find Duplicate Files"},
        {2, "File Finder"},
        {9, "Microsoft Word Duplicate Content Search"},
        {22, "Program and Application Files"},
        {23, "Microsoft Office Files"},
        {24, "Find Files by Type"},
        {25, "Synchronize Folder Structures"},
        {26, "Display Folder Structure with Storage Totals"},
        {27, "Shortcut Links and Program Information Files"},
        {30, "MP3 Duplicate Content Search"},
        {31, "Find Empty Folders"},
        {32, "Folder Name Search"},
    };
    const std::set<int> known = {0, 1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32};
    for (int n = -2; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const std::optional<Operation> op = operationFromNumber(n);
        ASSERT_EQ(op.has_value(), known.count(n) == 1);
        if (!op) continue;
        EXPECT_EQ(toNumber(*op), n);
        EXPECT_EQ(numberText(*op), QString::number(n));
        const OperationTraits& t = traitsOf(*op);
        EXPECT_EQ(t.operation, *op);
        EXPECT_EQ(t.caption == nullptr, n == 0);
        const auto saved = savedSearches.find(n);
        EXPECT_EQ(t.savedSearch, saved != savedSearches.end());
        if (saved != savedSearches.end()) EXPECT_STREQ(t.caption, saved->second);
    }
    EXPECT_FALSE(operationFromNumber(65536 + 2));  // not a 16-bit code taken modulo
    // A code read from somewhere else still looks up safely, as no operation.
    const OperationTraits& unknown = traitsOf(static_cast<Operation>(99));
    EXPECT_EQ(unknown.paneClass, nullptr);
    EXPECT_FALSE(unknown.search || unknown.duplicate || unknown.foldersOnly);
    EXPECT_EQ(unknown.side, SideArray::None);
}
