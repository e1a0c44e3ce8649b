/*
 * Writes a place out by climbing the parent links, then appending the steps from the top down.
 */
#include "engine/core/content/detail/FilePlace.h"

#include <vector>

namespace eng {

std::string FilePlace::ToString() const {
    std::vector<const FilePlace*> chain;
    // The top itself, having no parent, is left out.
    for (const FilePlace* p = this; p->parent_; p = p->parent_) chain.push_back(p);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Append(text);
    return text;
}

void FilePlace::Append(std::string& text) const {
    // A stored 3 is written as [2].
    if (indexPlusOne_ != 0) {
        text.append(1, '[').append(std::to_string(indexPlusOne_ - 1)).append(1, ']');
    } else {
        if (!text.empty())
            text.append(1, '.');
        text.append(key_);
    }
}

}  // namespace eng
