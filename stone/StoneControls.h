#pragma once

#include <string>

// What the faceting rules ask of the stone page. The page implements it over
// its widgets; tests fake it.
class StoneControls {
public:
    virtual ~StoneControls() = default;

    // true: copy every field into the model's bound members, in the page's
    // exchange order, stopping at a field whose text is not a number (that
    // member and the ones after it keep their values). false: show every
    // bound member in its field.
    virtual void UpdateData(bool bSaveAndValidate) = 0;

    // Enable or disable the "적용" button (1035).
    virtual void EnableApply(bool bEnable) = 0;

    // Enable or disable line nLine's "강화" button: 1 -> 1015, 2 -> 1016, 3 -> 1017.
    virtual void EnableFacet(int nLine, bool bEnable) = 0;

    // Make the slot field (1000) read-only (true) or writable (false).
    virtual void SetSlotsReadOnly(bool bReadOnly) = 0;

    // A modal box owned by the page with the text, an OK button, no icon and
    // the application's name as caption; returns once it is closed.
    virtual void MessageBox(const std::string& strText) = 0;

    // Scroll the log field (1043) down by its line count, so that the newest
    // line is in view. Called after the page has been written.
    virtual void ScrollLogToEnd() = 0;
};
