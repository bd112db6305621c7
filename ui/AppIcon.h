#pragma once

#include <QIcon>

// The program's icon, in every size it is drawn at.
QIcon AppIcon();
