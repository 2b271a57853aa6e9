#pragma once

// What the raster kernel exports to the toolkit's other libraries, which are built and delivered with it. They use it
// through operation.h.

#include "toolkit/imaging/image.h"
#include "toolkit/include/mvcore.h"

extern "C" {

// A locked image stays in memory even if its record is freed or given another image meanwhile.
int WINAPI LockBitmapImage(const BitmapRecord* record, imaging::Image** image);
void WINAPI UnlockBitmapImage(imaging::Image* image);

// Both move from the image. See StoreImage and ReplaceImage.
int WINAPI StoreBitmapImage(BitmapRecord* record, imaging::Image* image);
int WINAPI ReplaceBitmapImage(BitmapRecord* record, imaging::Image* image);

// Answers for the callback, unless this thread is inside it already.
int WINAPI CallStatusCallback(StatusCallback callback, int percent, void* user);
}
