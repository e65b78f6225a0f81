/*
 * Pins down the behaviour of the container classes that callers rely on but signatures do not
 * show: the order of stored tables, which item a pool or queue gives up next, and what stays in
 * place after a failed call. The serializable table is checked against exact JSON, since stored
 * text must keep loading and keep its order. Pool and queue tests run short sequences whose
 * results depend on every earlier step, so their lines cannot be reordered freely. Growth and
 * shrinking are tested at their limits, including containers with nothing in use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/base64.h"
#include "morlinx/core/bytes/utility_functions.h"
#include "morlinx/core/containers/array_wrapper.h"
#include "morlinx/core/containers/flat_hyper_matrix.h"
#include "morlinx/core/containers/list_extension.h"
#include "morlinx/core/containers/lru_fixed_queue.h"
#include "morlinx/core/containers/map.h"
#include "morlinx/core/containers/multi_dictionary.h"
#include "morlinx/core/containers/pool.h"
#include "morlinx/core/containers/serializable_dictionary.h"
#include "morlinx/core/containers/set_of.h"
#include "morlinx/core/scene/containers.h"

namespace zun {
namespace {

using Json = nlohmann::ordered_json;

// Deriving from the table shows that its JSON conversions also work for a named subtype.
struct IntData : SerializableDictionary<std::string, int> {};

TEST(SerializableDictionary, AStoredTableKeepsItsOrder) {
    const auto stored = engine::base64_decode("q1bKjc9OrSxWsopWqlLSUUpUitUBCpUl5pSmggSNdYxiawE=");
    const engine::Bytes text = UtilityFunctions::Decompress(stored.value());
    ASSERT_EQ(engine::text_of(text), R"({"m_keys":["z","a"],"m_values":[3,2]})");

    auto table = Json::parse(text).get<IntData>();
    table["m"] = 1;
    // Assigning to a key that exists changes its value in place, while a new key goes to the end.
    table["z"] = 4;
    EXPECT_EQ(Json(table).dump(), R"({"m_keys":["z","a","m"],"m_values":[4,2,1]})");

    EXPECT_TRUE(table.erase("z"));
    // Erasing the first entry moves the later ones forward, and lookup by key has to follow them.
    EXPECT_EQ(table.at("m"), 1);
    EXPECT_EQ(Json(table).dump(), R"({"m_keys":["a","m"],"m_values":[2,1]})");
}

TEST(SerializableDictionary, TakesOnlyArraysThatMatch) {
    IntData table;
    table["kept"] = 1;
    // Arrays of unequal length, a missing array and an empty object are all ignored, and the table
    // keeps what it had.
    for (const char* odd : {R"({"m_keys":["a","b"],"m_values":[1]})", R"({"m_keys":["a"]})", "{}"}) {
        Json::parse(odd).get_to(table);
        EXPECT_TRUE(table.Length() == 1 && table.contains("kept")) << odd;
    }
    // A repeated key keeps its first position and takes its last value, so "a" becomes 2.
    Json::parse(R"({"m_keys":["a","a","b"],"m_values":[1,2,3]})").get_to(table);
    // Loading fills the map but not the snapshot that positions refer to, so there is no position
    // 0 yet.
    EXPECT_THROW(table.GetKey(0), std::out_of_range);
    EXPECT_EQ(Json(table).dump(), R"({"m_keys":["a","b"],"m_values":[2,3]})");
}

TEST(SerializableDictionary, PositionsSeeTheSnapshotAndKeysTheMap) {
    SerializableDictionary<std::string, int> table{{"x", 1}};
    // Copies the map into the snapshot. From here the two drift apart: set_Item by position
    // changes only the snapshot, and assignment by key only the map.
    table.OnBeforeSerialize();
    table.set_Item(0, 5);
    table["y"] = 2;
    EXPECT_EQ(table.Item(0), 5);
    EXPECT_EQ(table.at("x"), 1);
    EXPECT_EQ(table.FindIndex("y"), -1);
    // A new snapshot replaces the old one, so the 5 written by position is lost and "y" gains a
    // position.
    table.OnBeforeSerialize();
    EXPECT_EQ(table.GetValue(0), 1);
    EXPECT_EQ(table.FindIndex("y"), 1);
}

// The least that a pool needs of an item: a way to make another one, and an index in which the
// pool records the item's slot.
struct Pebble : IPooled<std::shared_ptr<Pebble>> {
    int index = 0;

    void put_back_in_pool() override {}
    std::shared_ptr<Pebble> new_one() override { return std::make_shared<Pebble>(); }
    int get_pool_index() const override { return index; }
    void set_pool_index(int new_pool_index) override { index = new_pool_index; }
};

Pool<std::shared_ptr<Pebble>> pool_of(int capacity) {
    Pool<std::shared_ptr<Pebble>> pool;
    pool.init(std::make_shared<Pebble>(), capacity);
    return pool;
}

TEST(Pool, KeepsTheLiveItemsFirstAndRefusesStrangers) {
    auto pool = pool_of(2);
    // The third item exceeds the capacity of 2, which doubles to 4.
    const auto a = pool.take_away(), b = pool.take_away(), c = pool.take_away();
    EXPECT_EQ(pool._capacity, 4);

    // The last live item, c, moves into the freed slot 0, and a goes to slot 2, the first one that
    // is not live. Putting a back again fails because its index is no longer below the count.
    EXPECT_TRUE(pool.put_back(a));
    EXPECT_FALSE(pool.put_back(a));
    // The spawner's index starts at 0, which is a live slot, but c sits there. The index alone
    // therefore does not prove that an item belongs to the pool.
    EXPECT_FALSE(pool.put_back(pool.spawner));
    EXPECT_EQ(pool._count, 2);
    EXPECT_EQ((std::array{c->index, b->index, a->index}), (std::array{0, 1, 2}));
    EXPECT_EQ(pool.take_away(), a);
    // A pool that starts with no capacity does not grow on demand; it throws.
    EXPECT_THROW(pool_of(0).take_away(), std::out_of_range);
}

TEST(Pool, ShrinksNoFurtherThanItsLiveItemsOrOne) {
    auto pool = pool_of(16);
    for (int i = 0; i < 4; ++i) pool.take_away();
    // The factor applies to the live items: 4 * 1.5 = 6.
    pool.shrink_to(1.5f);
    EXPECT_EQ(pool._capacity, 6);
    pool.shrink_to_fit();
    EXPECT_EQ(pool._pool.size(), 4u);

    auto idle = pool_of(16);
    idle.shrink_to_fit();
    // With nothing live, one slot is kept, so the pool can still grow and give two different
    // items.
    EXPECT_NE(idle.take_away(), idle.take_away());
}

/// Touches each letter, and gives those that it pushed out.
std::string evicted_by(LRU_Fixed_Queue<char>& queue, std::string_view keys) {
    std::string evicted;
    for (const char key : keys) {
        // Asked before the touch, because touch itself inserts the key.
        const bool is_new = !queue.dict.contains(key);
        char removed = '?';
        bool did_remove = false, was_inserted = false;
        queue.touch(key, removed, did_remove, was_inserted);
        EXPECT_EQ(was_inserted, is_new);
        if (did_remove) evicted += removed;
    }
    return evicted;
}

TEST(LRU_Fixed_Queue, EvictsTheLeastRecentKey) {
    LRU_Fixed_Queue<char> queue(3);
    // The second touch of a makes b the oldest, so d pushes out b and not a.
    EXPECT_EQ(evicted_by(queue, "aabcad"), "b");
    queue.remove('d');
    // Removing an absent key does nothing, so c and a are left, with c the older.
    queue.remove('x');
    EXPECT_EQ(queue.count(), 2);
    // e takes the free place, a is refreshed, and then f and g push out c and e.
    EXPECT_EQ(evicted_by(queue, "eafg"), "ce");
    queue.clear();
    EXPECT_EQ(evicted_by(queue, "fghi"), "f");

    LRU_Fixed_Queue<char> smallest(2);
    // At the smallest size allowed, c pushes out a, the touch of b leaves c as the oldest, and d
    // pushes out c.
    EXPECT_EQ(evicted_by(smallest, "abcbd"), "ac");
    EXPECT_THROW(LRU_Fixed_Queue<char>(1), std::invalid_argument);
}

TEST(ListExtension, AppendsAndResizes) {
    const std::array source{0, 1, 2, 3, 4};
    std::vector<int> list, removed;
    ListExtension::Add(list, source, 0, -1);
    // Surplus items are reported with their index, from the end backwards.
    ListExtension::MakeCount(list, 2, [&removed](int index, int&) { removed.push_back(index); });
    // The factory makes the items that are missing, here a single 9.
    ListExtension::MakeCount(list, 3, {}, [] { return 9; });
    // Three items from index 3 are one too many. The two that exist are appended before the throw,
    // which is why the list below ends in 3, 4.
    EXPECT_THROW(ListExtension::Add(list, source, 3, 3), std::out_of_range);
    EXPECT_EQ(removed, (std::vector{4, 3, 2}));
    EXPECT_EQ(list, (std::vector{0, 1, 9, 3, 4}));

    // The figure is room beyond the current size, not total capacity.
    ListExtension::ReserveAvailable(list, 1448);
    EXPECT_GE(ListExtension::AvailableCount(list), 1448);
    Stack<int> stack = Containers::BuildStack(list);
    // Filling replaces the old contents, and the last item ends on top.
    EXPECT_EQ(Containers::FillStack(stack, std::array{7, 8}).top(), 8);
    EXPECT_EQ(stack.size(), 2u);
}

TEST(Flat_Hyper_Matrix, VariesItsFirstDimensionFastest) {
    Flat_Hyper_Matrix<int> matrix({2, 3, 4});
    matrix.at({1, 2, 1}) = 7;
    // The strides are 1, 2 and 2 * 3 = 6, so the index is 1 + 2 * 2 + 1 * 6 = 11.
    EXPECT_EQ(matrix.array[11], 7);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(matrix.index(matrix.point_from_index(i)), i);
    EXPECT_THROW(matrix.at({0, 0, 4}), std::out_of_range);
    // A dimension of 0 leaves no valid index, and this is reported as out of range before it can
    // become a division by zero.
    EXPECT_THROW(Flat_Hyper_Matrix<int>({0, 2}).point_from_index(0), std::out_of_range);
}

TEST(SmallContainers, ReportWhatTheyHold) {
    EXPECT_THROW(ArrayWrapper<int>(3).Item(3), std::out_of_range);

    Map<int, int> map;
    // Put tells whether the key was there already.
    EXPECT_FALSE(map.Put(1, 1));
    EXPECT_TRUE(map.Put(1, 2));

    Multi_Dictionary<int, char> letters;
    char first = '?';
    EXPECT_FALSE(letters.TryGetFirst(1, first));
    for (const char letter : {'a', 'b'}) letters.Add(1, letter);
    EXPECT_TRUE(letters.TryGetFirst(1, first) && first == 'a');
    std::vector<char> values{'?'};
    // A failed lookup leaves the output as it was, and a successful one replaces its contents
    // instead of appending.
    EXPECT_FALSE(letters.TryGetValues(2, values));
    EXPECT_EQ(values, std::vector<char>{'?'});
    EXPECT_TRUE(letters.TryGetValues(1, values));
    EXPECT_EQ(values, (std::vector<char>{'a', 'b'}));

    SetOf<int> set(4);
    set.set_Item(3, 7);
    set.count = 2;
    // Three fit into the present four, so neither the storage nor the count changes.
    set.Allocate(3);
    EXPECT_EQ(set.count, 2);
    // Growing copies the old items, yet sets the count to 0.
    set.Allocate(6);
    EXPECT_TRUE(set.count == 0 && set.capacity() == 6 && set.Item(3) == 7);

    set.Allocate(2);
    EXPECT_TRUE(set.capacity() == 2 && set.Item(1) == 0) << "storage that is not in use starts afresh";
}

}  // namespace
}  // namespace zun
