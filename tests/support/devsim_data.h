#pragma once
// Device data that a test chooses: devsim's default data file and object catalogue with the
// test's changes, written into a folder of the test, so a test does not depend on which values
// the default data holds.

#include <string>
#include <vector>

#include "tests/support/peers.h"

namespace kwr::test {

struct DevsimData {
    // "OID|TYPE|VALUE" records (OID with instance) that replace those of the default data with
    // the same OID, or are added.
    std::vector<std::string> values;
    // OIDs as the catalogue lists them (without instance) that a set may write, on every
    // catalogue row of that OID.
    std::vector<std::string> writable;
};

// Writes "data.snmprec" and "catalogue.tsv" into the folder and points the options at them.
void WriteDevsimData(const TempDir& folder, const DevsimData& data, DevsimOptions& options);

} // namespace kwr::test
