#include "tests/automation/automation_support.h"
#include "tests/support/import_patch.h"

namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr WORD kCopyBitmapOrdinal = 112;

// A global block that starts with as much of the value as fits.
template <class T>
LONG BlockOf(const T& value, std::size_t size = sizeof(T))
{
    const HGLOBAL block = GlobalAlloc(GHND, size);
    memcpy(GlobalLock(block), &value, std::min(size, sizeof(T)));
    GlobalUnlock(block);
    return HandleToLong(block);
}

bool IsAllocated(LONG block)
{
    return GlobalFlags(LongToHandle(block)) != GMEM_INVALID_HANDLE;
}

} // namespace

TEST(BitmapProperty, AttachesToAnOwnersImageAndNeverFreesIt)
{
    ImageOwner first(FlatImage(kRed)), second(FlatImage(kBlue));
    Host host;
    EXPECT_EQ(host->put_Bitmap(first.Handle()), S_OK);
    first.Shared().lastCode = 7;
    EXPECT_EQ(host.Get(&Api::get_Bitmap), first.Handle());
    EXPECT_EQ(first.Shared().lastCode, 0);

    host->put_Bitmap(first.Handle());
    EXPECT_EQ(first.Notifications(kSharedReleased), 0);
    host->put_Bitmap(0);
    EXPECT_EQ(first.Notifications(kSharedReleased), 1);
    EXPECT_EQ(host.Get(&Api::get_Bitmap), 0);

    host->put_Bitmap(second.Handle());
    host.ReleaseObject();
    EXPECT_EQ(second.Notifications(kSharedReleased), 0);
    EXPECT_EQ(ColorBehind(first.Handle()), kRed);
    EXPECT_EQ(ColorBehind(second.Handle()), kBlue);
}

TEST(BitmapProperty, TakesOverAPlainBlockAndSharesIt)
{
    Host host;
    const LONG block = BlockOf(FlatImage(kRed));
    EXPECT_EQ(host->put_Bitmap(block), S_OK);
    const LONG own = host.Get(&Api::get_Bitmap);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&Shared(own)), 5), "mero\x18");

    EXPECT_EQ(host->put_Bitmap(own), S_OK);
    EXPECT_EQ(host->put_Bitmap(block), S_OK);
    EXPECT_EQ(ColorBehind(host.Get(&Api::get_Bitmap)), kRed);

    const LONG next = BlockOf(FlatImage(kBlue));
    host->put_Bitmap(next);
    EXPECT_FALSE(IsAllocated(block));
    EXPECT_EQ(host->put_Bitmap(own), kNoBitmap) << "the handle named the freed record";
    host.ReleaseObject();
    EXPECT_FALSE(IsAllocated(next));
}

TEST(BitmapProperty, BadHandlesAlwaysRaiseAndLeaveTheImage)
{
    Host host;
    host->put_EnableMethodErrors(VARIANT_FALSE);
    host->put_Bitmap(BlockOf(FlatImage(kRed)));
    ImageOwner other(FlatImage(kBlue));

    const LONG bad[] = {0x10,
                        0x12345676,
                        BlockOf(other.Shared(), 12),
                        BlockOf(*other.Image().Get(), 100),
                        BlockOf(SharedBitmapHandle{}),
                        BlockOf(SharedBitmapHandle{.image = reinterpret_cast<BitmapRecord*>(0x10)}),
                        BlockOf(BitmapRecord{.size = 999, .flags = kBitmapAllocated})};
    for (const LONG& handle : bad)
    {
        SCOPED_TRACE(&handle - bad);
        EXPECT_EQ(host->put_Bitmap(handle), kNoBitmap);
        EXPECT_EQ(ColorBehind(host.Get(&Api::get_Bitmap)), kRed);
    }

    // A sound handle without an image is reported too, but stays attached: its owner may fill it later.
    ImageOwner empty;
    EXPECT_EQ(host->put_Bitmap(empty.Handle()), kNoBitmap);
    empty.Image().Reset(FlatImage(kBlue));
    EXPECT_EQ(host.Get(&Api::get_Bitmap), empty.Handle());
}

TEST(BitmapProperty, AnImageFromAnItemOutlivesTheItem)
{
    Host host;
    host->put_ItemsCount(1);
    host->put_ItemBitmap(0, ImageOwner(FlatImage(kBlue)).Handle());
    const LONG item = host.Get(&Api::get_ItemBitmap, 0);
    EXPECT_EQ(host->put_Bitmap(item), S_OK);
    host->put_ItemsCount(0);
    EXPECT_EQ(host->put_Bitmap(item), kNoBitmap);
    EXPECT_EQ(ColorBehind(host.Get(&Api::get_Bitmap)), kBlue);
}

TEST(BitmapProperty, ItsOneHandleNamesTheLastImageAskedFor)
{
    Host host;
    host->put_Bitmap(BlockOf(FlatImage(kRed)));
    host->put_ItemsCount(1);
    host->put_ItemBitmap(0, ImageOwner(FlatImage(kBlue)).Handle());
    const LONG handle = host.Get(&Api::get_Bitmap);
    EXPECT_EQ(ColorBehind(handle), kRed);
    EXPECT_EQ(host.Get(&Api::get_ItemBitmap, 0), handle);
    EXPECT_EQ(ColorBehind(handle), kBlue);
}

TEST(BitmapProperty, NotifyFunctionAnswersItsCodes)
{
    Host host;
    host->put_Bitmap(BlockOf(FlatImage(kRed)));
    SharedBitmapHandle& shared = Shared(host.Get(&Api::get_Bitmap));
    EXPECT_EQ(shared.notify(3, &shared, shared.user), 1);
    EXPECT_EQ(shared.notify(2, &shared, shared.user), -16);

    // The minimal image takes the place of one that the record still holds, which would otherwise be lost.
    BitmapRecord previous;
    CopyBitmapRecord(&previous, shared.image, kBitmapRecordSize);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(shared.notify(1, &shared, shared.user), 1);
        EXPECT_EQ(GetPixelColor(&previous, 0, 0), CLR_INVALID);
        EXPECT_EQ(std::tuple(shared.image->width, shared.image->height, shared.image->bitsPerPixel),
                  std::tuple(1, 1, 1));
        FreeBitmap(shared.image);
    }

    SharedBitmapHandle withoutRecord;
    EXPECT_EQ(shared.notify(3, &withoutRecord, shared.user), -1);
}

TEST(ItemBitmapProperty, CopiesTheImageAndKeepsItThroughFailures)
{
    Host host;
    host->put_ItemsCount(1);
    ImageOwner owner(FlatImage(kRed));
    EXPECT_EQ(host->put_ItemBitmap(1, owner.Handle()), kInvalidParameter);
    EXPECT_EQ(host->put_ItemBitmap(0, owner.Handle()), S_OK);
    FillBitmap(owner.Image().Get(), kBlue);

    BitmapRecord damaged{.flags = kBitmapAllocated};
    EXPECT_TRUE(FAILED(host->put_ItemBitmap(0, BlockOf(damaged))));
    EXPECT_EQ(host->put_ItemBitmap(0, 0x12345676), kInvalidParameter);
    EXPECT_EQ(host->put_ItemBitmap(0, host.Get(&Api::get_ItemBitmap, 0)), S_OK);
    EXPECT_EQ(ColorBehind(host.Get(&Api::get_ItemBitmap, 0)), kRed);

    host->put_EnableMethodErrors(VARIANT_FALSE);
    EXPECT_EQ(host->put_ItemBitmap(0, ImageOwner().Handle()), kNoBitmap);
    EXPECT_EQ(host.Get(&Api::get_ItemBitmap, 0), 0);
}

TEST(ItemBitmapProperty, SelectedListNeverNamesFreedPixels)
{
    ImageOwner owner(FlatImage(kRed));
    const std::function<void(Host&)> changes[] = {
        [&](Host& host) { host->put_ItemBitmap(0, owner.Handle()); },
        [](Host& host) { host->put_ItemBitmap(0, 0); },
        [](Host& host) { host->put_ItemsCount(0); },
        [](Host& host) {
            SharedBitmapHandle& item = Shared(host.Get(&Api::get_ItemBitmap, 0));
            item.notify(kSharedMakeMinimal, &item, item.user);
        },
    };
    for (const auto& change : changes)
    {
        Host host;
        host->put_ItemsCount(1);
        host->put_ItemBitmap(0, owner.Handle());
        const auto list = static_cast<BitmapList>(LongToPtr(host.Get(&Api::get_SelectedBitmapList)));
        InsertBitmapListItem(list, 0, Shared(host.Get(&Api::get_ItemBitmap, 0)).image);
        ASSERT_EQ(host.Get(&Api::get_SelectedBitmapsCount), 1);
        change(host);
        EXPECT_EQ(host.Get(&Api::get_SelectedBitmapsCount), 0);
    }
}

TEST(ItemBitmapProperty, AFailedCopyIsReportedAndKeepsWhatWasThere)
{
    Host host;
    host->put_ItemsCount(1);
    host->put_ItemBitmap(0, ImageOwner(FlatImage(kRed)).Handle());
    const LONG item = host.Get(&Api::get_ItemBitmap, 0);
    ImageOwner other(FlatImage(kBlue));

    const auto outOfMemory = +[](BitmapRecord*, const BitmapRecord*, int) WINAPI -> int { return kErrorNoMemory; };
    const ImportPatch failing(L"mvrasterdlgclr.dll", L"mvcore.dll", MAKEINTRESOURCEA(kCopyBitmapOrdinal),
                              reinterpret_cast<void*>(outOfMemory));
    constexpr HRESULT kNoMemory = 0x800A0000 | 20001;
    EXPECT_EQ(host->put_ItemBitmap(0, other.Handle()), kNoMemory);
    EXPECT_EQ(ColorBehind(host.Get(&Api::get_ItemBitmap, 0)), kRed);
    EXPECT_EQ(host->put_Bitmap(item), kNoMemory);
    EXPECT_EQ(host.Get(&Api::get_Bitmap), 0);
}
