' brighten.vbs INPUT OUTPUT: lets the user brighten a picture, and saves it on OK.
Option Explicit
Dim picture, dialogs, result
Set picture = CreateObject("MERO.Companion")  ' loads, holds and saves the image
picture.InitDialogs
picture.Load WScript.Arguments(0)

Set dialogs = CreateObject("MERORasterDlgClr.MERORasterDlgClr")
dialogs.Bitmap = picture.Bitmap               ' shared: the dialog works on the companion's image
dialogs.UIFlags = &HF                         ' AUTOPROCESS, SHOW_CONTEXTHELP, SHOW_PREVIEW, SHOW_TOOL_ZOOMLEVEL
dialogs.Change = 250                          ' +25 %, in tenths of a percent
result = dialogs.ShowBrightnessDlg(0)         ' 0: no owner window; a failure raises an error
If dialogs.DialogStatus = 100 Then            ' OK: the image is brighter, and Change holds the user's choice
    WScript.Echo "Change = " & dialogs.Change
    picture.Save WScript.Arguments(1)
    WScript.Echo "Saved " & WScript.Arguments(1)
Else
    WScript.Echo "Cancelled"
End If
dialogs.Bitmap = 0                            ' let go of the image before its owner goes
