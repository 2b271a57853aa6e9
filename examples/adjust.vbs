' adjust.vbs DIALOG INPUT [OUTPUT]: opens one of the colour dialogs on a picture, prints the values that the user
' chose, and on OK saves the adjusted picture to OUTPUT.
'
'     cscript //nologo adjust.vbs Brightness C:\Pictures\in.png C:\Pictures\out.png
'
' Needs mvcompanion.dll and mvrasterdlgclr.dll registered with the 32-bit regsvr32. Exit codes: 0 OK or Cancel,
' 1 wrong arguments, 2 unknown dialog, 3 the picture cannot be read, 4 the dialog failed, 5 the picture cannot be
' saved. Every call is checked here, since a script host may end a failed script with code 0. The script keeps to
' plain statements (no Execute, Eval, GetRef or StdErr), which every script host has.
Option Explicit

Const DIALOGS = "Brightness Contrast Hue Saturation Solarize Posterize HistoContrast BalanceColors GrayScale ColoredGray RemapIntensity RemapHue LocalHistoEqualize IntensityDetect GammaAdjustment Halftone ColorRes WindowLevel Color CustomizePalette"

' The flag words. Fifteen of the preview dialogs share their values: AUTOPROCESS 1, SHOW_CONTEXTHELP 2,
' SHOW_PREVIEW 4, SHOW_TOOL_ZOOMLEVEL 8, SHOW_TOOL_ONSCREEN 16, SHOW_TOOL_SHOWEFFECT 32, SHOW_TOOL_RESET 64.
' The on-screen tools hand the preview to the program that shows the dialog, which a script is not.
Const PREVIEW = &HF ' AUTOPROCESS | SHOW_CONTEXTHELP | SHOW_PREVIEW | SHOW_TOOL_ZOOMLEVEL
Const GAMMAADJUSTMENT_PREVIEW = &H1F ' the same | FORCELINKCHANNELS
Const COLORRES_PREVIEW = &H3F ' the same | SHOW_ORDER | SHOW_OPENPALFILE
Const WINDOWLEVEL_PREVIEW = &H1F ' the same | SHOW_RANGE
Const COLOR_ALL = &H1FFFF ' every part, colour space and colour model
Const CUSTOMIZEPALETTE_ALL = &H2FFFF ' every option but GENERATE_PALETTE

Dim args, picture, dlg, result
Set args = WScript.Arguments

Sub Fail(code, message)
    WScript.Echo "adjust.vbs: " & message
    WScript.Quit code
End Sub

' The COM error of the last call, as a sentence.
Function Reason()
    Reason = Err.Description
    If Reason = "" Then Reason = "error 0x" & Hex(Err.Number)
End Function

Sub Check(code, doing)
    If Err.Number <> 0 Then Fail code, doing & ": " & Reason()
End Sub

' Whether the user pressed OK, given what the Show method returned. A failed Show ends the script. Each Show is a
' statement of its own, since a failing condition would run the branch under Resume Next.
Function Shown(result)
    Check 4, "the dialog failed"
    If result <> 0 Then Fail 4, "the dialog failed with code " & (20000 - result)
    Shown = dlg.DialogStatus <> 101 ' 100 is OK, and 102 OK from a palette editor that made no palette
    If Shown Then WScript.Echo "OK, with" Else WScript.Echo "Cancelled: nothing changed."
End Function

Sub Report(name, value)
    WScript.Echo "    " & name & " = " & value
End Sub

' Opens Window Level on the levels that the picture holds, found from the greys that it shows at up to 64 x 64 points.
' Many 16-bit pictures hold fewer bits (CT and X-ray pictures often 12), and a fixed window would show them black.
Sub FitWindow()
    Dim highest, stepX, stepY, x, y, gray, darkest, lightest
    highest = 2 ^ picture.BitsPerPixel - 1
    stepX = Int((picture.Width + 63) / 64) : stepY = Int((picture.Height + 63) / 64)
    darkest = 255 : lightest = 0
    For y = 0 To picture.Height - 1 Step stepY
        For x = 0 To picture.Width - 1 Step stepX
            gray = picture.Pixel(x, y) And &HFF ' a grey picture shows its level, scaled to 0..255, in every channel
            If gray < darkest Then darkest = gray
            If gray > lightest Then lightest = gray
        Next
    Next
    Check 3, "cannot read the picture's levels"
    ' A shown grey stands for the levels within half a step of it.
    dlg.WindowLevelLow = Int((darkest - 0.5) * highest / 255)
    If dlg.WindowLevelLow < 0 Then dlg.WindowLevelLow = 0
    dlg.WindowLevelHigh = Int((lightest + 0.5) * highest / 255)
    If dlg.WindowLevelHigh > highest Then dlg.WindowLevelHigh = highest
    Check 4, "the dialog object does not take the window"
End Sub

If args.Count < 2 Or args.Count > 3 Then Fail 1, "usage: adjust.vbs DIALOG INPUT [OUTPUT]; the dialogs are " & DIALOGS

On Error Resume Next
Set picture = CreateObject("MERO.Companion")
Check 4, "the companion object is not registered"
picture.InitDialogs
Check 4, "the dialogs cannot be initialised"
picture.Load args(1)
Check 3, "cannot read the picture " & args(1)
Set dlg = CreateObject("MERORasterDlgClr.MERORasterDlgClr")
Check 4, "the dialog object is not registered"
dlg.Bitmap = picture.Bitmap
Check 4, "the dialog object does not take the picture"
WScript.Echo "Opening " & args(0) & " on " & args(1) & " (" & picture.Width & " x " & picture.Height & ", " & _
    picture.BitsPerPixel & " bits)"

' One case a dialog: its flag word, the values it opens with, its Show method, and what it hands back. The comment
' of each case gives the dialog's name and the picture it opens on best ("colorful" or "gray16", for those who have
' no picture at hand).
Select Case LCase(args(0))
Case "brightness" ' Brightness, colorful
    dlg.UIFlags = PREVIEW
    dlg.Change = 250
    result = dlg.ShowBrightnessDlg(0)
    If Shown(result) Then Report "Change", dlg.Change
Case "contrast" ' Contrast, colorful
    dlg.UIFlags = PREVIEW
    dlg.Change = 300
    result = dlg.ShowContrastDlg(0)
    If Shown(result) Then Report "Change", dlg.Change
Case "hue" ' Hue, colorful
    dlg.UIFlags = PREVIEW
    dlg.Angle = 90
    result = dlg.ShowHueDlg(0)
    If Shown(result) Then Report "Angle", dlg.Angle
Case "saturation" ' Saturation, colorful
    dlg.UIFlags = PREVIEW
    dlg.Change = -500
    result = dlg.ShowSaturationDlg(0)
    If Shown(result) Then Report "Change", dlg.Change
Case "solarize" ' Solarize, colorful
    dlg.UIFlags = PREVIEW
    dlg.Threshold = 128
    result = dlg.ShowSolarizeDlg(0)
    If Shown(result) Then Report "Threshold", dlg.Threshold
Case "posterize" ' Posterize, colorful
    dlg.UIFlags = PREVIEW
    dlg.Levels = 6
    result = dlg.ShowPosterizeDlg(0)
    If Shown(result) Then Report "Levels", dlg.Levels
Case "histocontrast" ' HistoContrast, colorful
    dlg.UIFlags = PREVIEW
    dlg.Change = 400
    result = dlg.ShowHistoContrastDlg(0)
    If Shown(result) Then Report "Change", dlg.Change
Case "balancecolors" ' BalanceColors, colorful
    dlg.UIFlags = PREVIEW
    dlg.RedToRed = 1 : dlg.GreenToGreen = 0.8 : dlg.GreenToBlue = 0.2 : dlg.BlueToBlue = 1 ' fractions of 1
    result = dlg.ShowBalanceColorsDlg(0)
    If Shown(result) Then
        Report "RedToRed", dlg.RedToRed : Report "RedToGreen", dlg.RedToGreen : Report "RedToBlue", dlg.RedToBlue
        Report "GreenToRed", dlg.GreenToRed : Report "GreenToGreen", dlg.GreenToGreen
        Report "GreenToBlue", dlg.GreenToBlue : Report "BlueToRed", dlg.BlueToRed
        Report "BlueToGreen", dlg.BlueToGreen : Report "BlueToBlue", dlg.BlueToBlue
    End If
Case "grayscale" ' GrayScale, colorful
    dlg.UIFlags = PREVIEW
    dlg.RedFactor = 299 : dlg.GreenFactor = 587 : dlg.BlueFactor = 114
    result = dlg.ShowGrayScaleDlg(0)
    If Shown(result) Then
        Report "RedFactor", dlg.RedFactor : Report "GreenFactor", dlg.GreenFactor : Report "BlueFactor", dlg.BlueFactor
    End If
Case "coloredgray" ' ColoredGray, colorful
    dlg.UIFlags = PREVIEW
    dlg.RedFactor = 299 : dlg.GreenFactor = 587 : dlg.BlueFactor = 114
    dlg.RedGrayFactor = 200 : dlg.GreenGrayFactor = 0 : dlg.BlueGrayFactor = -200
    result = dlg.ShowColoredGrayDlg(0)
    If Shown(result) Then
        Report "RedFactor", dlg.RedFactor : Report "GreenFactor", dlg.GreenFactor : Report "BlueFactor", dlg.BlueFactor
        Report "RedGrayFactor", dlg.RedGrayFactor : Report "GreenGrayFactor", dlg.GreenGrayFactor
        Report "BlueGrayFactor", dlg.BlueGrayFactor
    End If
Case "remapintensity" ' RemapIntensity, colorful
    dlg.UIFlags = PREVIEW
    dlg.Channel = 0
    result = dlg.ShowRemapIntensityDlg(0)
    If Shown(result) Then
        Report "Channel", dlg.Channel : Report "RemapTableSize", dlg.RemapTableSize
    End If
Case "remaphue" ' RemapHue, colorful
    dlg.UIFlags = PREVIEW
    result = dlg.ShowRemapHueDlg(0)
    If Shown(result) Then Report "RemapHueTablesSize", dlg.RemapHueTablesSize
Case "localhistoequalize" ' LocalHistoEqualize, colorful
    dlg.UIFlags = PREVIEW
    dlg.RectangleWidth = 32 : dlg.RectangleHeight = 32 : dlg.XExtension = 8 : dlg.YExtension = 8
    dlg.SmoothSize = 9 ' the rectangles fade into each other over nine pixels
    result = dlg.ShowLocalHistoEqualizeDlg(0)
    If Shown(result) Then
        Report "RectangleWidth", dlg.RectangleWidth : Report "RectangleHeight", dlg.RectangleHeight
        Report "XExtension", dlg.XExtension : Report "YExtension", dlg.YExtension
        Report "ColorSpace", dlg.ColorSpace : Report "SmoothSize", dlg.SmoothSize
    End If
Case "intensitydetect" ' IntensityDetect, colorful
    dlg.UIFlags = PREVIEW
    dlg.Low = 64 : dlg.High = 192 : dlg.InColor = &HFFFFFF : dlg.OutColor = 0
    result = dlg.ShowIntensityDetectDlg(0)
    If Shown(result) Then
        Report "Low", dlg.Low : Report "High", dlg.High : Report "IntensityChannel", dlg.IntensityChannel
        Report "InColor", Hex(dlg.InColor) : Report "OutColor", Hex(dlg.OutColor)
    End If
Case "gammaadjustment" ' GammaAdjustment, colorful
    dlg.UIFlags = GAMMAADJUSTMENT_PREVIEW
    dlg.GammaRedValue = 150 : dlg.GammaGreenValue = 100 : dlg.GammaBlueValue = 70
    result = dlg.ShowGammaAdjustmentDlg(0)
    If Shown(result) Then
        Report "GammaRedValue", dlg.GammaRedValue : Report "GammaGreenValue", dlg.GammaGreenValue
        Report "GammaBlueValue", dlg.GammaBlueValue
    End If
Case "halftone" ' Halftone, colorful
    dlg.UIFlags = PREVIEW
    dlg.HalftoneType = 3 : dlg.Angle = 4500 : dlg.Dimension = 8
    result = dlg.ShowHalftoneDlg(0)
    If Shown(result) Then
        Report "HalftoneType", dlg.HalftoneType : Report "Angle", dlg.Angle : Report "Dimension", dlg.Dimension
    End If
Case "colorres" ' ColorRes, colorful
    dlg.UIFlags = COLORRES_PREVIEW
    dlg.BitsPerPixel = 4
    result = dlg.ShowColorResDlg(0)
    If Shown(result) Then
        Report "BitsPerPixel", dlg.BitsPerPixel : Report "DitherFlags", dlg.DitherFlags
        Report "PaletteFlags", dlg.PaletteFlags
    End If
Case "windowlevel" ' WindowLevel, gray16
    dlg.UIFlags = WINDOWLEVEL_PREVIEW
    dlg.LowBit = 0 : dlg.HighBit = picture.BitsPerPixel - 1 ' every bit of the picture's levels
    FitWindow
    dlg.WindowLevelFlags = &H11 ' FILL_LUT_INSIDE | FILL_LUT_LINEAR
    dlg.StartColor = 0 : dlg.EndColor = &HFFFFFF
    result = dlg.ShowWindowLevelDlg(0)
    If Shown(result) Then
        Report "WindowLevelLow", dlg.WindowLevelLow : Report "WindowLevelHigh", dlg.WindowLevelHigh
        Report "WindowLevelFactor", dlg.WindowLevelFactor : Report "WindowLevelFlags", dlg.WindowLevelFlags
    End If
Case "color" ' Color, colorful
    dlg.UIFlags = COLOR_ALL
    dlg.SelectedColor = &HCC6633
    result = dlg.ShowColorDlg(0)
    If Shown(result) Then
        Report "SelectedColor", Hex(dlg.SelectedColor) : Report "ColorSpace", dlg.ColorSpace
        Report "ColorModel", dlg.ColorModel
    End If
Case "customizepalette" ' CustomizePalette, colorful
    dlg.UIFlags = CUSTOMIZEPALETTE_ALL
    result = dlg.ShowCustomizePaletteDlg(0)
    If Shown(result) Then Report "ApplyPaletteWhenExit", dlg.ApplyPaletteWhenExit
Case Else
    Fail 2, "there is no dialog """ & args(0) & """; the dialogs are " & DIALOGS
End Select
Check 4, "the dialog failed"

If dlg.DialogStatus <> 101 And args.Count = 3 Then
    picture.Save args(2)
    Check 5, "cannot save " & args(2)
    WScript.Echo "Saved " & args(2)
End If
WScript.Quit 0
