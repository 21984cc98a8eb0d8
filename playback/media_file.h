// A media file read whole: only a regular file, never more than a given size, never blocking.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct MediaFile {
    std::vector<char> bytes;
    std::string problem;  // why there are no bytes; empty when there are
};

// A FIFO would hold the open (or the read) until a writer comes, and a device such as
// /dev/zero never ends, whatever its size says: the file is opened without blocking and
// looked at through the opened descriptor, so what is read is what was checked.
MediaFile read_media_file(const std::string& path, std::size_t largest);
