#pragma once

#include <span>

// A dialog is described by data: its size, caption and font, and one row per
// control in template order, which is also the keyboard tab order.
// Positions and sizes are in dialog units (see DialogUnits.h).

enum class ControlKind {
    Label,
    GroupBox,
    Edit,
    PushButton,
    CheckBox,
    Trackbar,
    ComboBox,
    Icon,
    Tab
};

// Style flags of a control row; combine with |.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kReadOnly = 1u << 0,
    kDigitsOnly = 1u << 1,  // blocks typed non-digits; pasted or set text is not filtered
    kCentred = 1u << 2,
    kNoBorder = 1u << 3,
    kMultiLine = 1u << 4,
    kVScroll = 1u << 5,
    kDisabled = 1u << 6,
    kDefaultButton = 1u << 7,
    kNoTabStop = 1u << 8,
};

// The identifier of controls that no code refers to (labels, group boxes).
inline constexpr int kNoId = -1;

// Identifiers of the standard buttons; a dialog ends with them as its result.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

struct ControlTemplate {
    int nId;
    ControlKind kind;
    const char* text;  // UTF-8; for an icon, the Qt resource path of its image
    int x, y, cx, cy;
    unsigned styles;
};

struct DialogTemplate {
    int nId;
    const char* caption;  // nullptr: a child page without caption or border
    int cx, cy;
    const char* fontFace;
    int nPointSize;
    bool bVisible;       // shown as soon as it is created
    bool bSizingBorder;  // a window of its own that the user may resize
    std::span<const ControlTemplate> controls;
};
