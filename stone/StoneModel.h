#pragma once

#include <cstdint>
#include <string>

#include "stone/StoneControls.h"
#include "stone/StoneRate.h"
#include "stone/StoneState.h"

// The faceting state of the ability stone and the handlers of its five
// buttons. The members are public so that the page can bind them to its
// fields; every handler talks to the page only through StoneControls.
class StoneModel {
public:
    static constexpr int kLines = 3;

    explicit StoneModel(StoneControls& controls) : m_pControls(&controls) {}

    void OnStoneApply();
    void OnFacet1() { Facet(1); }
    void OnFacet2() { Facet(2); }
    void OnFacet3() { Facet(3); }
    void OnStoneReset();
    void ShowStoneRate();

    // Where the stone stands, as the advisor takes it.
    StoneState State() const;

    char m_szBuf[128] = {};
    int m_nSlots = 0;
    int m_nSuccess1 = 0;
    int m_nRemaining1 = 0;
    int m_nRemaining2 = 0;
    int m_nRemaining3 = 0;
    int m_nSuccess2 = 0;
    int m_nSuccess3 = 0;
    std::string m_strStoneRate;
    int64_t m_llStoneRate = kStoneTopRate;
    std::string m_strStoneLog;

private:
    void Facet(int nLine);

    StoneControls* m_pControls;
};
