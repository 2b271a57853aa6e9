/*
 * Lets the user pick palette files and moves colours between them and memory. Reading and writing
 * turn a CFileException into a message box and an empty or false result, so callers need only
 * stop.
 */
#include "color/palette/palette_files.h"

#include "color/model/palette_file.h"
#include "framework/dialog_text.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/files.h"

#include <commdlg.h>

namespace {

constexpr DWORD kFileDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;

} // namespace

std::optional<std::wstring> ChoosePaletteFileToOpen(HWND owner, Text filter)
{
    return ChooseFileToOpen(owner, {.filter = LoadDialogString(filter), .flags = kFileDialogFlags | OFN_FILEMUSTEXIST});
}

std::optional<std::wstring> ChoosePaletteFileToSave(HWND owner)
{
    // The user confirms overwriting in the file dialog, so WritePaletteFile does not ask again. A
    // name typed without an extension gets the default one: "trial" becomes "trial.mvp".
    return ChooseFileToSave(owner, {.filter = LoadDialogString(Text::PaletteSaveFilter),
                                    .flags = kFileDialogFlags | OFN_OVERWRITEPROMPT,
                                    .defaultExtension = L"mvp"});
}

std::optional<PaletteColors> ReadPaletteFile(HWND owner, const std::wstring& path, const PaletteReaderTraits& reader)
{
    try
    {
        const auto colors = ParsePaletteFile(ReadFileStart(path, kPaletteFileLimit));
        // A file that cannot be parsed and, for a reader that needs colours, one with none share
        // the same message. Otherwise an empty palette is a valid result.
        if (colors && !(reader.needsColors && colors->empty()))
            return colors;
        ShowDialogMessage(owner, LoadDialogString(reader.badFile), reader.badFileCaption, reader.icon);
    }
    catch (const CFileException& error)
    {
        ShowDialogMessage(owner, error.message, reader.errorCaption, reader.icon);
    }
    return std::nullopt;
}

bool WritePaletteFile(HWND owner, const std::wstring& path, const PaletteColors& colors)
{
    try
    {
        WriteWholeFile(path, FormatPaletteFile(colors));
        return true;
    }
    catch (const CFileException& error)
    {
        ShowDialogMessage(owner, error.message, Text::PaletteWriteErrorCaption);
        return false;
    }
}
