' Drives the registered object as a script host does. Prints "ok WHAT" or what went wrong, one line a check, and
' "finished" at its end: a script that stops early prints nothing more, and cscript still ends with code 0.
' Argument: a picture file for the companion to load.
Option Explicit

Sub Check(what, actual, expected)
    If CStr(actual) = CStr(expected) Then
        WScript.Echo "ok " & what
    Else
        WScript.Echo what & ": got '" & actual & "', expected '" & expected & "'"
    End If
End Sub

' What the last failure left in Err, cleared.
Function Raised()
    Raised = Err.Number & " " & Err.Description & " " & Err.Source
    Err.Clear
End Function

Const Source = "MERORasterDlgClr.MERORasterDlgClr.140"
Const BRIGHTNESS_AUTOPROCESS = 1

Dim dialogs, companion, result
Set dialogs = CreateObject("MERORasterDlgClr.MERORasterDlgClr")
Set companion = CreateObject("MERO.Companion")

Check "defaults", dialogs.HighBit & " " & dialogs.StartColor & " " & dialogs.DialogStatus & " " & _
    dialogs.EnableMethodErrors & " " & dialogs.Bitmap, "11 255 100 True 0"

dialogs.Change = -250
dialogs.RedToGreen = 0.375
dialogs.EnableZoomToFit = 1
dialogs.UserPaletteCount = 16
dialogs.UserPalette(15) = &H123456
dialogs.ItemsCount = 2
dialogs.ItemDescription(1) = "Coarse dots"
dialogs.DitherFlags = &H50000
Check "values read back", dialogs.Change & " " & dialogs.RedToGreen & " " & dialogs.EnableZoomToFit & " " & _
    Hex(dialogs.UserPalette(15)) & " " & dialogs.ItemDescription(1) & " " & dialogs.DitherFlags, _
    "-250 0.375 True 123456 Coarse dots 5"

On Error Resume Next
dialogs.UserPalette(16) = 0
Check "an index out of range", Raised(), "20013 MERO Error: Invalid parameter passed " & Source
result = dialogs.ShowBrightnessDlg(0)
Check "a dialog before the kernel is initialised", Raised(), _
    "20152 MERO Error: You did not initialize the dialogs " & Source

companion.InitDialogs
dialogs.UIFlags = BRIGHTNESS_AUTOPROCESS
result = dialogs.ShowBrightnessDlg(0)
Check "a dialog without an image", Raised(), "20002 MERO Error: Invalid bitmap handle " & Source

dialogs.EnableMethodErrors = False
dialogs.ItemsCount = -1
Check "a silenced error", Err.Number & " " & dialogs.ItemsCount, "0 2"
result = dialogs.ShowBrightnessDlg(0)
Check "a silenced dialog error", Err.Number & " " & result & " " & dialogs.DialogStatus, "0 20002 100"

companion.Load WScript.Arguments(0)
dialogs.Bitmap = companion.Bitmap
Check "an image shared by the companion", Err.Number & " " & (dialogs.Bitmap = companion.Bitmap), "0 True"
dialogs.Bitmap = 12345
Check "a handle that names nothing", Raised(), "20002 MERO Error: Invalid bitmap handle " & Source
Check "the image after a bad handle", dialogs.Bitmap = companion.Bitmap, True
dialogs.Bitmap = 0
Check "no image", Err.Number & " " & dialogs.Bitmap & " " & (companion.Bitmap <> 0), "0 0 True"

WScript.Echo "finished"
