#pragma once

#include "effects/model/color_res_choices.h"
#include "framework/preview/preview_dialog.h"
#include "platform/ui/controls.h"

// Color Resolution: converts the image to another depth, with a dithering and a palette or with a byte order.
class CMVColorResDlg : public CMVPreviewDialog
{
public:
    CMVColorResDlg(BitmapRecord* image, CWnd* parent);

    // A depth that the kernel does not know opens the dialog at the image's own.
    int SetParams(const ColorResDlgParams* params);

    // A palette that comes back in the record stays the dialog's.
    int GetParams(ColorResDlgParams* params);

private:
    void DoDataExchange() override;
    void LoadTexts() override;
    bool OnInitDialog() override;
    void UpdateControlsByFlags() override;
    void ArrangeViewersForPaletteDisplay();
    void UpdateControlsByDepth();

    void OnBitsPerPixelChange();
    void OnOpenPaletteFile();
    void Choose(int& choice, const CComboBox& list);
    ColorResEntries CurrentPaletteEntries() const;

    PaletteColors SuppliedColors() const;
    CPalette BuildSuppliedPalette() const;
    CPalette BuildResultPalette() const;
    int SuppliedEntryCount() const;
    bool ApplyEffect(CMVBitmap& bitmap) override;
    int ApplyToHostImage(BitmapRecord& image) override;

    CComboBox m_depthList;
    CComboBox m_ditherList;
    CComboBox m_paletteList;
    CComboBox m_orderList;

    DWORD m_shownChoices = 0;
    ColorResChoices m_choices;
    PaletteColors m_fileColors; // empty until a file has been read
    CPalette m_resultPalette;
    bool m_convertedHostImage = false; // by OK, with the current choices
    // The palette of the last preview, and the choices that it was made with.
    struct PreviewPalette
    {
        ColorResChoices choices;
        std::vector<COLORREF> colors;
    };
    std::optional<PreviewPalette> m_previewPalette;
};
