#pragma once

#include <cstdint>
#include <string>

enum class SolarSlider { Grace, Blessing, Protection };

// The few control operations the reinforcement rules need. The page implements
// them on its widgets; tests implement them with a recording fake.
class ReinforceControls {
public:
    virtual ~ReinforceControls() = default;

    // true: read the page (controls into members); false: write it back.
    // A read stops at a field it cannot read and returns false; the rules go
    // on with the members as they then stand, so they never look.
    virtual bool UpdateData(bool bSaveAndValidate) = 0;

    // The gear combo box: -1 nothing chosen, 0 weapon, 1 armour.
    virtual int GearSelection() = 0;

    // Moves the thumb and redraws the trackbar.
    virtual void SetSliderPos(SolarSlider slider, int32_t pos) = 0;
    // Sets the range maximum without redrawing; the minimum stays 0.
    virtual void SetSliderRangeMax(SolarSlider slider, int32_t max) = 0;
    virtual int32_t SliderRangeMax(SolarSlider slider) = 0;

    virtual void EnableSpecialMaterial(bool enable) = 0;
    virtual void SetLevelReadOnly(bool readOnly) = 0;

    // A modal message box with an OK button, owned by the page.
    virtual void ShowMessage(const std::string& text) = 0;

    // Brings the log's newest line into view.
    virtual void ScrollLogToEnd() = 0;
};
