#pragma once

#include "tests/support/driver.h"
#include "tests/support/host.h"

#include <gtest/gtest.h>

enum class ImageNeed
{
    None,
    Any,
    DeepGray,
};

struct DialogCase
{
    const char* name;
    ShowMethod show;
    long allFlags;
    ImageNeed image = ImageNeed::Any;
    int okStatus = kDlgOk; // the DialogStatus after OK
};

void PrintTo(const DialogCase& dialog, std::ostream* out);

const std::vector<DialogCase>& AllDialogCases();

// Gives the host a fresh picture that suits the dialog, every flag, and values with which the effect changes it.
void Prepare(Host& host, const DialogCase& dialog);

// Shows the dialog and presses a button as soon as no preview runs. Unlike Drive, it does not mind when no dialog
// opens. Gives the short result.
short ShowAndClose(const Host& host, ShowMethod show, int button);

// A test that runs once for each of the twenty dialogs.
class EveryDialog : public testing::TestWithParam<DialogCase>
{
protected:
    EveryDialog() { Prepare(host, subject); }

    const DialogCase& subject = GetParam();
    Host host;
};
