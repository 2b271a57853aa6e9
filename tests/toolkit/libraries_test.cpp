// The toolkit's libraries as a host meets them: through their exports, with bad records, on two threads, and with
// files.

#include "tests/support/pictures.h"
#include "tests/support/popups.h"
#include "toolkit/include/mvfile.h"
#include "toolkit/include/mvproc.h"
#include "toolkit/include/mvuikern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <thread>

namespace {

// Frees its image at the end of the test.
struct OwnedImage
{
    // Takes over the image of the record passed in, so the caller must not free that one as well.
    // An empty record may be wrapped first and filled later through the public member.
    explicit OwnedImage(BitmapRecord image) : record(image) {}
    // A copy would name the same image and free it a second time.
    OwnedImage(const OwnedImage&) = delete;
    ~OwnedImage() { FreeBitmap(&record); }
    BitmapRecord record;
};

// Collects the percentages that a status callback receives and can ask the work to stop. The
// default stopAt of 1000 is above any percentage, so by default nothing is stopped.
struct Reports
{
    std::vector<int> percents;
    int stopAt = 1000;

    static int CALLBACK Tell(int percent, void* self)
    {
        auto& reports = *static_cast<Reports*>(self);
        reports.percents.push_back(percent);
        // 100 is always answered with success, because by then the work is done. With stopAt at
        // 50, the reports from 50 to 99 ask for a stop.
        return percent >= reports.stopAt && percent < 100 ? kErrorUserAbort : kSuccess;
    }
};

// Installs a status callback for the lifetime of the object.
class Listening
{
public:
    // The callback keeps the address of reports, which must therefore outlive this object. The
    // previous callback and its user pointer are saved for the destructor.
    explicit Listening(Reports& reports) { SetStatusCallback(&Reports::Tell, &reports, &m_old, &m_oldUser); }
    // Puts back what was installed before, so that listeners can be nested. It must run on the
    // thread that created the object, since each thread has its own callback.
    ~Listening() { SetStatusCallback(m_old, m_oldUser, nullptr, nullptr); }

private:
    StatusCallback m_old = nullptr;
    void* m_oldUser = nullptr;
};

TEST(Libraries, BadRecordsGetCodesAndNoCrash)
{
    BitmapRecord empty;
    BitmapRecord badSize;
    badSize.size = 100;
    // Runs a range of exports on one record, so that a null record and an empty one are held to
    // the same answer.
    const auto all = [](BitmapRecord* record) {
        return std::vector<int>{
            ChangeBrightness(record, 10),
            ChangeHue(record, 10),
            Solarize(record, 10),
            LocalHistoEqualize(record, 8, 8, 0, 0, kEqualizeRgb, 0),
            Halftone(record, kHalftoneCircular, 0, 4, nullptr),
            GammaCorrect(record, 150),
            GammaCorrectChannels(record, 150, 100, 70),
            FillBitmap(record, 0),
            ConvertColorResolution(record, record, kBitmapRecordSize, 8, 0, nullptr, nullptr, 0, nullptr, nullptr),
        };
    };
    for (const int status : all(nullptr))
        EXPECT_EQ(status, kErrorNoBitmap);
    for (const int status : all(&empty))
        EXPECT_EQ(status, kErrorNoBitmap);

    OwnedImage image(MakePicture(24));
    // The size argument tells the library which record layout the caller was built with. Any size
    // but kBitmapRecordSize is refused before the record is filled.
    EXPECT_EQ(CopyBitmap(&empty, &image.record, 100), kErrorStructureSize);
    EXPECT_EQ(CopyBitmapRect(&empty, &image.record, kBitmapRecordSize, 40, 20, 100, 100), kSuccess)
        << "a rectangle is cut to the image";
    // 100 columns were asked for from column 40, and only those up to the right edge are copied.
    EXPECT_EQ(empty.width, kPictureSize.cx - 40);
    // This record has no owner object, so it is freed by hand before it is used again below.
    FreeBitmap(&empty);
    // A rectangle wholly outside the image has nothing left after the cut, and that is an error
    // instead of an empty image.
    EXPECT_LT(CopyBitmapRect(&empty, &image.record, kBitmapRecordSize, 500, 500, 10, 10), 0);

    BitmapRecord huge;
    // 100000 * 100000 pixels of 8 bytes are 80 GB, more than 32 bits can count. The size must not
    // wrap round to a small block that would then be allocated.
    EXPECT_EQ(AllocateBitmap(&huge, kBitmapRecordSize, 1, 100000, 100000, 64, kOrderBgr, nullptr, 1, nullptr, 0),
              kErrorNoMemory);
    EXPECT_EQ(AllocateBitmap(&huge, kBitmapRecordSize, 1, 10, 10, 13, kOrderBgr, nullptr, 1, nullptr, 0),
              kErrorBitsPerPixel);
    EXPECT_LT(AllocateBitmap(&huge, kBitmapRecordSize, 1, 0, 10, 24, kOrderBgr, nullptr, 1, nullptr, 0), 0);
    // After three failed allocations the record still names no image, so there is nothing to free.
    EXPECT_FALSE(huge.HoldsImage());

    // Tables that are too short for the length they claim are the caller's fault; bad ones are refused.
    const int table[2] = {0, 1};
    // The snapshot shows that the refused calls below did not change a single pixel.
    const std::vector<BYTE> before = Bytes(image.record);
    EXPECT_EQ(RemapIntensity(&image.record, nullptr, 256, 0), kErrorInvalidParameter);
    EXPECT_EQ(RemapIntensity(&image.record, table, 1, 0), kErrorInvalidParameter);
    // The three weights add up to 1001.
    EXPECT_EQ(ConvertToGrayScale(&image.record, 500, 500, 1), kErrorInvalidParameter);
    EXPECT_EQ(GammaCorrectChannels(&image.record, 100, 0, 100), kErrorInvalidParameter);
    EXPECT_EQ(Halftone(&image.record, kHalftoneUserImages, 0, 2, nullptr), kErrorInvalidParameter);
    EXPECT_EQ(Bytes(image.record), before);
}

TEST(Libraries, StatusCallbacksBelongToTheirThread)
{
    Reports mine;
    // Installed before the other thread starts, so that a callback shared between threads would
    // show up there and in mine.
    const Listening listening(mine);
    OwnedImage image(MakePicture(24, {40, 300}));

    Reports theirs;
    std::thread other([&] {
        // A new thread starts without a callback, although the thread that made it has one.
        EXPECT_EQ(GetStatusCallback(nullptr), nullptr);
        OwnedImage own(MakePicture(24, {40, 300}));
        const Listening listening(theirs);
        EXPECT_EQ(ChangeContrast(&own.record, 100), kSuccess);
    });
    // Reports has no lock. Joining first makes the other thread's writes to theirs visible here
    // and ends its use of the list.
    other.join();
    EXPECT_TRUE(mine.percents.empty());
    ASSERT_FALSE(theirs.percents.empty());
    EXPECT_EQ(theirs.percents.front(), 0);
    EXPECT_EQ(theirs.percents.back(), 100);

    EXPECT_EQ(ChangeSaturation(&image.record, 100), kSuccess);
    // The picture has 300 rows, enough for at least 50 separate reports on the way from 0 to 100.
    ASSERT_GE(mine.percents.size(), 50u);
    EXPECT_EQ(mine.percents.front(), 0);
    EXPECT_EQ(mine.percents.back(), 100);
}

TEST(Libraries, AStoppedConversionLeavesBothImagesAsTheyWere)
{
    OwnedImage image(MakePicture(24, {64, 400}));
    const std::vector<BYTE> before = Bytes(image.record);
    Reports reports;
    // Stops both operations half way, when part of their work has been done.
    reports.stopAt = 50;
    {
        // The inner scope removes the callback before the checks, while reports lives on to be
        // read.
        const Listening listening(reports);
        // Source and destination are the same record, so a conversion that wrote its result too
        // early would destroy its own input. The new image may take the old one's place only when
        // it is complete.
        EXPECT_EQ(ConvertColorResolution(&image.record, &image.record, kBitmapRecordSize, 8,
                                         kConvertOptimizedPalette | kDitherFloydSteinberg, nullptr, nullptr, 0, nullptr,
                                         nullptr),
                  kErrorUserAbort);
        EXPECT_EQ(LocalHistoEqualize(&image.record, 8, 8, 2, 2, kEqualizeYuv, 2), kErrorUserAbort);
    }
    // The equalizing works on the same image, so this one comparison covers both stopped calls.
    EXPECT_EQ(Bytes(image.record), before);
    EXPECT_EQ(image.record.bitsPerPixel, 24);
    EXPECT_EQ(std::ranges::count(reports.percents, 100), 0) << "no end is reported for work that stopped";
}

// Two rows of two pixels, the bottom row first unless the height is negative.
TEST(Libraries, DibsOfEveryDepthComeTheRightWayUp)
{
    const COLORREF top[2] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    const COLORREF bottom[2] = {RGB(0, 255, 0), RGB(255, 255, 255)};
    // In the 16-bit case each pixel is a little-endian word with five bits a channel: E0 03 is
    // 0x03E0, green, and 00 7C is 0x7C00, red. In the 4-bit case 0x23 holds the palette indices 2
    // and 3, green and white.
    const struct
    {
        int bits;
        // DIB rows are padded to a multiple of four bytes: two 24-bit pixels take 6 bytes and 2 of
        // padding.
        std::vector<BYTE> rows; // as stored, four bytes a row at least
    } cases[] = {
        // Palette: 0 red, 1 blue, 2 green, 3 white. One bit has only red and blue: its bottom row is blue, red.
        {1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}},
        {4, {0x23, 0, 0, 0, 0x01, 0, 0, 0}},
        {8, {2, 3, 0, 0, 0, 1, 0, 0}},
        {16, {0xE0, 0x03, 0xFF, 0x7F, 0x00, 0x7C, 0x1F, 0x00}},
        {24, {0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0}},
        {32, {0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0, 0}},
    };
    for (const auto& test : cases)
    {
        for (const bool topDown : {false, true})
        {
            // The colours must follow the header directly, as in a BITMAPINFO with a longer colour
            // table. An RGBQUAD starts with blue, so {0, 0, 255, 0} is red.
            struct
            {
                BITMAPINFOHEADER header;
                RGBQUAD colors[4];
            } info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, static_cast<WORD>(test.bits), BI_RGB, 0, 0, 0, 0, 0},
                   {{0, 0, 255, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {255, 255, 255, 0}}};
            std::vector<BYTE> rows = test.rows;
            if (topDown)
            {
                // A negative height means that the top row is stored first. Each half of the bytes
                // is one row, so rotating by half swaps the rows and the expected picture stays
                // the same.
                info.header.biHeight = -2;
                const std::size_t half = rows.size() / 2;
                std::rotate(rows.begin(), rows.begin() + half, rows.end());
            }
            BitmapRecord record;
            ASSERT_EQ(ConvertFromDib(&record, kBitmapRecordSize, reinterpret_cast<BITMAPINFO*>(&info), rows.data()),
                      kSuccess)
                << test.bits;
            // Each pass makes a new image, which is freed here at the end of the pass.
            OwnedImage image(record);
            EXPECT_EQ(image.record.bitsPerPixel, test.bits);
            for (int x = 0; x < 2; ++x)
            {
                EXPECT_EQ(GetPixelColor(&image.record, 0, x), top[x]) << test.bits << " bits, top " << x;
                // With one bit, index 1 is blue and index 0 red, so the bottom row 0x80 shows the
                // top row's colours in reverse.
                EXPECT_EQ(GetPixelColor(&image.record, 1, x), test.bits == 1 ? top[1 - x] : bottom[x])
                    << test.bits << " bits, bottom " << x;
            }
        }
    }

    // Eight bits are a valid depth, so the compression alone is the reason for the refusal.
    BITMAPINFOHEADER compressed{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RLE8, 0, 0, 0, 0, 0};
    BitmapRecord record;
    const BYTE bits[16]{};
    EXPECT_EQ(ConvertFromDib(&record, kBitmapRecordSize, reinterpret_cast<BITMAPINFO*>(&compressed), bits),
              kErrorFeatureNotAvailable);
    // Now the compression is valid and only the depth of 7 is wrong, which gives a different code.
    compressed.biBitCount = 7;
    compressed.biCompression = BI_RGB;
    EXPECT_EQ(ConvertFromDib(&record, kBitmapRecordSize, reinterpret_cast<BITMAPINFO*>(&compressed), bits),
              kErrorBitsPerPixel);
    EXPECT_EQ(ConvertFromDib(&record, kBitmapRecordSize, nullptr, bits), kErrorInvalidParameter);
    EXPECT_FALSE(record.HoldsImage());
}

TEST(Libraries, ASuppliedPaletteCountsAllItsEntriesForZero)
{
    // LOGPALETTE declares a single entry. The other three follow it directly in memory, where
    // CreatePalette expects them for a count of 4.
    struct
    {
        LOGPALETTE header;
        PALETTEENTRY more[3];
    } colors{{0x300, 4, {{255, 0, 0, 0}}}, {{0, 255, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}}};
    const HPALETTE palette = CreatePalette(&colors.header);
    // Zero stands for all four entries of the palette, while 2 takes the first two only.
    for (const int entries : {0, 2})
    {
        OwnedImage image(MakePicture(24));
        ASSERT_EQ(ConvertColorResolution(&image.record, &image.record, kBitmapRecordSize, 8, kConvertSuppliedPalette,
                                         nullptr, palette, entries, nullptr, nullptr),
                  kSuccess);
        RGBQUAD taken[256];
        // The count goes in as the room in the array and comes back as the number of colours in
        // the image.
        int count = 256;
        ASSERT_EQ(GetBitmapColors(&image.record, taken, &count), kSuccess);
        EXPECT_EQ(count, entries == 0 ? 4 : 2);
    }
    // The palette stays the caller's: the conversions only read it, and it serves both passes.
    DeleteObject(palette);
}

TEST(Libraries, RegionsAreSetByColourAndKeptByCopiesAndEffects)
{
    OwnedImage image(MakePicture(24, {8, 2}));
    ASSERT_EQ(FillBitmap(&image.record, RGB(10, 20, 30)), kSuccess);
    ASSERT_EQ(SetPixelColor(&image.record, 0, 3, RGB(200, 0, 0)), kSuccess);

    // Selects every pixel that does not have the colour: 15 of the 16, all but column 3 of row 0.
    ASSERT_EQ(SetBitmapRegionFromColor(&image.record, RGB(200, 0, 0), kRegionSetNot), kSuccess);
    EXPECT_TRUE(HasBitmapRegion(&image.record));
    OwnedImage copy(BitmapRecord{});
    ASSERT_EQ(CopyBitmap(&copy.record, &image.record, kBitmapRecordSize), kSuccess);
    EXPECT_TRUE(HasBitmapRegion(&copy.record));
    // The strongest brightening turns the region's pixels white, so a pixel that the region should
    // protect would clearly show a change.
    ASSERT_EQ(ChangeBrightness(&copy.record, 1000), kSuccess);
    EXPECT_EQ(GetPixelColor(&copy.record, 0, 3), RGB(200, 0, 0)) << "outside the region";
    EXPECT_EQ(GetPixelColor(&copy.record, 1, 5), RGB(255, 255, 255));

    // The new region replaces the old one instead of joining it, so the bounds shrink to one
    // pixel. Their right and bottom edges are exclusive: 3 to 4 and 0 to 1.
    ASSERT_EQ(SetBitmapRegionFromColor(&image.record, RGB(200, 0, 0), kRegionSet), kSuccess);
    RECT bounds;
    ASSERT_EQ(GetBitmapRegionBounds(&image.record, nullptr, &bounds), kSuccess);
    EXPECT_EQ(CRect(bounds), CRect(3, 0, 4, 1));
    // Filling respects the region as well: column 3 turns blue and its neighbour keeps the first
    // fill.
    ASSERT_EQ(FillBitmap(&image.record, RGB(0, 0, 255)), kSuccess);
    EXPECT_EQ(GetPixelColor(&image.record, 0, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixelColor(&image.record, 0, 2), RGB(10, 20, 30));
    // A null region handle with kRegionSet removes the region.
    ASSERT_EQ(SetBitmapRegionHandle(&image.record, nullptr, nullptr, kRegionSet), kSuccess);
    EXPECT_FALSE(HasBitmapRegion(&image.record));
}

// A deep grey image is shown by its significant bits; after a window level, by the table's colours, in a file too.
TEST(Libraries, DeepGreyShowsItsLevelsAndThenTheTablesColours)
{
    BitmapRecord record;
    ASSERT_EQ(AllocateBitmap(&record, kBitmapRecordSize, 1, 3, 1, 16, kOrderGray, nullptr, 1, nullptr, 0), kSuccess);
    OwnedImage image(record);
    const WORD samples[] = {0x0000, 0x0800, 0x0FFF};
    ASSERT_EQ(PutBitmapRow(&image.record, 0, samples, sizeof samples), kSuccess);
    // Bits 0 to 11 carry the level, so 0x0FFF is white although the sample has 16 bits. 0x0800
    // shows as 2048 / 4095 * 255 = 127.5, rounded up to 128.
    ASSERT_EQ(SetBitmapGrayLevels(&image.record, 0, 11, FALSE), kSuccess);
    EXPECT_EQ(GetPixelColor(&image.record, 0, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixelColor(&image.record, 0, 1), RGB(128, 128, 128));

    std::vector<COLORREF> table(4096);
    // The table has 4096 entries, one for each level that 12 bits can hold. Levels below 1000 take
    // the first colour and those above 3000 the last.
    ASSERT_EQ(FillWindowLevelLut(table.data(), 4096, RGB(255, 0, 0), RGB(0, 0, 255), 1000, 3000, 0, 11, 0, 4095, 0,
                                 kLevelsLinear | kLevelsInside),
              kSuccess);
    EXPECT_EQ(table[0], RGB(255, 0, 0));
    EXPECT_EQ(table[4095], RGB(0, 0, 255));
    ASSERT_EQ(ApplyWindowLevel(&image.record, 0, 11, table.data(), 4096, 1), kSuccess);
    // The original sample is the index into the table: column 1 held 0x0800 and must show entry
    // 2048, inside the ramp.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(GetPixelColor(&image.record, 0, column), table[samples[column]]) << column;

    const TempFile file(L"window level.png");
    ASSERT_EQ(SaveFile(file.Path().c_str(), &image.record), kSuccess);
    OwnedImage loaded(BitmapRecord{});
    ASSERT_EQ(LoadFile(file.Path().c_str(), &loaded.record, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr),
              kSuccess);
    // Compares the shown colours, not the stored bytes, since the file may come back in another
    // layout.
    EXPECT_EQ(Shown(loaded.record), Shown(image.record));

    // The window's low level, 3000, lies above its high level, 1000.
    EXPECT_EQ(
        FillWindowLevelLut(table.data(), 4096, 0, 0, 3000, 1000, 0, 11, 0, 4095, 0, kLevelsLinear | kLevelsInside),
        kErrorInvalidParameter);
    EXPECT_EQ(FillWindowLevelLut(nullptr, 4096, 0, 0, 0, 10, 0, 11, 0, 4095, 0, kLevelsLinear | kLevelsInside),
              kErrorInvalidParameter);
    EXPECT_EQ(ApplyWindowLevel(&image.record, 0, 11, table.data(), 4096, 1), kErrorBitsPerPixel)
        << "the image has colours now";
}

TEST(Libraries, FilesKeepPalettesAndDeepSamples)
{
    for (const auto& [bits, order, name] :
         {std::tuple(16, kOrderGray, L"deep.png"), std::tuple(16, kOrderGray, L"deep.tif"),
          std::tuple(8, kOrderBgr, L"palette.bmp"), std::tuple(4, kOrderBgr, L"four.png"),
          std::tuple(48, kOrderBgr, L"colour.png"), std::tuple(24, kOrderBgr, L"true.bmp")})
    {
        OwnedImage image(MakePicture(bits, kPictureSize, order));
        // Samples whose two bytes differ, which a file with the wrong byte order would swap.
        ASSERT_EQ(ChangeBrightness(&image.record, 123), kSuccess);
        const TempFile file(name);
        ASSERT_EQ(SaveFile(file.Path().c_str(), &image.record), kSuccess) << bits;
        // Wine's TIFF encoder has no 16-bit grey, and takes 48-bit colour, which keeps every bit all the same.
        const int kept = std::wstring_view(name).ends_with(L".tif") && bits == 16 ? 48 : bits;
        FileInfoRecord info;
        // The depth told without loading must agree with the depth of the loaded image below.
        ASSERT_EQ(GetFileInfo(file.Path().c_str(), &info, sizeof info, 0, nullptr), kSuccess);
        EXPECT_EQ(info.bitsPerPixel, kept);
        OwnedImage loaded(BitmapRecord{});
        ASSERT_EQ(LoadFile(file.Path().c_str(), &loaded.record, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr),
                  kSuccess);
        EXPECT_EQ(loaded.record.bitsPerPixel, kept);
        EXPECT_EQ(Shown(loaded.record), Shown(image.record)) << bits;
        if (bits == 16 || bits == 48)
        {
            // Samples in a pixel: one for 16-bit grey and three for 48-bit colour.
            const int samples = bits / 16;
            // Grey that came back as 48-bit colour has three samples for each original one, so
            // step is 3 and sample x is found at x * 3. In the other cases step is 1.
            const int step = kept / bits;
            std::vector<WORD> mine(kPictureSize.cx * samples);
            std::vector<WORD> read(kPictureSize.cx * samples * step);
            // Row lengths are given in bytes, while the vectors count 16-bit words.
            ASSERT_EQ(GetBitmapRow(&image.record, 3, mine.data(), kPictureSize.cx * bits / 8), kSuccess);
            ASSERT_EQ(GetBitmapRow(&loaded.record, 3, read.data(), kPictureSize.cx * kept / 8), kSuccess);
            for (std::size_t x = 0; x < mine.size(); ++x)
                ASSERT_EQ(read[x * step], mine[x]) << name << ", every one of the 16 bits, sample " << x;
        }
    }
}

TEST(Libraries, JpegKeepsGreyAndColourApartAndThePictureClose)
{
    // The third value is the depth after loading: deep grey drops to 8 bits, and a 4-bit palette
    // image becomes 24-bit colour.
    for (const auto& [bits, order, kept] : {std::tuple(24, kOrderBgr, 24), std::tuple(8, kOrderGray, 8),
                                            std::tuple(16, kOrderGray, 8), std::tuple(4, kOrderBgr, 24)})
    {
        OwnedImage image(MakePicture(bits, kPictureSize, order));
        const TempFile file(L"picture.jpg");
        ASSERT_EQ(SaveFile(file.Path().c_str(), &image.record), kSuccess) << bits;
        OwnedImage loaded(BitmapRecord{});
        ASSERT_EQ(LoadFile(file.Path().c_str(), &loaded.record, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr),
                  kSuccess);
        EXPECT_EQ(loaded.record.bitsPerPixel, kept) << bits;
        const Picture before = Shown(image.record);
        const Picture after = Shown(loaded.record);
        // The loop below uses one index for both pictures, so unequal sizes must end the test
        // here.
        ASSERT_EQ(after.size, before.size);
        double error = 0;
        // JPEG loses detail, so exact equality cannot be asked for. The differences of all three
        // channels are added up and divided by three times the number of pixels.
        for (std::size_t index = 0; index < before.pixels.size(); ++index)
            for (const int shift : {0, 8, 16})
                error += std::abs(int(before.pixels[index] >> shift & 0xFF) - int(after.pixels[index] >> shift & 0xFF));
        EXPECT_LT(error / (3 * before.pixels.size()), 8) << bits << ": the mean difference of a channel";
    }
}

TEST(Libraries, BadFilesLeaveTheRecordAndTheOldFile)
{
    OwnedImage image(MakePicture(24));
    const TempFile damaged(L"damaged.png");
    ASSERT_EQ(SaveFile(damaged.Path().c_str(), &image.record), kSuccess);
    std::vector<BYTE> bytes = damaged.Read();
    // Half of the file keeps a valid PNG start, so the failure comes from the picture data and not
    // from an unknown format.
    bytes.resize(bytes.size() / 2);
    damaged.Write(bytes);

    // A plain copy that shares the image with the owner above. It is not wrapped in an OwnedImage,
    // which would free the image twice.
    BitmapRecord untouched = image.record;
    EXPECT_LT(LoadFile(damaged.Path().c_str(), &untouched, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr), 0);
    // Comparing every byte shows that a failed load changes no field of the record, so the caller
    // can go on using its old image.
    EXPECT_EQ(std::memcmp(&untouched, &image.record, sizeof untouched), 0);

    const TempFile text(L"not a picture.png");
    text.Write({'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(LoadFile(text.Path().c_str(), &untouched, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr),
              kErrorFileFormat);
    const TempFile missing(L"no such picture.png");
    EXPECT_EQ(LoadFile(missing.Path().c_str(), &untouched, kBitmapRecordSize, 0, kOrderBgrOrGray, 0, nullptr),
              kErrorFileNotFound);

    // A save that fails keeps the old file.
    const TempFile kept(L"kept.bmp");
    kept.Write({'o', 'l', 'd'});
    BitmapRecord empty;
    // The record has no image to write, and this must be noticed before the existing file is
    // opened for writing or replaced.
    EXPECT_LT(SaveFile(kept.Path().c_str(), &empty), 0);
    EXPECT_EQ(kept.Read(), (std::vector<BYTE>{'o', 'l', 'd'}));
    // The path treats an existing file as a folder, so no file can be created there.
    EXPECT_LT(SaveFile((kept.Path() + L"\\inside a file.bmp").c_str(), &image.record), 0);
    EXPECT_LT(SaveFile(kept.Path().c_str(), nullptr), 0);
    EXPECT_EQ(kept.Read(), (std::vector<BYTE>{'o', 'l', 'd'}));
}

TEST(Libraries, DialogKernelLimitsNamesAndTexts)
{
    EXPECT_EQ(GetColorChannelLimit(kLimitHueMax), 360);
    for (const ColorChannelLimitIndex index :
         {kLimitSaturationMax, kLimitBrightnessMax, kLimitLightnessMax, kLimitCyanMax, kLimitMagentaMax,
          kLimitYellowMax, kLimitBlackMax, kLimitLabLMax})
        EXPECT_EQ(GetColorChannelLimit(index), 100) << index;
    EXPECT_EQ(GetColorChannelLimit(kLimitLabLMin), 0);
    // For this channel only the signs are checked: its range must reach to both sides of zero.
    EXPECT_LT(GetColorChannelLimit(kLimitLabAMin), 0);
    EXPECT_GT(GetColorChannelLimit(kLimitLabAMax), 0);

    // Follows the order that the exports need: ask for the length, make room for it and the
    // terminating zero, then fetch the text. A colour without a name has a length below 1 and
    // gives an empty string.
    const auto nameOf = [](COLORREF color) {
        const int length = GetColorNameLength(color);
        if (length < 1)
            return std::string();
        std::string name(length + 1, '?');
        EXPECT_EQ(GetColorName(color, name.data()), kSuccess);
        name.resize(length);
        return name;
    };
    EXPECT_EQ(nameOf(RGB(255, 0, 0)), "Red");
    EXPECT_EQ(nameOf(RGB(0x64, 0x95, 0xED)), "CornflowerBlue");
    EXPECT_EQ(nameOf(RGB(0x66, 0x33, 0x99)), "RebeccaPurple");
    EXPECT_EQ(nameOf(RGB(1, 2, 3)), "");

    // Only two colour spaces are asked for, so that the checks below can tell an initialized one
    // from one left out.
    EXPECT_EQ(InitDlgKernel(kInitRgb | kInitLab), kSuccess);
    EXPECT_EQ(IsDlgKernelInitialized(), 1);
    EXPECT_NE(IsLabColorSpaceInitialized(), 0);
    EXPECT_EQ(IsCmykColorSpaceInitialized(), 0);
    int length = 0;
    ASSERT_EQ(GetDialogStringLength(Text::BrightnessCaption, &length), kSuccess);
    std::string text(length + 1, '?');
    ASSERT_EQ(GetDialogString(Text::BrightnessCaption, text.data()), kSuccess);
    // c_str() ends at the first zero, so the extra place for the terminator does not count in the
    // comparison.
    EXPECT_EQ(text.c_str(), std::string("Brightness"));
    EXPECT_NE(GetDialogStringLength(static_cast<Text>(99999), &length), kSuccess);
    // Initializing again is allowed, and here it asks for all colour spaces.
    EXPECT_EQ(InitDlgKernel(kInitAllColorSpaces), kSuccess);
}

} // namespace
