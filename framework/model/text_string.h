#pragma once

#include <algorithm>
#include <string>

// A string with the two forgiving operations that the numeric edit works with. Positions are ints, -1 for none.
class CMVString : public std::wstring
{
public:
    CMVString() = default;
    CMVString(std::wstring text) : std::wstring(std::move(text)) {}

    int GetLength() const { return static_cast<int>(size()); }

    int Find(wchar_t character, int start = 0) const { return static_cast<int>(find(character, start)); }

    // Removes what there is of the range, and returns the length from before.
    int Delete(int index, int count)
    {
        const int length = GetLength();
        if (count > 0 && index < length)
            erase(std::max(index, 0), count);
        return length;
    }
};
