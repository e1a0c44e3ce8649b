#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content/ContentProblem.h"

namespace eng {

class Component;
class World;

/// Problems that a component finds in its own settings while its file is being loaded (from
/// OnValidate) and that do not stop the file from loading: a button bound to an operation that does
/// not exist, say. A load logs each one as an error naming the file and the object; the validator
/// lists them among the content's problems. A world service; main thread only.
class ContentNotes {
public:
    explicit ContentNotes(World&) {}

    /// Reports a problem of `component`'s settings to its world's notes. The place is the object's
    /// path of names from its root and the component's type, as `Canvas/Menu/Play (Button)`.
    static void Report(const Component& component, std::string_view message);

    /// From now on reports are appended to `into` (which must outlive that) instead of being logged;
    /// null logs them again.
    void CollectInto(std::vector<ContentProblem>* into) { collector_ = into; }

    /// While alive, reports of the world name `file` as theirs; the loader holds one while the
    /// components of a file run OnValidate. Nests.
    class InFile {
    public:
        InFile(World& world, std::string file);
        ~InFile();
        InFile(const InFile&) = delete;
        InFile& operator=(const InFile&) = delete;

    private:
        ContentNotes& notes_;
        std::string previous_;
    };

private:
    std::vector<ContentProblem>* collector_ = nullptr;
    std::string file_;
};

}  // namespace eng
