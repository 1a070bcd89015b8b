#pragma once
// Decoding the cells of a TMX <data> or <chunk> element in any encoding Tiled writes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class XmlNode;

// Decodes exactly cellCount raw gids (flag bits still set) from holder: "" encoding reads <tile gid>
// children, "csv" comma-separated numbers, "base64" little-endian uint32 after decompression
// ("", "zlib", "gzip", "zstd"). False with a reason in error when the data holds any other number
// of cells or cannot be decoded.
bool decodeTmxCells(const XmlNode& holder, const std::string& encoding, const std::string& compression,
                    size_t cellCount, std::vector<uint32_t>& raw, std::string& error);

}  // namespace eng
