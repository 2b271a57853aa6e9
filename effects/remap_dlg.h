#pragma once

#include "effects/model/curve_file.h"
#include "framework/controls/bitmap_button.h"
#include "framework/controls/curve_ctrl.h"
#include "framework/controls/image_combo_box.h"
#include "framework/controls/value_combo.h"
#include "framework/preview/preview_dialog.h"

#include <array>

// All that tells the two Remap dialogs apart but for what each does with its tables, and the mask of Remap Hue.
struct RemapTraits
{
    struct Channel
    {
        Text name;
        COLORREF curveColor = RGB(255, 255, 255);
    };

    struct FlipButton
    {
        int id;
        UINT bitmap;
        Text tip;
        CurveFlip how;
    };

    struct File
    {
        CurveFileFormat format;
        const wchar_t* extension;
        Text loadFilter;
        Text saveFilter;
        Text loadErrorCaption;
        Text saveErrorCaption;
        Text badFile;
    };

    PreviewDialogTraits dialog;
    Text caption;
    std::array<ControlText, 5> labels; // the two groups and the labels of the lists and the factor
    int curve;
    int channelList;
    int modeList;
    int factor;
    int pointerX;
    int pointerY;
    ControlText reset;
    ControlText resetAll;
    ControlText load;
    ControlText save;
    std::array<FlipButton, 3> flips;
    std::span<const Channel> channels;
    std::array<Text, 4> modeNames; // smooth, segments, exponential, logarithmic
    UINT modeImages;
    File file;
};

// What the two Remap dialogs share: one curve a channel, of which the editor shows one, a lookup table that always
// matches each, and the files that the curves are saved in.
class CMVRemapDlg : public CMVPreviewDialog
{
protected:
    // Either dialog has four tables. Those of the channels come first.
    static constexpr int kTableCount = 4;

    CMVRemapDlg(const RemapTraits& traits, BitmapRecord* image, CWnd* parent);

    int TableSize() const { return m_tableSize; }
    std::span<int> Table(int index) { return m_tables[index]; }
    int Channel() const { return m_channel; }
    void SetFirstChannel(int channel) { m_channel = channel; }

    // For GetParams. Unless the effect was applied, `blocks` receive copies of the tables in fixed global blocks, which
    // the caller frees even after a failure.
    template <class Params>
    int GetRemapParams(Params& params, const std::array<int**, kTableCount>& blocks) const
    {
        if (const int failed = TablesResult(); failed != kSuccess)
            return failed;
        if (!IsAutoProcess())
        {
            if (!CopyTables(blocks))
                return kErrorNoMemory;
            params.tableSize = m_tableSize;
        }
        return GetCommonParams(params);
    }

    void DoDataExchange() override;
    void LoadTexts() override;

    // A derived dialog goes on with its own controls and FinishInitDialog.
    bool OnInitDialog() override;

    // What the derived dialog does with its tables, which are known to match the curves.
    virtual bool Remap(CMVBitmap& bitmap) = 0;
    virtual int RemapHostImage(BitmapRecord& image) = 0;

private:
    // A table that could not be filled must not reach an image: its failure becomes the dialog's result.
    bool ApplyEffect(CMVBitmap& bitmap) final;
    int ApplyToHostImage(BitmapRecord& image) final;
    int TablesResult() const;

    bool AllocateTables();
    bool CopyTables(const std::array<int**, kTableCount>& blocks) const;
    void InitLists();
    void InitFlipButtons();

    Curve& CurrentCurve() { return m_curves[m_channel]; }
    void BuildCurveTables();
    void FillTable(int channel);
    void LoadChannelCurve();
    void ShowModeControls();
    void DisableResetButton(int id);

    void OnCurveChanged();
    void OnPointerMoved();
    void OnChannelChanged();
    void OnModeChanged();
    void OnFactorChanged();
    void OnReset();
    void OnResetAll();

    void OnSave();
    void OnLoad();
    bool WriteCurveFile(const std::wstring& path);
    bool ReadCurveFile(const std::wstring& path);

    const RemapTraits& m_traits;
    int m_tableSize;
    int m_channel = 0;
    std::vector<Curve> m_curves;
    std::array<std::vector<int>, kTableCount> m_tables;
    std::vector<int> m_fillResults; // the library's code for each channel's table

    CMVCurveCtrl m_editor;
    CComboBox m_channelList;
    CMVImageComboBox m_modeList;
    CMVValueCombo m_factorBox{-kMaxCurveFactor, kMaxCurveFactor, kDefaultCurveFactor};
    std::array<CMVBitmapButton, 3> m_flipButtons;
};
