#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "reinforce/ReinforceControls.h"
#include "reinforce/ReinforceModel.h"

// Stands in for the page: trackbars that hold a position within their range,
// the gear choice, the two switches, and a record of every operation in order.
// `onRead` plays what the user typed, applied at each read of the page.
class FakeReinforceControls : public ReinforceControls {
public:
    ReinforceModel* pModel = nullptr;
    int gear = -1;
    std::array<int32_t, 3> pos{};
    std::array<int32_t, 3> rangeMax{};
    bool specialEnabled = true;
    bool levelReadOnly = true;
    std::vector<std::string> calls;
    std::function<void(ReinforceModel&)> onRead;

    bool UpdateData(bool bSaveAndValidate) override {
        calls.push_back(bSaveAndValidate ? "read" : "write");
        ReinforceModel& m = *pModel;
        if (bSaveAndValidate) {
            m.m_nGrace = pos[0];
            m.m_nBlessing = pos[1];
            m.m_nProtection = pos[2];
            if (onRead) onRead(m);
        } else {
            Move(0, m.m_nGrace);
            Move(1, m.m_nBlessing);
            Move(2, m.m_nProtection);
        }
        return true;
    }
    int GearSelection() override { return gear; }
    void SetSliderPos(SolarSlider slider, int32_t value) override {
        calls.push_back("pos " + Name(slider) + " " + std::to_string(value));
        Move(Index(slider), value);
    }
    void SetSliderRangeMax(SolarSlider slider, int32_t max) override {
        calls.push_back("max " + Name(slider) + " " + std::to_string(max));
        rangeMax[Index(slider)] = max;
        Move(Index(slider), pos[Index(slider)]);
    }
    int32_t SliderRangeMax(SolarSlider slider) override { return rangeMax[Index(slider)]; }
    void EnableSpecialMaterial(bool enable) override {
        calls.push_back(enable ? "special on" : "special off");
        specialEnabled = enable;
    }
    void SetLevelReadOnly(bool readOnly) override {
        calls.push_back(readOnly ? "level closed" : "level open");
        levelReadOnly = readOnly;
    }
    void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
    void ScrollLogToEnd() override { calls.push_back("scroll"); }

private:
    static std::size_t Index(SolarSlider slider) { return static_cast<std::size_t>(slider); }
    static std::string Name(SolarSlider slider) {
        const char* names[] = {"grace", "blessing", "protection"};
        return names[Index(slider)];
    }
    // A trackbar keeps its thumb within its range.
    void Move(std::size_t i, int32_t value) { pos[i] = std::clamp(value, 0, rangeMax[i]); }
};
