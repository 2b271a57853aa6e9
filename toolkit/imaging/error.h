#pragma once

#include "toolkit/include/status.h"

namespace imaging {

// Ends an operation. The export that began it answers with the status.
struct Error
{
    ToolkitStatus status;
};

inline void Require(bool condition, ToolkitStatus otherwise = kErrorInvalidParameter)
{
    if (!condition)
        throw Error{otherwise};
}

} // namespace imaging
