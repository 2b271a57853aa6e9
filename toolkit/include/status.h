#pragma once

// What the toolkit's libraries return: 1 for success and a negative code for an error.
enum ToolkitStatus : int
{
    kSuccess = 1,
    kGeneralFailure = 0,
    kErrorNoMemory = -1,
    kErrorNoBitmap = -2,
    kErrorFileRead = -7,
    kErrorFileWrite = -8,
    kErrorFileFormat = -9,
    kErrorFileNotFound = -10,
    kErrorInvalidParameter = -13,
    kErrorFileOpen = -14,
    kErrorFeatureNotAvailable = -16,
    kErrorBitsPerPixel = -27,
    kErrorUserAbort = -100,
    kErrorDialogFailed = -150,
    kErrorDialogsNotInitialized = -152,
    kErrorColorNotInitialized = -153,
    kErrorStructureSize = -789,
    kErrorSignedData = -1360,
};
