#pragma once

// Marks the calling thread as a user of the module, and starts the user-interface layer for the first such thread.
// That is too much work for DllMain, so it waits for the first dialog. A failed start leaves neither mark nor count
// behind: the next call tries again.
bool EnsureModuleInitialised();
