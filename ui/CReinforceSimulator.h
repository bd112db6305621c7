#pragma once

#include "dialog/Controls.h"
#include "dialog/Dialog.h"
#include "input/PriceFile.h"
#include "reinforce/ReinforceControls.h"
#include "reinforce/ReinforceModel.h"

// The page behind the main window's first tab: binds the reinforcement state
// to the fields of dialog 103, routes the controls' events to the rules and
// carries out the control operations they ask for.
class CReinforceSimulator : public Dialog, private ReinforceControls {
public:
    CReinforceSimulator();

    ReinforceModel& Model() { return m_model; }
    const ReinforceModel& Model() const { return m_model; }

    void OnReinforce() { m_model.OnReinforce(); }
    void OnReset() { m_model.OnReset(); }
    void OnSpecialMaterial() { m_model.OnSpecialMaterial(); }
    void OnChangeLevel() { m_model.OnChangeLevel(); }
    void OnFixMax() { m_model.OnFixMax(); }
    void OnApplyPrices() { m_model.OnApplyPrices(); }

    // The price fields as the page would read them, in the order of
    // kPriceKeys; empty for a field that holds no price.
    GivenPrices PriceFields() const;
    // Types the prices given into their fields and presses "적용"; the
    // other fields keep what they hold.
    void EnterPrices(const GivenPrices& prices);

    SliderCtrl m_sliderGrace;
    SliderCtrl m_sliderBlessing;
    SliderCtrl m_sliderProtection;
    ComboCtrl m_comboGear;
    EditCtrl m_editLog;
    ButtonCtrl m_btnSpecial;
    EditCtrl m_editLevel;

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    // The solar figures follow the thumbs: a move, or the page being shown.
    void OnTrackbarsMoved() override { m_model.OnSliderCustomDraw(); }

    // What the rules ask of the page.
    bool UpdateData(bool bSaveAndValidate) override;
    int GearSelection() override { return m_comboGear.GetCurSel(); }
    void SetSliderPos(SolarSlider slider, int32_t pos) override;
    void SetSliderRangeMax(SolarSlider slider, int32_t max) override;
    int32_t SliderRangeMax(SolarSlider slider) override;
    void EnableSpecialMaterial(bool enable) override { m_btnSpecial.EnableWindow(enable); }
    void SetLevelReadOnly(bool readOnly) override { m_editLevel.SetReadOnly(readOnly); }
    void ShowMessage(const std::string& text) override { MessageBox(text); }
    void ScrollLogToEnd() override { m_editLog.LineScroll(m_editLog.GetLineCount()); }

private:
    SliderCtrl& Slider(SolarSlider slider);

    ReinforceModel m_model;
};
