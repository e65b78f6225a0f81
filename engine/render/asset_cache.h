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

private:
    std::map<std::string, std::weak_ptr<Asset>> held_;
};

}  // namespace engine
