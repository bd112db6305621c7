#pragma once

#include <QSettings>

class CReinforceSimulator;
class QWidget;

// The system menu's price file items. Each asks for a file, offering the one
// used last, then reads it into the reinforcement page or writes the page's
// prices to it, and tells the player in a message box what failed. Only
// these read or write a file, and only the last file's path is remembered.
void LoadPricesFromFile(QWidget* pOwner, CReinforceSimulator& page);
void SavePricesToFile(QWidget* pOwner, CReinforceSimulator& page);

// Where that path is kept: the user's settings of this organisation and
// application, under this key, in a text file. On Linux that is the native
// format; on Windows the native one is the registry, so an INI file in the
// user's application data stands in.
#ifdef _WIN32
inline constexpr QSettings::Format kSettingsFormat = QSettings::IniFormat;
#else
inline constexpr QSettings::Format kSettingsFormat = QSettings::NativeFormat;
#endif
inline constexpr const char* kSettingsOrganisation = "velmora";
inline constexpr const char* kSettingsApplication = "simulator";
inline constexpr const char* kLastPriceFileKey = "prices/lastFile";
