#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "economic/economic_entry.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "utils/mono_singleton.hpp"

namespace economic {

class UpgradeButton;

// The cash ledger and the upgrade tracks: one per process, made on the first Instance() on the
// scene object "Economic.EconomicManager". Nothing is saved: balances start at 0 and tracks at
// their first step.
//
// Cash is held per key: any engine object, by identity (the game uses the game manager). Tracks
// are told apart by their int type (EconomicType) and are not owned: they stay the registering
// object's scene data, held here through checked references. A track whose owner has died reads
// as unregistered and its type may be registered again.
//
// Balances are doubles, not floats: a float stops adding a reward of 1 from 2^24 (16,777,216)
// on, a double only from 2^53, far beyond what kill rewards (at most a million a kill) reach.
//
// Caller errors (a cash key never given to RegisterCash, a type registered twice, a track with
// no steps) fail at once and change nothing: the operation returns an empty optional or a
// failure code, no balance moves and no button is linked or repainted. They are codes rather than
// asserts so that every build, release included, keeps the ledger intact and the caller can act.
class EconomicManager : public utils::MonoSingleton<EconomicManager> {
public:
    enum class RegisterResult {
        Registered,
        DuplicateType,  // the type already has a live track; the first one stays in force
        EmptyTrack,     // a track needs at least one step
    };

    // After every balance change, once the buttons are repainted: for controls whose use
    // depends on the cash and that are no upgrade button.
    engine::Event<> OnCashChanged;

    // The key's balance becomes 0, whether it held one or not.
    void RegisterCash(const engine::Object& obj);
    // Empty when the key was never registered.
    [[nodiscard]] std::optional<double> GetCashValue(const engine::Object& key) const;
    // Adds value (negative to spend; there is no floor or ceiling), then repaints every
    // registered button in registration order, also for a value of 0. Returns the new balance;
    // empty, with nothing changed and nothing repainted, when the key was never registered.
    std::optional<double> ChangeCashValue(const engine::Object& key, double value);

    // Stores the track under type; with a button, links it to the track (the button shows the
    // price on counter number `type` and calls callback after each purchase) and lists it for
    // repaints. upgradeButton and callback may be absent.
    [[nodiscard]] RegisterResult Register(const engine::Object& key, int type, EconomicEntry& entry,
                                          UpgradeButton* upgradeButton,
                                          std::function<void()> callback);

    // Drops everything held under key: its balance, the tracks it registered and the buttons
    // listed with them. For an owner on its way out (its object only dies at the end of the
    // frame) whose successor registers the same types.
    void Forget(const engine::Object& key);

    // The track's level counted from 1, its current step's Cost and Value; -1 when the type has
    // no live track.
    int GetCurrentLevel(int type) const;
    float GetCurrentCost(int type) const;
    float GetCurrentValue(int type) const;

    // Pays the current step's Cost from the key's balance and advances the track. False, with
    // nothing changed, when the type or the key is unknown, the balance is below the Cost, or
    // the track is at its last step (whose Cost is never charged). Paying repaints the buttons
    // while the old step is still in force; nothing is repainted after the advance and the
    // track's callback is not run.
    bool TryUpgrade(const engine::Object& key, int type);

private:
    struct KeyLess {
        bool operator()(engine::ObjectId a, engine::ObjectId b) const {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }
    };

    EconomicEntry* Find(int type) const;

    // Each with the key that registered it, for Forget.
    struct Track {
        engine::Ref<EconomicEntry> entry;
        engine::ObjectId key;
    };
    struct ListedButton {
        engine::Ref<UpgradeButton> button;
        engine::ObjectId key;
    };

    std::map<int, Track> _economicEntries;
    std::vector<ListedButton> _upgradeButtons;  // registration order
    std::map<engine::ObjectId, double, KeyLess> _cashValues;
};

}  // namespace economic
