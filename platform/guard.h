#pragma once

// Runs the body and answers onFailure if it throws. Every COM method, export and window procedure goes through
// here, since an exception must never unwind through Windows or the host.
template <class R, class F>
R Guard(R onFailure, F&& body) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        return onFailure;
    }
}
