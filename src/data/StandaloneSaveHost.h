#pragma once
// A SaveStoreHost without a game around it: answers from its fields and records what was asked of
// it. For tools and tests.

#include "data/SaveStoreHost.h"

#include <string>
#include <vector>

namespace qm {

class StandaloneSaveHost : public SaveStoreHost {
public:
    bool hasSettings = false;
    float startMoney = 0;
    float startGems = 20;
    std::string systemLanguage = "English";

    bool overwriteStart = false;
    std::string locale;
    int frameRate = -1;  // the last performance value applied
    int gameSceneLoads = 0;
    std::vector<std::string> errors;
    bool printErrors = false;

    bool HasSettings() const override { return hasSettings; }
    float StartMoney() const override { return startMoney; }
    float StartGems() const override { return startGems; }
    void SetOverwriteStart() override { overwriteStart = true; }
    std::string SystemLanguage() const override { return systemLanguage; }
    void SetLocale(const std::string& code) override { locale = code; }
    void SetFrameRate(int performance) override { frameRate = performance; }
    void LoadGameScene() override { ++gameSceneLoads; }
    void LogError(const std::string& line) override;
};

}  // namespace qm
