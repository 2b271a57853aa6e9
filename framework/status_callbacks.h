#pragma once

#include "toolkit/include/mvcore.h"

// Installs one of the raster kernel's two progress callbacks, or none, until the scope ends.
template <decltype(&SetStatusCallback) Exchange>
class [[nodiscard]] ScopedKernelCallback
{
public:
    explicit ScopedKernelCallback(StatusCallback callback = nullptr, void* user = nullptr)
    {
        Exchange(callback, user, &m_previous, &m_previousUser);
    }
    ScopedKernelCallback(const ScopedKernelCallback&) = delete;
    ScopedKernelCallback& operator=(const ScopedKernelCallback&) = delete;
    ~ScopedKernelCallback() { Exchange(m_previous, m_previousUser, nullptr, nullptr); }

private:
    StatusCallback m_previous = nullptr;
    void* m_previousUser = nullptr;
};

// In force while an effect is computed.
using ScopedStatusCallback = ScopedKernelCallback<SetStatusCallback>;

// In force while an image is copied.
using ScopedCopyStatusCallback = ScopedKernelCallback<SetCopyStatusCallback>;
