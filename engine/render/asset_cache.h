#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

/// Gives everybody who asks for one key the same asset, for as long as any of them holds it.
template <class Asset>
class AssetCache {
public:
    template <class Make>
    std::shared_ptr<Asset> get(const std::string& key, Make make) {
        std::shared_ptr<Asset> asset = held_[key].lock();
        if (!asset) held_[key] = asset = make();
        return asset;
    }

    /// Calls `visit(key, asset)` for each asset that somebody still holds.
    template <class Visit>
    void for_each(Visit visit) const {
        for (const auto& [key, held] : held_) {
            if (const std::shared_ptr<Asset> asset = held.lock()) visit(key, *asset);
        }
    }

private:
    std::map<std::string, std::weak_ptr<Asset>> held_;
};

}  // namespace engine
