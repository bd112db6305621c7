#pragma once

#include <QTest>
#include <utility>

#include "dialog/Controls.h"
#include "ui/CReinforceSimulator.h"
#include "ui/ReinforcePageTemplate.h"

// Weapon-gear market prices as a player types them into the page's fields.
inline constexpr std::pair<int, const char*> kEverydayPrices[] = {
    {IDC_PRICE_GUARDIAN_CRYSTAL, "8"}, {IDC_PRICE_DESTRUCTION_CRYSTAL, "30"},
    {IDC_PRICE_GRACE, "20"},           {IDC_PRICE_BLESSING, "50"},
    {IDC_PRICE_PROTECTION, "150"},     {IDC_PRICE_METALLURGY, "1200"},
    {IDC_PRICE_TAILORING, "600"},      {IDC_PRICE_GREAT_BREAK_STONE, "40"},
    {IDC_PRICE_OREHA, "15"},
};

// Typed into the page's fields and applied, as the player does.
inline void TypeEverydayPrices(CReinforceSimulator& page) {
    for (const auto& [nId, szPrice] : kEverydayPrices)
        QVERIFY(Bound<EditCtrl>(page, nId).UserType(szPrice));
    QVERIFY(Bound<ButtonCtrl>(page, IDC_APPLY_PRICES).UserClick());
}
