/*
 * Passes events and screen changes to two receivers: the analytics service, which gets every one,
 * and the social log, which gets them only once initialized. Awake claims the world's single
 * instance and hooks it into the DataManager links, Start switches collection on and reports the
 * login, and OnDestroy undoes what Awake registered.
 */
#include "services/AnalyticsManager.h"

#include "state/DataManager.h"

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qm {

void AnalyticsManager::Awake() {
    if (!world().ClaimSingleOrLeave(this)) return;
    world().RegisterSingle<AnalyticsCues>(this);
    world().DontDestroyOnLoad(&gameObject());
    // Start-up reports through these links, as it knows nothing of this manager.
    if (DataManager* dm = world().Single<DataManager>()) {
        // Looks the manager up on each call instead of capturing it, so a link called with no
        // manager registered does nothing.
        dm->links.logEvent = [world = world().ref()](const std::string& name) {
            if (auto* single = World::Single<AnalyticsManager>(world)) single->LogEvent(name);
        };
        dm->links.logEventParameter = [world = world().ref()](const std::string& name, const std::string& parameter, double value) {
            if (auto* single = World::Single<AnalyticsManager>(world)) single->LogEvent(name, parameter, value);
        };
        dm->links.setCurrentScreen = [world = world().ref()] {
            if (auto* single = World::Single<AnalyticsManager>(world)) single->SetCurrentScreen();
        };
    }
}

void AnalyticsManager::Start() {
    if (world().Single<AnalyticsManager>() != this) return;
    // Collection and user id come before the login: AnalyticsLog drops events while disabled and
    // stamps each line with the id set so far.
    analytics_->SetCollectionEnabled(true);
    const DataManager* dm = world().Single<DataManager>();
    analytics_->SetUserId("User: " + (dm ? dm->data.user_id.value_or("") : std::string()));
    analytics_->LogLogin();
    if (social_->IsInitialized()) {
        social_->ActivateApp();
    } else {
        SocialEventLog* social = social_;
        Handle<AnalyticsManager> self(this);
        // The callback may come after this manager is gone, hence the handle; social is copied so
        // the lambda does not reach through this.
        social_->Init([self, social] {
            if (self) social->ActivateApp();
        });
    }
}

void AnalyticsManager::OnDestroy() {
    // A duplicate that lost the claim must not clear the links of the living instance.
    if (world().Single<AnalyticsManager>() != this) return;
    world().UnregisterSingle(this);
    world().UnregisterSingle<AnalyticsCues>(this);
    if (DataManager* dm = world().Single<DataManager>()) {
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
    // The social log gets the scene's name here, not the screen passed in.
    LogScreenToSocial();
}

}  // namespace qm
