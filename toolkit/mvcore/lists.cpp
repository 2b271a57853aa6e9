// Lists of records.

#include "toolkit/common/operation.h"
#include "toolkit/mvcore/handle_table.h"

#include <vector>

using namespace imaging;
using namespace toolkit;

namespace {

using Records = std::vector<BitmapRecord>;

// Owns the records of each list that exists. The functions below reach a list only through this
// table, by the handle that the caller passes.
HandleTable<Records> g_lists(kErrorInvalidParameter);

// A list pointer carries a table handle and not an address: CreateBitmapList casts the number that
// Add returns, and this casts it back.
std::uint32_t HandleOf(BitmapList list)
{
    return reinterpret_cast<std::uintptr_t>(list);
}

template <class Use>
int WithRecords(BitmapList list, Use&& use)
{
    return Guarded([&] { g_lists.With(HandleOf(list), use); });
}

// Accepts 0 to size - 1, so an empty list refuses each index.
Records::iterator Item(Records& records, int index)
{
    Require(index >= 0 && index < std::ssize(records));
    return records.begin() + index;
}

} // namespace

int WINAPI CreateBitmapList(BitmapList* list)
{
    return Guarded([&] {
        Require(list != nullptr);
        *list = reinterpret_cast<BitmapList>(g_lists.Add({}));
    });
}

int WINAPI DestroyBitmapList(BitmapList list)
{
    // Drops the records only. FreeBitmap is not called for the images that they name.
    return Guarded([&] { g_lists.Remove(HandleOf(list)); });
}

int WINAPI InsertBitmapListItem(BitmapList list, int index, const BitmapRecord* record)
{
    return WithRecords(list, [&](Records& records) {
        Require(record && record->HoldsImage(), kErrorNoBitmap);
        // An index equal to the size appends, which Item would refuse. With three records, 1
        // inserts before the second, 3 appends, and 4 or -1 fails.
        records.insert(index == std::ssize(records) ? records.end() : Item(records, index), *record);
    });
}

int WINAPI DeleteBitmapListItem(BitmapList list, int index, BitmapRecord* removed)
{
    return WithRecords(list, [&](Records& records) {
        const auto item = Item(records, index);
        // Copied before the erase, which invalidates the iterator. A null pointer means that the
        // caller does not want the record.
        if (removed)
            *removed = *item;
        records.erase(item);
    });
}

int WINAPI GetBitmapListItem(BitmapList list, int index, BitmapRecord* record)
{
    return WithRecords(list, [&](Records& records) {
        Require(record != nullptr);
        *record = *Item(records, index);
    });
}

int WINAPI GetBitmapListCount(BitmapList list, int* count)
{
    return WithRecords(list, [&](const Records& records) {
        Require(count != nullptr);
        *count = std::ssize(records);
    });
}
