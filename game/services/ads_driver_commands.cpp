/*
 * Registers one "ads" command whose first word picks the action on the simulated ad network. Each
 * call looks the network up afresh through the ads controller and its mediation module, so the
 * command can be registered before either exists. Failures come back as driver replies with a
 * message.
 */
#include "game/services/ads_driver_commands.h"

#include "engine/runtime/engine.h"
#include "engine/driver/driver_commands.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"
#include "game/services/ad_mediation_module.h"
#include "game/services/ads_controller.h"
#include "platform/simulated_ads.h"

namespace tessaro {
namespace {

platform::SimulatedAdNetwork* Network() {
    auto* ads = GameController::AdsController;
    if (!ads || !ads->AdMediationModule) return nullptr;
    // The cast gives null when the module has no SDK or talks to a different kind of SDK, so these
    // commands can't act on a real ad network.
    return dynamic_cast<platform::SimulatedAdNetwork*>(ads->AdMediationModule->sdk());
}

}  // namespace

void AddAdsDriverCommands(engine::DriverCommands& commands) {
    commands.Add("ads", "ads fill on|off | finish | close | state", [](engine::DriverContext&, const engine::DriverArgs& args) {
        auto* net = Network();
        if (!net) return engine::DriverFail("no simulated ad network is running (ads are off)");
        if (args.words.empty()) return engine::DriverFail("usage: ads fill on|off | finish | close | state");
        const std::string& verb = args.words[0];
        if (verb == "fill") {
            // Exactly one argument is accepted, and only the words on and off, so a mistyped value
            // is refused and doesn't switch fill off.
            if (args.words.size() != 2 || (args.words[1] != "on" && args.words[1] != "off"))
                return engine::DriverFail("usage: ads fill on|off");
            net->SetFill(args.words[1] == "on");
            // The reply reads the setting back from the network instead of echoing the argument.
            return engine::DriverOk({{"fill", net->fill()}});
        }
        if (verb == "finish") {
            // Finish and Close report false when there is no ad to act on, which lets a script
            // tell a missed step from a completed one.
            if (!net->Finish()) return engine::DriverFail("no ad is on screen");
            return engine::DriverOk();
        }
        if (verb == "close") {
            if (!net->Close()) return engine::DriverFail("no ad is on screen");
            return engine::DriverOk();
        }
        if (verb == "state")
            return engine::DriverOk({{"fill", net->fill()},
                                     {"showing", net->showing()},
                                     {"interstitialReady", net->IsInterstitialReady()},
                                     {"rewardedReady", net->IsRewardedVideoAvailable()}});
        return engine::DriverFail("unknown ads command '" + verb + "'");
    });
}

}  // namespace tessaro
