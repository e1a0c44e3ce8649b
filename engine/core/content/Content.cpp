/*
 * Locates content files and reads the list of scenes. A process-wide state holds the root
 * directory and the build list cached for it; the path functions derive file names from that root
 * on each call. BuildList fills the cache through ReadBuildList, which itself caches nothing and
 * can be run at any time. SetRoot replaces both values together, so a list read under one root is
 * not served for another.
 */
#include "engine/core/content/Content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/content/detail/FileOrderMap.h"
#include "engine/core/content/detail/JsonParser.h"
#include "engine/core/log/Log.h"

namespace eng {
namespace {

// The loader's JSON value type (detail/SceneLoader.cpp), which the parser is compiled for.
using Json = nlohmann::basic_json<FileOrderMap>;

// An unset buildList means not read yet, which differs from a list that was read and turned out
// empty.
struct State {
    std::string root;
    std::optional<std::vector<std::string>> buildList;
};

State& Storage() {
    static State state;
    return state;
}

std::string Join(std::string_view dir, std::string_view name) {
    std::string path(Content::Root());
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += dir;
    path += '/';
    path += name;
    path += ".json";
    return path;
}

}  // namespace

void Content::SetRoot(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Assigning a whole new State drops the cached list, so references obtained from BuildList
    // must not be kept across this call.
    Storage() = {std::move(path), std::nullopt};
}

const std::string& Content::Root() {
    return Storage().root;
}

std::string Content::BuildListPath() {
    const std::string& root = Root();
    return root.empty() ? "build.json" : root + "/build.json";
}

std::string Content::ScenePath(std::string_view sceneName) {
    return Join("scenes", sceneName);
}

std::string Content::PrefabPath(std::string_view prefabName) {
    return Join("prefabs", prefabName);
}

const std::vector<std::string>& Content::BuildList() {
    State& state = Storage();
    if (!state.buildList) {
        std::vector<ContentProblem> problems;
        // A failed read is cached too, as an empty list, so neither the reading nor the logging is
        // repeated until SetRoot is called.
        state.buildList = ReadBuildList(problems);
        for (const ContentProblem& p : problems) Log::Error(p.ToString());
    }
    return *state.buildList;
}

std::vector<std::string> Content::ReadBuildList(std::vector<ContentProblem>& problems) {
    const std::string file = BuildListPath();
    auto problem = [&](std::string place, std::string message) {
        problems.push_back({file, std::move(place), std::move(message)});
    };
    std::vector<std::string> scenes;
    if (Root().empty()) {
        problem("", "no content root is set");
        return scenes;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem("", "file not found");
        return scenes;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    if (!JsonParser<Json>::Parse(text.view(), json, file, problems))
        return scenes;
    // The order of these tests matters: indexing by key throws on a value that is neither an
    // object nor null, and would insert a null entry if the key were absent.
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        problem("", "expected an object with a \"scenes\" array");
        return scenes;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "scenes")
            problem(key, "unknown key");
    }
    const Json& list = json["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = "scenes[" + std::to_string(i) + "]";
        // An unreadable entry still takes its index so that the later scenes keep theirs.
        if (!list[i].is_string() || list[i].get_ref<const std::string&>().empty()) {
            problem(place, "expected a scene name");
            scenes.emplace_back();
            continue;
        }
        const std::string& name = list[i].get_ref<const std::string&>();
        // A repeated name is reported but still added, to keep later indices in place. Each
        // earlier match gives its own problem: for A, A, A the second entry adds one and the third
        // adds two.
        for (std::size_t j = 0; j < scenes.size(); ++j) {
            if (scenes[j] == name)
                problem(place, "scene \"" + name + "\" is listed twice");
        }
        scenes.push_back(name);
    }
    return scenes;
}

}  // namespace eng
