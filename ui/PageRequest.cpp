#include "ui/PageRequest.h"

#include "reinforce/ReinforceRules.h"
#include "reinforce/odds/LevelOdds.h"
#include "ui/AnalysisFormat.h"

using namespace reinforce;
using namespace reinforce::analysis;

QString PageRefusal(const ReinforceModel& model) {
    const int nLevel = model.Level();
    if (nLevel >= kTopLevel)
        return Utf8("+%1에 도달했습니다. 더 강화할 단계가 없습니다.").arg(kTopLevel);
    if (nLevel < kStartLevel)
        return Utf8("+%1부터 +%2까지의 단계만 계산합니다.").arg(kStartLevel).arg(kTopLevel - 1);
    if (model.GearSelection() < 0) return Utf8("무기 또는 방어구를 선택하면 계산합니다.");
    return {};
}

std::optional<LevelRequest> PageRequest(const ReinforceModel& model) {
    if (!PageRefusal(model).isEmpty()) return std::nullopt;
    LevelRequest request;
    request.gearSelection = model.GearSelection();
    request.state = {model.Level(), model.BaseRate(), model.ArtisanEnergy(), model.Special()};
    request.prices = model.CurrentPrices();
    if (model.FixMax())
        request.choice = {SolarPlan::Max, {}};
    else
        request.choice = {SolarPlan::Fixed, model.CurrentCounts()};
    // This can fail while PageRefusal is empty, so a caller needs a text of its own for that case.
    if (!CheckLevelRequest(request).empty()) return std::nullopt;
    return request;
}
