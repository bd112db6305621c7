/*
 * Builds the About box wholly from its template, adding no handlers.
 */
#include "ui/CAboutDlg.h"

#include "ui/ShellTemplates.h"

CAboutDlg::CAboutDlg() : Dialog(kAboutTemplate) {}
