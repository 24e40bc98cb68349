#pragma once
// Device data that a test chooses: devsim's default data file with the test's changes, written
// into a folder of the test, so a test does not depend on which values the default data holds.

#include <string>
#include <vector>

#include "tests/support/peers.h"

namespace kwr::test {

struct DevsimData {
    // "OID|TYPE|VALUE" records (OID with instance) that replace those of the default data with
    // the same OID, or are added.
    std::vector<std::string> values;
    // OIDs (with instance) whose records are left out, as a device with a sparse column.
    std::vector<std::string> removed;
    // The data file the values change; empty: the default device's.
    std::string baseFile;
};

// Writes "data.snmprec" into the folder and points the options at it and at the default
// catalogue.
void WriteDevsimData(const TempDir& folder, const DevsimData& data, DevsimOptions& options);

} // namespace kwr::test
