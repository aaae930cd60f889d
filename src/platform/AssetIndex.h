#pragma once
// The list of known assets of one kind (sprites, textures), read from an index document under
// assets/: a list of names, or of {"name", "width", "height"} entries. Entries live as long as the
// process, so pointers to them never dangle.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

template <class T>
class AssetIndex {
 public:
  explicit AssetIndex(std::string document) : document_(std::move(document)) {}

  const T* Find(std::string_view name) {
    Read();
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second.get();
  }

  // The entries directly in a folder ("Eyes" gives "Eyes/Eye Blue", not "Eyes/Old/Eye"), by name.
  std::vector<const T*> InFolder(std::string_view folder) {
    Read();
    std::vector<const T*> out;
    const std::string prefix = std::string(folder) + "/";
    for (auto it = items_.lower_bound(prefix); it != items_.end() && it->first.starts_with(prefix); ++it) {
      if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(it->second.get());
    }
    return out;
  }

  const T* Add(std::string_view name, float width, float height) {
    Read();
    auto it = items_.find(name);
    if (it != items_.end()) return it->second.get();
    auto item = std::make_unique<T>();
    item->name = std::string(name);
    item->width = width;
    item->height = height;
    const T* raw = item.get();
    items_.emplace(std::string(name), std::move(item));
    return raw;
  }

 private:
  // Once per assets folder: a test or tool that points the game elsewhere gets that folder's list
  // too, and what was known before stays valid.
  void Read() {
    const std::filesystem::path& folder = DataFolder::AssetsPath();
    if (read_ && readFrom_ == folder) return;
    read_ = true;
    readFrom_ = folder;
    if (!Resources::Exists(document_)) return;
    const Json& doc = Resources::LoadJson(document_);
    if (!doc.is_array()) {
      Log::Warning("Asset index " + document_ + " is not a list");
      return;
    }
    for (const Json& e : doc) {
      if (e.is_string()) {
        Add(e.get<std::string>(), 0, 0);
      } else if (e.is_object() && e.contains("name") && e["name"].is_string()) {
        try {
          Add(e["name"].get<std::string>(), e.value("width", 0.0f), e.value("height", 0.0f));
        } catch (const Json::exception& ex) {
          Log::Warning("Asset index " + document_ + ": bad entry " + e.dump() + ": " + ex.what());
        }
      } else {
        Log::Warning("Asset index " + document_ + ": entry without a name skipped");
      }
    }
  }

  std::string document_;
  bool read_ = false;
  std::filesystem::path readFrom_;
  std::map<std::string, std::unique_ptr<T>, std::less<>> items_;
};

}  // namespace eng
