/*
 * Converts color records to RGB through the dialog kernel and fills the full set of records from
 * one RGB color.
 */
#include "color/spaces/color_records.h"

#include "toolkit/include/mvuikern.h"

namespace {

template <class Record>
RgbColorRecord Converted(const Record& color, int(WINAPI* convert)(const Record*, RgbColorRecord*))
{
    RgbColorRecord rgb;
    convert(&color, &rgb);
    return rgb;
}

} // namespace

RgbColorRecord ToRgbRecord(const HsbColorRecord& hsb)
{
    return Converted(hsb, ConvertHsbToRgb);
}

RgbColorRecord ToRgbRecord(const CmyColorRecord& cmy)
{
    return Converted(cmy, ConvertCmyToRgb);
}

RgbColorRecord ToRgbRecord(const CmykColorRecord& cmyk)
{
    return Converted(cmyk, ConvertCmykToRgb);
}

RgbColorRecord ToRgbRecord(const LabColorRecord& lab)
{
    return Converted(lab, ConvertLabToRgb);
}

// The other constructors delegate to this one and then put their own record back over the
// converted one. The conversions read the member rgb, which the initializer has already set.
ColorRecords::ColorRecords(const RgbColorRecord& color) : rgb(color)
{
    ConvertRgbToHsb(&rgb, &hsb);
    ConvertRgbToCmyk(&rgb, &cmyk);
    ConvertRgbToLab(&rgb, &lab);
}
