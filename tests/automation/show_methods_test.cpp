#include "tests/automation/automation_support.h"

TEST(ShowMethods, HalftoneRefusesAnItemWithoutImageOrDescription)
{
    Host host;
    host->put_ItemsCount(1);
    host->put_ItemBitmap(0, ImageOwner(FlatImage(0)).Handle());
    EXPECT_EQ(host.Show(&Api::ShowHalftoneDlg), 20013);
    host->put_ItemDescription(0, nullptr);
    host->put_ItemBitmap(0, 0);
    EXPECT_EQ(host.Show(&Api::ShowHalftoneDlg), 20013);
}

TEST(ShowMethods, WindowLevelRefusesABitRangeThatDoesNotFitTheImage)
{
    Host host;
    host->put_WindowLevelFlags(FILL_LUT_INSIDE | FILL_LUT_LINEAR);
    host.Share(FlatImage(0, 8));
    EXPECT_EQ(host.Show(&Api::ShowWindowLevelDlg), 20027);
    host.Share(FlatImage(0, 16));
    EXPECT_EQ(host.Show(&Api::ShowWindowLevelDlg), 20013);

    host.Share(FlatImage(0, 12, kOrderGray));
    const auto showWith = [&](std::pair<int, int> record, std::pair<int, int> properties) {
        std::tie(host.Image().lowBit, host.Image().highBit) = record;
        host->put_LowBit(properties.first);
        host->put_HighBit(properties.second);
        return host.Show(&Api::ShowWindowLevelDlg);
    };
    for (const auto& bits : {std::pair{-1, 11}, {8, 7}, {0, 12}, {0, 40}})
    {
        EXPECT_EQ(showWith(bits, {0, 11}), 20013);
        EXPECT_EQ(showWith({0, 11}, bits), 20013);
    }
}
