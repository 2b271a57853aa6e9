#include "resources/dialogs/window_level_ids.h"
#include "resources/framework_ids.h"
#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

namespace {

using Api = IMERORasterDlgClr;

constexpr ShowMethod kShow = &Api::ShowWindowLevelDlg;
constexpr long kEverything =
    WINDOWLEVEL_AUTOPROCESS | WINDOWLEVEL_SHOW_PREVIEW | WINDOWLEVEL_SHOW_TOOL_ZOOMLEVEL | WINDOWLEVEL_SHOW_RANGE;

// A grey picture whose levels run as those of MakePicture do; signed levels are stored in two's complement.
BitmapRecord GrayPicture(int bitsPerPixel, bool isSigned)
{
    BitmapRecord image = MakePicture(bitsPerPixel, kPictureSize, kOrderGray);
    if (!isSigned)
        return image;
    const int signBit = 1 << (bitsPerPixel - 1);
    std::vector<std::uint16_t> row(image.bytesPerRow / 2);
    for (int y = 0; y < image.height; ++y)
    {
        GetBitmapRow(&image, y, row.data(), image.bytesPerRow);
        for (std::uint16_t& sample : row)
            sample = static_cast<std::uint16_t>((sample ^ signBit) & signBit ? (sample ^ signBit) | ~(signBit - 1)
                                                                             : sample ^ signBit);
        PutBitmapRow(&image, y, row.data(), image.bytesPerRow);
    }
    EXPECT_EQ(SetBitmapGrayLevels(&image, 0, bitsPerPixel - 1, TRUE), kSuccess);
    return image;
}

struct Kind
{
    const char* name;
    int bitsPerPixel;
    bool isSigned;
};

class WindowLevel : public testing::TestWithParam<Kind>
{
protected:
    WindowLevel()
    {
        const Kind& kind = GetParam();
        host.Share(GrayPicture(kind.bitsPerPixel, kind.isSigned));
        host->put_UIFlags(kEverything);
        host->put_LowBit(0);
        host->put_HighBit(static_cast<short>(kind.bitsPerPixel - 1));
        host->put_WindowLevelFlags(FILL_LUT_INSIDE | FILL_LUT_LINEAR);
        const int levels = 1 << kind.bitsPerPixel;
        const int lowest = kind.isSigned ? -levels / 2 : 0;
        host->put_WindowLevelLow(lowest + levels / 4);
        host->put_WindowLevelHigh(lowest + levels * 3 / 4);
    }

    Host host;
};

TEST_P(WindowLevel, Opens)
{
    EXPECT_EQ(Drive(host, kShow,
                    [&](Driver& dialog) {
                        dialog.WaitForPreview();
                        dialog.Screenshot(std::string("window_level_") + GetParam().name);
                        dialog.Cancel();
                    }),
              0);
}

const Kind kKinds[] = {
    {"Unsigned16", 16, false},
    {"Signed16", 16, true},
    {"Unsigned12", 12, false},
    {"Signed12", 12, true},
};

INSTANTIATE_TEST_SUITE_P(, WindowLevel, testing::ValuesIn(kKinds), [](const auto& info) { return info.param.name; });

} // namespace
