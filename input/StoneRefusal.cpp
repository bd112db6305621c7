#include "input/StoneRefusal.h"

#include "input/StoneValue.h"

StoneRefusal StoneRefusalOf(StoneAdviceError error) {
    const std::string most = std::to_string(kMaxAdvisedAttempts);
    const std::string targets = std::to_string(kMaxValuedTargets);
    switch (error) {
        case StoneAdviceError::None:
            return {};
        case StoneAdviceError::NegativeCount:
            return {"a count of successes or of attempts left is below 0",
                    "성공 횟수나 남은 횟수가 0보다 작아 계산하지 않습니다."};
        case StoneAdviceError::TooManyAttempts:
            return {"more than " + most +
                        " attempts are left on a line; the advisor takes at most that many",
                    "남은 횟수가 " + most +
                        "회를 넘는 옵션이 있어 계산하지 않습니다. 옵션마다 "
                        "남은 횟수가 " +
                        most + "회 이하이면 계산합니다."};
        case StoneAdviceError::BadChance:
            return {
                "the chance of the next attempt is not one a stone can have (25, 35, 45, 55, "
                "65 or 75%)",
                "다음 시도의 확률이 스톤에 없는 값이어서 계산하지 않습니다 (25, 35, 45, 55, "
                "65, 75%)."};
        case StoneAdviceError::BadGoal:
            return {"a target's minimum or maximum is below 0",
                    "목표의 최소나 최대가 0보다 작아 계산하지 않습니다."};
        case StoneAdviceError::BadOdds:
            return {"the odds would make a chance more likely than certain",
                    "확률 기준이 100%를 넘는 확률을 만들어 계산하지 않습니다."};
        case StoneAdviceError::BadValue:
            return {"a value is not " + StoneValueRange(),
                    "가치는 0 또는 " + StoneValueText(kLeastStoneValue) + " ~ " +
                        StoneValueText(kMostStoneValue) + " 사이의 수로 입력하세요."};
        case StoneAdviceError::NoTarget:
            return {"no target is given", "가치를 입력한 목표가 있으면 계산합니다."};
        case StoneAdviceError::TooManyTargets:
            return {"more than " + targets + " targets; the advisor takes at most that many",
                    "목표가 " + targets + "개를 넘어 계산하지 않습니다."};
        case StoneAdviceError::RepeatedTarget:
            return {"two targets ask for the same; give each target once",
                    "같은 목표가 두 번 있어 계산하지 않습니다. 목표마다 한 번만 입력하세요."};
    }
    return {};
}
