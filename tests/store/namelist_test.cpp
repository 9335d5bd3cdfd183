/*
 * Exercises the string list in its two modes. A plain list appends and keeps duplicates; once made
 * sorted, it holds names in the platform's collation order, with one spelling for names that
 * compare equal. The platform also does the file writing, so a save can be made to fail on demand.
 */
#include <gtest/gtest.h>

#include "tests/support/gamefolder.h"

namespace vantelo::testing {
namespace {

using store::StringList;

StringList sortedlist(platform::Platform& p) {
    StringList l(p);
    store::makesorted(l);
    return l;
}

std::vector<std::string> itemsof(const StringList& l) { return l.items(); }

TEST(NameList, AddKeepsCollationOrderAndFirstSpelling) {
    TestPlatform p;
    StringList l = sortedlist(p);
    EXPECT_EQ(l.indexof("x"), -1);
    // Each of these three sorts before what is already there, so each lands at index 0 and pushes
    // the others up, leaving "b2.act" at 2.
    EXPECT_EQ(l.add("b2.act"), 0);
    EXPECT_EQ(l.add("B10.act"), 0);
    EXPECT_EQ(l.add("a.act"), 0);
    // Equal under the collation: nothing changes, the present item's index comes back.
    EXPECT_EQ(l.add("b2.ACT"), 2);
    EXPECT_EQ(itemsof(l), (std::vector<std::string>{"a.act", "B10.act", "b2.act"}));
    EXPECT_EQ(l.indexof("A.ACT"), 0);
    EXPECT_EQ(l.indexof("b3.act"), -1);
}

TEST(NameList, AddAllIsAddOneByOne) {
    TestPlatform p;
    // The batches hold equal names within themselves ("alpha", "ALPHA") and across each other
    // ("Zeta", "zeta"), and names differing only in punctuation. The expected order is taken from
    // single adds, so both ways must agree whatever the collation decides.
    const std::vector<std::string> batches[] = {
        {"Zeta", "alpha", "ALPHA", "beta", "b10", "b2", "co-op", "coop", "it's", "its"},
        {"Beta", "gamma", "zeta", "Alpha", "a", "", "-", "9", "!x"},
    };
    StringList onebyone = sortedlist(p), bulk = sortedlist(p);
    for (const auto& batch : batches) {
        for (const auto& n : batch) onebyone.add(n);
        bulk.addall(batch);
        EXPECT_EQ(itemsof(bulk), itemsof(onebyone));
    }
}

TEST(NameList, PlainListAppendsAndKeepsDuplicates) {
    TestPlatform p;
    StringList l(p);
    EXPECT_EQ(l.add("b"), 0);
    EXPECT_EQ(l.add("a"), 1);
    EXPECT_EQ(l.add("B"), 2);
    EXPECT_EQ(itemsof(l), (std::vector<std::string>{"b", "a", "B"}));
    // Lookup ignores case in a plain list too, though adding does not drop equal names there.
    EXPECT_EQ(l.indexof("A"), 1);
    // Made a name list late, it orders what it holds and keeps the first of equal names.
    makesorted(l);
    EXPECT_EQ(itemsof(l), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(l.add("c"), 2);
    EXPECT_EQ(l.indexof("B"), 1);
}

TEST(NameList, ItemOutsideTheListIsAnError) {
    TestPlatform p;
    StringList l = sortedlist(p);
    l.add("one");
    EXPECT_EQ(l.item(0), "one");
    // With one item only index 0 is valid; 1 is the first index past the end.
    for (int index : {-1, 1, 7}) {
        try {
            l.item(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const platform::ListIndexError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    l.clear();
    EXPECT_EQ(l.count(), 0);
    // Clearing removes the items but not the sorted mode, so "a" still goes before "b" afterwards.
    EXPECT_TRUE(l.sorted());
    l.add("b");
    l.add("a");
    EXPECT_EQ(l.item(0), "a");
}

TEST(NameList, SaveWritesEachItemWithCrLf) {
    TestPlatform p;
    TempDir dir;
    StringList l = sortedlist(p);
    // An empty list still creates its file, with no bytes in it.
    l.savetofile(dir.str() + "empty.txt");
    EXPECT_TRUE(dir.exists("empty.txt"));
    EXPECT_EQ(dir.read("empty.txt"), "");
    l.add("b.dat");
    l.add("a.dat");
    l.savetofile(dir.str() + "list.txt");
    EXPECT_EQ(dir.read("list.txt"), "a.dat\r\nb.dat\r\n");

    // A failed write must surface as an error that names the file, and must leave the earlier file
    // whole and not cut to nothing.
    p.fail(Op::writefile, platform::error_access_denied);
    try {
        l.savetofile(dir.str() + "list.txt");
        ADD_FAILURE() << "no error";
    } catch (const platform::FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir.str() + "list.txt");
    }
    EXPECT_EQ(dir.read("list.txt"), "a.dat\r\nb.dat\r\n");
}

TEST(NameList, ManyNamesInOrderWithoutDuplicates) {
    TestPlatform p;
    std::vector<std::string> names;
    // Two neighbouring values of i share one number: 154 gives "file77" and 155 gives "File77".
    // The 20000 names are thus 10000 pairs, with the lower-case spelling first in each.
    for (int i = 0; i < 20000; ++i)
        names.push_back((i % 2 ? "File" : "file") + std::to_string(i / 2));
    StringList l = sortedlist(p);
    l.addall(names);
    ASSERT_EQ(l.count(), 10000);
    // Strictly less, not less or equal, proves the order and the lack of duplicates at once.
    for (int i = 1; i < l.count(); ++i) ASSERT_LT(p.compare(l.item(i - 1), l.item(i)), 0);
    EXPECT_EQ(l.item(l.indexof("FILE77")), "file77");  // the spelling added first
}

}  // namespace
}  // namespace vantelo::testing
