#pragma once

#include <memory>
#include <string>

namespace eng {

/// Reference to a content asset (clip, sprite, mesh, ...) by its path under content/. The owning
/// module's loader fills `asset` when a scene or prefab file sets the field; copies share the asset.
template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;

    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace eng
