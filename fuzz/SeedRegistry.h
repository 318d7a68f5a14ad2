#pragma once

#include "tests/fixtures/Bytes.h"

#include <string>
#include <utility>
#include <vector>

/// The seed corpora of the fuzz targets, built by the test-fixture builder so
/// that fuzzing starts from valid files deep inside each format. Each
/// target's seed file registers its maker with a static Add object.
class SeedRegistry {
public:
    /// Named inputs of one target.
    using Seeds = std::vector<std::pair<std::string, Bytes>>;
    using Maker = Seeds (*)();

    struct Entry {
        std::string target;
        Maker make;
    };

    struct Add {
        Add(const char* target, Maker make) { entries().push_back({target, make}); }
    };

    static std::vector<Entry>& entries()
    {
        static std::vector<Entry> all;
        return all;
    }
};
