#include "services/AnalyticsManager.h"

#include "state/DataManager.h"

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

AnalyticsManager* AnalyticsManager::instance = nullptr;

void AnalyticsManager::Awake() {
    if (instance && instance != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
    // Start-up reports through these links, as it knows nothing of this manager.
    if (DataManager* dm = DataManager::instance) {
        dm->links.logEvent = [](const std::string& name) {
            if (instance) instance->LogEvent(name);
        };
        dm->links.logEventParameter = [](const std::string& name, const std::string& parameter, double value) {
            if (instance) instance->LogEvent(name, parameter, value);
        };
        dm->links.setCurrentScreen = [] {
            if (instance) instance->SetCurrentScreen();
        };
    }
}

void AnalyticsManager::Start() {
    if (instance != this) return;
    analytics_->SetCollectionEnabled(true);
    const DataManager* dm = DataManager::instance;
    analytics_->SetUserId("User: " + (dm ? dm->data.user_id.value_or("") : std::string()));
    analytics_->LogLogin();
    if (social_->IsInitialized()) {
        social_->ActivateApp();
    } else {
        SocialEventLog* social = social_;
        Handle<AnalyticsManager> self(this);
        social_->Init([self, social] {
            if (self) social->ActivateApp();
        });
    }
}

void AnalyticsManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (DataManager* dm = DataManager::instance) {
        dm->links.logEvent = nullptr;
        dm->links.logEventParameter = nullptr;
        dm->links.setCurrentScreen = nullptr;
    }
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& parameter, double value) {
    analytics_->LogEvent(eventName, parameter, value);
    if (social_->IsInitialized())
        social_->LogAppEvent(eventName, {{"fb_content_id", parameter}, {"fb_description", value}});
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
    analytics_->LogEvent(eventName);
    if (social_->IsInitialized()) social_->LogAppEvent(eventName, {{"fb_description", eventName}});
}

void AnalyticsManager::LogScreenToSocial() {
    if (social_->IsInitialized()) social_->LogAppEvent("screen", {{"fb_description", world().sceneName()}});
}

void AnalyticsManager::SetCurrentScreen() {
    const std::string& scene = world().sceneName();
    analytics_->SetCurrentScreen(scene, scene);
    LogScreenToSocial();
}

void AnalyticsManager::SetScreen(const std::string& screen) {
    analytics_->SetCurrentScreen(screen, screen);
    LogScreenToSocial();
}

}  // namespace qm
