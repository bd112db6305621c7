#pragma once

#include "dialog/Dialog.h"

// The About box: icon, program name and version, and an OK button.
class CAboutDlg : public Dialog {
public:
    CAboutDlg();
};
