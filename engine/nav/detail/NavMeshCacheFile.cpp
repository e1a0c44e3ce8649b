/*
 * Converts a baked nav mesh to and from the bytes of one cache file: magic, header fields, the
 * tiles as payload, and a checksum over everything before it. Encode builds the payload first
 * because the header states its size. Decode goes from cheap checks to costly ones, header,
 * version, key, length, then checksum, and only after that looks at the grid and the tiles. Each
 * problem is passed back as text, with an empty string meaning none.
 */
#include "engine/nav/detail/NavMeshCacheFile.h"

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/nav/detail/ByteReader.h"
#include "engine/nav/detail/ByteWriter.h"
#include "engine/nav/detail/Fnv1a.h"
#include "engine/nav/detail/NavTileProblem.h"

namespace eng::detail {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr int kMaxTilesPerSide = 1 << 12;
constexpr int kMaxPolysPerTile = 1 << 16;

std::uint64_t Checksum(const std::uint8_t* bytes, std::size_t count) {
    Fnv1a hash;
    hash.Add(bytes, count);
    return hash.value();
}

// Zero bytes needed to reach a multiple of four: 10 bytes need 2 and 12 need 0, where the outer
// remainder turns 4 into 0. Encode and TilesProblem must agree on this, or each later tile is read
// from the wrong place.
std::size_t Padding(std::size_t n) {
    return (4 - n % 4) % 4;
}

struct Header {
    std::uint32_t version = 0;
    std::uint64_t key = 0;
    float origin[3] = {};
    float tileWorldSize = 0;
    std::int32_t tilesX = 0;
    std::int32_t tilesZ = 0;
    std::int32_t maxPolysPerTile = 0;
    std::uint32_t tileCount = 0;
    std::uint64_t payloadSize = 0;
};

// Reads the fields in the order Encode writes them; a change to one needs the same change in the
// other and a new format version. The chain stops at the first failure and leaves `h` partly
// filled, so `h` counts only when this returns true.
bool ReadHeader(ByteReader& in, Header& h) {
    const std::uint8_t* magic = in.Take(sizeof kMagic);
    return magic && std::memcmp(magic, kMagic, sizeof kMagic) == 0 && in.Get(h.version) && in.Get(h.key) &&
           in.Get(h.origin) && in.Get(h.tileWorldSize) && in.Get(h.tilesX) && in.Get(h.tilesZ) &&
           in.Get(h.maxPolysPerTile) && in.Get(h.tileCount) && in.Get(h.payloadSize);
}

std::string GridProblem(const Header& h) {
    if (!std::isfinite(h.origin[0]) || !std::isfinite(h.origin[1]) || !std::isfinite(h.origin[2]) ||
        !std::isfinite(h.tileWorldSize) || h.tileWorldSize <= 0)
        return "the grid's origin or tile size is not a finite positive value";
    if (h.tilesX < 1 || h.tilesX > kMaxTilesPerSide || h.tilesZ < 1 || h.tilesZ > kMaxTilesPerSide)
        return "the tile grid's size is out of range";
    // A power of two has a single bit set, so it shares none with the number below it: 8 & 7 is 0,
    // while 6 & 5 is 4.
    if (h.maxPolysPerTile < 1 || h.maxPolysPerTile > kMaxPolysPerTile ||
        (h.maxPolysPerTile & (h.maxPolysPerTile - 1)) != 0)
        return "the polygon limit per tile is not a power of two in range";
    // The product is taken in 64 bits. At least one tile is required, so an encoded mesh without
    // tiles does not decode.
    if (h.tileCount < 1 || h.tileCount > static_cast<std::uint64_t>(h.tilesX) * h.tilesZ)
        return "the tile count does not fit the grid";
    return {};
}

// Appends the tiles to `mesh` as they pass, so after a problem `mesh` holds only some of them and
// Decode throws it away.
std::string TilesProblem(ByteReader& in, const Header& h, BakedNavMesh& mesh) {
    std::set<std::pair<int, int>> seen;
    for (std::uint32_t i = 0; i < h.tileCount; ++i) {
        BakedNavTile tile;
        std::uint32_t size = 0;
        if (!in.Get(tile.x) || !in.Get(tile.z) || !in.Get(size))
            return "tile " + std::to_string(i) + " is cut short";
        // The cell is recorded in `seen` only once it is known to be in range; a failed insert
        // means an earlier tile has the same cell.
        if (tile.x < 0 || tile.x >= h.tilesX || tile.z < 0 || tile.z >= h.tilesZ ||
            !seen.emplace(tile.x, tile.z).second)
            return "tile " + std::to_string(i) + " is outside the grid or repeats a cell";
        const std::uint8_t* data = in.Take(size);
        if (!data || !in.Take(Padding(size)))
            return "tile " + std::to_string(i) + " is cut short";
        // This check has to come before NavTilePolyCount, which gets only a pointer and no size to
        // check against.
        if (std::string problem = NavTileProblem(data, size, tile.x, tile.z); !problem.empty())
            return "tile " + std::to_string(i) + ": " + problem;
        if (NavTilePolyCount(data) > h.maxPolysPerTile)
            return "tile " + std::to_string(i) + " has more polygons than the limit";
        tile.data.assign(data, data + size);
        mesh.tiles.push_back(std::move(tile));
    }
    if (in.remaining() != 0)
        return "bytes follow the last tile";
    return {};
}

}  // namespace

std::vector<std::uint8_t> NavMeshCacheFile::Encode(std::uint64_t key, const BakedNavMesh& mesh) {
    ByteWriter payload;
    for (const BakedNavTile& tile : mesh.tiles) {
        payload.Put<std::int32_t>(tile.x);
        payload.Put<std::int32_t>(tile.z);
        payload.Put(static_cast<std::uint32_t>(tile.data.size()));
        payload.PutBytes(tile.data.data(), tile.data.size());
        const std::uint8_t zeros[4] = {};
        payload.PutBytes(zeros, Padding(tile.data.size()));
    }
    ByteWriter out;
    out.PutBytes(kMagic, sizeof kMagic);
    out.Put(kFormatVersion);
    out.Put(key);
    out.Put(mesh.origin.x);
    out.Put(mesh.origin.y);
    out.Put(mesh.origin.z);
    out.Put(mesh.tileWorldSize);
    out.Put<std::int32_t>(mesh.tilesX);
    out.Put<std::int32_t>(mesh.tilesZ);
    out.Put<std::int32_t>(mesh.maxPolysPerTile);
    out.Put(static_cast<std::uint32_t>(mesh.tiles.size()));
    out.Put(static_cast<std::uint64_t>(payload.bytes().size()));
    out.PutBytes(payload.bytes().data(), payload.bytes().size());
    // Added last, so that it covers the magic and the header as well as the payload.
    out.Put(Checksum(out.bytes().data(), out.bytes().size()));
    return std::move(out.bytes());
}

std::optional<BakedNavMesh> NavMeshCacheFile::Decode(const std::vector<std::uint8_t>& bytes,
                                                     std::uint64_t key, std::string& problem) {
    constexpr std::size_t kChecksumSize = sizeof(std::uint64_t);
    Header h;
    ByteReader in(bytes.data(), bytes.size());
    // Making sure that 8 bytes remain for the checksum keeps the subtraction in the length check
    // from wrapping below zero.
    if (!ReadHeader(in, h) || in.remaining() < kChecksumSize) {
        problem = "not a nav mesh cache file, or cut short";
        return std::nullopt;
    }
    if (h.version != kFormatVersion) {
        problem =
            "format version " + std::to_string(h.version) + ", expected " + std::to_string(kFormatVersion);
        return std::nullopt;
    }
    if (h.key != key) {
        problem = "baked for other geometry or settings";
        return std::nullopt;
    }
    // Exact equality is needed: with 108 bytes left, the payload must be 100. The payload's start
    // is later counted back from the end of the file using this size.
    if (h.payloadSize != in.remaining() - kChecksumSize) {
        problem = "its length does not match its header";
        return std::nullopt;
    }
    const std::size_t checked = bytes.size() - kChecksumSize;
    std::uint64_t stored = 0;
    // Copied out with memcpy because the checksum's place in the buffer need not be aligned for a
    // 64-bit read.
    std::memcpy(&stored, bytes.data() + checked, kChecksumSize);
    if (stored != Checksum(bytes.data(), checked)) {
        problem = "checksum mismatch";
        return std::nullopt;
    }
    // The grid is checked before the tiles, because TilesProblem measures them against its size
    // and polygon limit.
    problem = GridProblem(h);
    if (!problem.empty())
        return std::nullopt;
    BakedNavMesh mesh;
    mesh.origin = {h.origin[0], h.origin[1], h.origin[2]};
    mesh.tileWorldSize = h.tileWorldSize;
    mesh.tilesX = h.tilesX;
    mesh.tilesZ = h.tilesZ;
    mesh.maxPolysPerTile = h.maxPolysPerTile;
    ByteReader tiles(bytes.data() + (bytes.size() - kChecksumSize - h.payloadSize), h.payloadSize);
    problem = TilesProblem(tiles, h, mesh);
    if (!problem.empty())
        return std::nullopt;
    return mesh;
}

}  // namespace eng::detail
