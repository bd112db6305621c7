#pragma once

#include <QSettings>
#include <string>

class CReinforceSimulator;
class QWidget;
class SetForm;

// The system menu's price file items. Each asks for a file, offering the one
// used last, then reads it into the reinforcement page or writes the page's
// prices to it, and tells the player in a message box what failed. Beside
// the price file a stock file (see StockFilePath) keeps the set tab's
// stock, pieces and plan; a load takes both files or neither, and a price
// file with no stock file beside it leaves the set tab as it is. Only
// these read or write a file, and only the last file's path is remembered.
void LoadPricesFromFile(QWidget* pOwner, CReinforceSimulator& page, SetForm& setForm);
void SavePricesToFile(QWidget* pOwner, CReinforceSimulator& page, const SetForm& setForm);

// The stock file beside a price file: "가격.txt" keeps its stock in "가격.stock.txt".
std::string StockFilePath(const std::string& pricePath);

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
