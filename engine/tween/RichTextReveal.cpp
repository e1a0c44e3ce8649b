/*
 * Scans marked-up text once, recording where each visible character ends and which opening and
 * closing tags belong together, so that a prefix can be built later without parsing again. The
 * constructor drives ParseTag and SameName to fill the two tables, and Build only reads them. Both
 * tables hold byte offsets into text_, which must therefore not change after construction.
 */
#include "engine/tween/RichTextReveal.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace eng {
namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

RichTextReveal::RichTextReveal(std::string text) : text_(std::move(text)) {
    struct Open {
        Tag tag;
        std::size_t pairIndex;
    };
    std::vector<Open> open;
    std::size_t i = 0;
    while (i < text_.size()) {
        Tag tag{};
        if (text_[i] == '<' && ParseTag(i, tag)) {
            if (!tag.closing) {
                open.push_back({tag, pairs_.size()});
                pairs_.push_back({tag.end, 0, 0});
            } else {
                // Searching from the back finds the innermost open tag of that name. A closing tag
                // without a partner makes no pair, but its bytes stay in the text uncounted.
                auto match = std::find_if(open.rbegin(), open.rend(),
                                          [&](const Open& o) { return SameName(o.tag, tag); });
                if (match != open.rend()) {
                    pairs_[match->pairIndex].closeBegin = tag.begin;
                    pairs_[match->pairIndex].closeEnd = tag.end;
                    // Tags opened inside the matched one and never closed stand alone.
                    open.erase(std::next(match).base(), open.end());
                }
            }
            i = tag.end;
            continue;
        }
        ++i;
        while (i < text_.size() && IsContinuationByte(text_[i])) ++i;
        visibleEnds_.push_back(i);
    }
    // A closeEnd of 0 marks a tag that was never closed, since a real closing tag ends past 0.
    // Removal waits for the end of the scan because Open holds indices into pairs_.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.closeEnd == 0; }),
                 pairs_.end());
}

bool RichTextReveal::ParseTag(std::size_t at, Tag& tag) const {
    std::size_t i = at + 1;
    tag.closing = i < text_.size() && text_[i] == '/';
    if (tag.closing)
        ++i;
    if (i >= text_.size() || !IsNameStart(text_[i]))
        return false;
    tag.nameBegin = i;
    while (i < text_.size() && IsNameChar(text_[i])) ++i;
    tag.nameEnd = i;
    if (i < text_.size() && text_[i] != '>') {
        // A slash directly after the name fails here, which turns the '<' into visible text.
        if (text_[i] != '=' && text_[i] != ' ')
            return false;
        while (i < text_.size() && text_[i] != '>' && text_[i] != '<') ++i;
    }
    if (i >= text_.size() || text_[i] != '>')
        return false;
    tag.begin = at;
    tag.end = i + 1;
    return true;
}

bool RichTextReveal::SameName(const Tag& a, const Tag& b) const {
    if (a.nameEnd - a.nameBegin != b.nameEnd - b.nameBegin)
        return false;
    for (std::size_t k = 0; k < a.nameEnd - a.nameBegin; ++k) {
        if (std::tolower(static_cast<unsigned char>(text_[a.nameBegin + k])) !=
            std::tolower(static_cast<unsigned char>(text_[b.nameBegin + k]))) {
            return false;
        }
    }
    return true;
}

void RichTextReveal::Build(int count, std::string& out) const {
    if (count <= 0) {
        out.clear();
        return;
    }
    if (count >= VisibleCount()) {
        out.assign(text_);
        return;
    }
    const std::size_t cut = visibleEnds_[static_cast<std::size_t>(count) - 1];
    out.assign(text_, 0, cut);
    // Pairs never cross, because matching a tag drops those opened inside it, so reverse opening
    // order closes the innermost first. With openEnd 4 and closeBegin 5, a cut of 5 appends the
    // closing tag and a cut of 1 appends nothing.
    for (auto p = pairs_.rbegin(); p != pairs_.rend(); ++p) {
        if (p->openEnd <= cut && p->closeBegin >= cut)
            out.append(text_, p->closeBegin, p->closeEnd - p->closeBegin);
    }
}

}  // namespace eng
