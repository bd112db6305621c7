#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stone/StoneControls.h"
#include "stone/StoneModel.h"

// Stands in for the stone page: keeps the enabled and read-only states the
// rules set, records every call in order, and on a read puts the text "typed"
// in the slot field into the model.
class FakeStonePage : public StoneControls {
public:
    FakeStonePage() : model(*this) {}

    void UpdateData(bool bSaveAndValidate) override {
        calls.push_back(bSaveAndValidate ? "read" : "write");
        if (bSaveAndValidate && typedSlots) model.m_nSlots = *typedSlots;
    }
    void EnableApply(bool bEnable) override {
        bApply = bEnable;
        calls.push_back(bEnable ? "apply on" : "apply off");
    }
    void EnableFacet(int nLine, bool bEnable) override {
        bFacet.at(nLine - 1) = bEnable;
        calls.push_back("line" + std::to_string(nLine) + (bEnable ? " on" : " off"));
    }
    void SetSlotsReadOnly(bool bReadOnly) override {
        bSlotsReadOnly = bReadOnly;
        calls.push_back(bReadOnly ? "slots read-only" : "slots writable");
    }
    void MessageBox(const std::string& strText) override { calls.push_back("box " + strText); }
    void ScrollLogToEnd() override { calls.push_back("scroll"); }

    StoneModel model;
    std::optional<int> typedSlots;
    std::vector<std::string> calls;
    // As the page is created: apply enabled, the three lines disabled.
    bool bApply = true;
    std::array<bool, 3> bFacet{};
    bool bSlotsReadOnly = false;
};
