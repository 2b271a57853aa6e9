#include "tests/automation/automation_support.h"

namespace {

constexpr OLE_COLOR kButtonFace = 0x80000000 | COLOR_BTNFACE;
constexpr OLE_COLOR kNoColor = 0x7F000000;

} // namespace

TEST(Properties, FlagsReadBackInTheirOwnWay)
{
    Host host;
    host->put_ShowHelpButton(1);
    host->put_ApplyPaletteWhenExit(1);
    host->put_EnableGammaAllChannels(1);
    host->put_EnableZoomToFit(2);
    host->put_DitherFlags(0x50000);
    host->put_PaletteFlags(0x1FFFF);
    EXPECT_EQ(host.Get(&Api::get_ShowHelpButton), VARIANT_TRUE);
    EXPECT_EQ(host.Get(&Api::get_ApplyPaletteWhenExit), VARIANT_TRUE);
    EXPECT_EQ(host.Get(&Api::get_EnableGammaAllChannels), VARIANT_TRUE);
    EXPECT_EQ(host.Get(&Api::get_EnableZoomToFit), VARIANT_TRUE);
    EXPECT_EQ(host.Get(&Api::get_DitherFlags), 5);
    EXPECT_EQ(host.Get(&Api::get_PaletteFlags), -1);
}

TEST(Properties, ColorsAreTranslatedExceptThoseOfWindowLevel)
{
    Host host;
    host->put_SelectedColor(kButtonFace);
    EXPECT_EQ(host->put_SelectedColor(kNoColor), kInvalidParameter);
    EXPECT_EQ(host.Get(&Api::get_SelectedColor), GetSysColor(COLOR_BTNFACE));
    host->put_StartColor(kButtonFace);
    EXPECT_EQ(host.Get(&Api::get_StartColor), kButtonFace);
}

TEST(Properties, UserPaletteFollowsItsCount)
{
    Host host;
    host->put_UserPaletteCount(16);
    EXPECT_EQ(host->put_UserPalette(15, PALETTERGB(1, 2, 3)), S_OK);
    EXPECT_EQ(host->put_UserPalette(15, kNoColor), kInvalidParameter);
    EXPECT_EQ(host->put_UserPalette(16, 0), kInvalidParameter);
    EXPECT_EQ(host->put_UserPalette(-1, 0), kInvalidParameter);
    EXPECT_EQ(host.Get(&Api::get_UserPalette, 15), RGB(1, 2, 3));

    host->put_UserPaletteCount(16);
    EXPECT_EQ(host.Get(&Api::get_UserPalette, 15), 0u);

    EXPECT_EQ(host->put_UserPaletteCount(-3), S_OK);
    OLE_COLOR color = 0;
    EXPECT_EQ(host->get_UserPalette(0, &color), kInvalidParameter);
}

TEST(Properties, ItemsKeepTheirTextsAsTheCountChanges)
{
    Host host;
    const auto description = [&](int index) { return Bstr(host.Get(&Api::get_ItemDescription, index)); };
    host->put_ItemsCount(3);
    host->put_ItemDescription(0, Bstr(SysAllocString(L"Caf\u00E9")));
    host->put_ItemFileName(0, Bstr(SysAllocString(L"dots.bmp")));
    host->put_ItemDescription(2, nullptr);
    EXPECT_STREQ(description(1), nullptr);
    EXPECT_STREQ(description(2), L"");

    EXPECT_EQ(host->put_ItemsCount(-1), kInvalidParameter);
    host->put_ItemsCount(1);
    EXPECT_EQ(host->put_ItemDescription(1, nullptr), kInvalidParameter);
    host->put_ItemsCount(1000);
    EXPECT_STREQ(description(0), L"Caf\u00E9");
    EXPECT_STREQ(Bstr(host.Get(&Api::get_ItemFileName, 0)), L"dots.bmp");
    EXPECT_STREQ(description(2), nullptr);

    EXPECT_EQ(host->put_ItemsCount(0), S_OK);
    EXPECT_EQ(host.Get(&Api::get_ItemsCount), 0);
}
