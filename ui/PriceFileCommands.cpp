#include "ui/PriceFileCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <string>

#include "dialog/DialogHost.h"
#include "input/PriceFile.h"
#include "input/StockFile.h"
#include "input/WholeFile.h"
#include "ui/CReinforceSimulator.h"
#include "ui/SetForm.h"

namespace {

constexpr const char* kFilter = "텍스트 파일 (*.txt);;모든 파일 (*)";
constexpr const char* kFirstSaveName = "가격.txt";

std::string LastPriceFile() {
    const QSettings settings(kSettingsFormat, QSettings::UserScope, kSettingsOrganisation,
                             kSettingsApplication);
    return settings.value(kLastPriceFileKey).toString().toStdString();
}

void RememberPriceFile(const std::string& path) {
    QSettings settings(kSettingsFormat, QSettings::UserScope, kSettingsOrganisation,
                       kSettingsApplication);
    settings.setValue(kLastPriceFileKey, QString::fromStdString(path));
}

}  // namespace

void LoadPricesFromFile(QWidget* pOwner, CReinforceSimulator& page, SetForm& setForm) {
    const std::optional<std::string> path = AskFileName(
        pOwner, {FileQuestion::Purpose::Open, "가격 불러오기", LastPriceFile(), kFilter});
    if (!path) return;
    GivenPrices prices;
    if (const InputRefusal refusal = TakePriceFile(*path, prices)) {
        ShowMessageBox(pOwner, "가격을 불러오지 못했습니다.\n" + WindowWording(refusal));
        return;
    }
    std::optional<GivenStock> stock;
    if (const std::string stockPath = StockFilePath(*path);
        QFileInfo::exists(QString::fromStdString(stockPath))) {
        std::string problem = ReadStockFile(stockPath, stock.emplace());
        if (problem.empty()) problem = setForm.CheckEntry(*stock).toStdString();
        if (!problem.empty()) {
            ShowMessageBox(pOwner, "가격을 불러오지 못했습니다.\n" + problem);
            return;
        }
    }
    page.EnterPrices(prices);
    if (stock) setForm.Enter(*stock);
    RememberPriceFile(*path);
}

void SavePricesToFile(QWidget* pOwner, CReinforceSimulator& page, const SetForm& setForm) {
    const GivenPrices fields = page.PriceFields();
    PriceValues prices{};
    for (std::size_t i = 0; i < prices.size(); ++i) {
        if (!fields[i]) {
            ShowMessageBox(pOwner, std::string("가격을 저장하지 못했습니다.\n\"") +
                                       kPriceKeys[i].label + "\" 칸에 가격이 없습니다.");
            return;
        }
        prices[i] = *fields[i];
    }
    GivenStock stock;
    if (const QString refusal = setForm.Keep(stock); !refusal.isEmpty()) {
        ShowMessageBox(pOwner, "가격을 저장하지 못했습니다.\n" + refusal.toStdString());
        return;
    }
    std::string proposed = LastPriceFile();
    if (proposed.empty()) proposed = QDir::home().filePath(kFirstSaveName).toStdString();
    const std::optional<std::string> path =
        AskFileName(pOwner, {FileQuestion::Purpose::Save, "가격 저장", proposed, kFilter});
    if (!path) return;
    if (const SaveRefusal refusal = WriteWholeFile(*path, WritePrices(prices))) {
        ShowMessageBox(pOwner, "가격을 저장하지 못했습니다.\n" + WindowWording(refusal));
        return;
    }
    RememberPriceFile(*path);
    if (const SaveRefusal refusal = WriteWholeFile(StockFilePath(*path), WriteStock(stock)))
        ShowMessageBox(pOwner,
                       "가격은 저장했지만 세트 탭의 보유 재료와 부위를 저장하지 못했습니다.\n" +
                           WindowWording(refusal));
}

std::string StockFilePath(const std::string& pricePath) {
    const QFileInfo price(QString::fromStdString(pricePath));
    const QString suffix = price.suffix();
    const QString name =
        price.completeBaseName() + ".stock" + (suffix.isEmpty() ? "" : "." + suffix);
    return price.dir().filePath(name).toStdString();
}
