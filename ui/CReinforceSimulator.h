#pragma once

#include "dialog/Controls.h"
#include "dialog/Dialog.h"
#include "reinforce/ReinforceControls.h"
#include "reinforce/ReinforceModel.h"

class QShowEvent;

// The reinforcement page behind the main window's first tab. The rules live in
// ReinforceModel; the page binds its members to the controls, routes the
// controls' events to them and carries out the control operations they ask for.
class CReinforceSimulator : public Dialog, private ReinforceControls, public ReinforceModel {
public:
    CReinforceSimulator();

    // Handlers of the message map. Each runs its rule to completion, then the
    // solar recomputation if a trackbar's thumb moved meanwhile.
    void OnReinforce();
    void OnReset();
    void OnSpecialMaterial();
    void OnChangeLevel();
    void OnSliderCustomDraw();
    void OnFixMax();
    void OnApplyPrices();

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
    void showEvent(QShowEvent* pEvent) override;

    // The control operations the rules ask for.
    bool UpdateData(bool bSaveAndValidate) override;
    int GearSelection() override;
    void SetSliderPos(SolarSlider slider, int32_t pos) override;
    void SetSliderRangeMax(SolarSlider slider, int32_t max) override;
    int32_t SliderRangeMax(SolarSlider slider) override;
    void EnableSpecialMaterial(bool enable) override;
    void SetLevelReadOnly(bool readOnly) override;
    void ShowMessage(const std::string& text) override;
    void ScrollLogToEnd() override;

private:
    SliderCtrl& Slider(SolarSlider slider);
    void WatchSliders();
    void OnThumbMoved();
    void RequestSliderRedraw();
    template <class Step>
    void Handle(Step step);
    void RedrawSliders();

    int m_nHandlerDepth = 0;
    bool m_bThumbMoved = false;
    bool m_bRedrawQueued = false;
    bool m_bRangeChanging = false;
};
