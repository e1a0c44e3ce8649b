/*
 * Keeps baked nav meshes as files named by their key and hands back only those that
 * NavMeshCacheFile decodes without a problem. Load and Store both get their path from PathFor,
 * whose empty result switches the cache off. File system failures end in a log line or a miss, not
 * in an error for the caller.
 */
#include "engine/nav/detail/NavMeshCache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/nav/detail/NavMeshCacheFile.h"

namespace eng::detail {
namespace {

namespace fs = std::filesystem;

// Far beyond any bake; a larger file is damage, not a nav mesh, and is not read into memory.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{1} << 30;

}  // namespace

// Pads the key to 16 hex digits, so 0x2a becomes `000000000000002a.navmesh`; with its terminator
// the name takes 25 of the 32 characters.
std::string NavMeshCache::PathFor(std::uint64_t key) const {
    if (directory_.empty())
        return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return (fs::path(directory_) / name).string();
}

NavMeshCache::Loaded NavMeshCache::Load(std::uint64_t key) const {
    const std::string path = PathFor(key);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return {};
    const std::uintmax_t size = fs::file_size(path, ec);
    std::string problem;
    std::optional<BakedNavMesh> mesh;
    // The size is tested before the buffer is allocated, so a damaged file cannot demand huge
    // memory.
    if (ec || size > kMaxFileSize) {
        problem = "unreadable or far too large";
    } else {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            problem = "could not be read";
        else
            mesh = NavMeshCacheFile::Decode(bytes, key, problem);
    }
    if (!mesh) {
        Log::Warning("nav mesh cache: " + path + " rejected (" + problem + "); baking again");
        // With the bad file gone, the next Load of this key reports Missing instead of rejecting
        // it again.
        fs::remove(path, ec);
        return {Outcome::Rejected, {}};
    }
    return {Outcome::Loaded, std::move(*mesh)};
}

void NavMeshCache::Store(std::uint64_t key, const BakedNavMesh& mesh) const {
    const std::string path = PathFor(key);
    if (path.empty())
        return;
    std::error_code ec;
    fs::create_directories(directory_, ec);
    const std::string temporary = path + ".tmp";
    const std::vector<std::uint8_t> bytes = NavMeshCacheFile::Encode(key, mesh);
    {
        // The block closes the stream before the rename, since Windows does not rename a file that
        // is open this way.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out write errors still hidden in the buffer; a failed open shows up here
        // too.
        if (!out.flush()) {
            Log::Warning("nav mesh cache: cannot write " + temporary + "; the bake is not cached");
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        Log::Warning("nav mesh cache: cannot move " + temporary + " to " + path + " (" + ec.message() +
                     "); the bake is not cached");
        fs::remove(temporary, ec);
    }
}

}  // namespace eng::detail
