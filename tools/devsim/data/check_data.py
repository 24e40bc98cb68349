#!/usr/bin/env python3
"""Validate the simulated device's default data against its object catalogue.

    python3 check_data.py [catalogue.tsv [data.snmprec ...]]

Checks: the snmprec parses (OID|type|value, known type tags, values that fit
their tag); OIDs are strictly increasing in numeric order; every record belongs
to a catalogue object and carries the catalogue's type; every catalogue object
has at least one instance; every value of an object with a value map is one of
the map's values (for objects sharing an OID, the map of any of them); the
catalogue itself is well formed.  Prints every problem found and exits 1 when
there is any, 0 otherwise.
"""

import ipaddress
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

COLUMNS = ["name", "oid", "kind", "syntax", "access", "type", "values", "source", "note"]
KINDS = {"scalar", "column", "absent"}  # absent: named by the module, not served
ACCESS = {"read-only", "read-write", "write-only"}
# snmprec type tag -> syntaxes the catalogue may pair with it
TAGS = {
    "2": {"INTEGER", "Integer32"},
    "4": {"DisplayString", "OCTET STRING"},
    "4x": {"MacAddress", "DateAndTime", "OCTET STRING"},
    "6": {"OBJECT IDENTIFIER"},
    "64": {"IpAddress"},
    "65": {"Counter32"},
    "66": {"Gauge32"},
    "67": {"TimeTicks"},
    "70": {"Counter64"},
}
OID_RE = re.compile(r"^\d+(\.\d+)+$")
MAP_ROW_RE = re.compile(r"(?:^|,)(-?\d+)=")


def oid_key(oid):
    return tuple(int(x) for x in oid.split("."))


def parse_map(text):
    return {int(m.group(1)) for m in MAP_ROW_RE.finditer(text)} if text else set()


def check_value(tag, value):
    """Return a problem text when the value does not fit its tag, else None."""
    if tag == "2":
        if not re.fullmatch(r"-?\d+", value):
            return "not an integer"
        if not -(2 ** 31) <= int(value) < 2 ** 31:
            return "integer out of range"
    elif tag in ("65", "66", "67"):
        if not re.fullmatch(r"\d+", value) or int(value) >= 2 ** 32:
            return "not an unsigned 32-bit number"
    elif tag == "70":
        if not re.fullmatch(r"\d+", value) or int(value) >= 2 ** 64:
            return "not an unsigned 64-bit number"
    elif tag == "64":
        try:
            ipaddress.IPv4Address(value)
        except ValueError:
            return "not an IPv4 address"
    elif tag == "4x":
        if len(value) % 2 or not re.fullmatch(r"[0-9a-fA-F]*", value):
            return "not an even count of hex digits"
    elif tag == "6":
        if not OID_RE.match(value):
            return "not a dotted object identifier"
    return None


def load_catalogue(path, errors):
    objs = []
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        if header != COLUMNS:
            errors.append("%s: header is %r, expected %r" % (path, header, COLUMNS))
            return objs
        seen = set()
        for n, line in enumerate(f, 2):
            if not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            where = "%s:%d" % (path, n)
            if len(cells) != len(COLUMNS):
                errors.append("%s: %d columns, expected %d" % (where, len(cells), len(COLUMNS)))
                continue
            obj = dict(zip(COLUMNS, cells))
            obj["where"] = where
            if obj["name"] in seen:
                errors.append("%s: name %s listed twice" % (where, obj["name"]))
            seen.add(obj["name"])
            if not OID_RE.match(obj["oid"]):
                errors.append("%s: bad OID %r" % (where, obj["oid"]))
                continue
            if obj["kind"] not in KINDS:
                errors.append("%s: kind %r" % (where, obj["kind"]))
            if obj["access"] not in ACCESS:
                errors.append("%s: access %r" % (where, obj["access"]))
            if obj["type"] not in TAGS:
                errors.append("%s: type tag %r" % (where, obj["type"]))
            elif obj["syntax"] not in TAGS[obj["type"]]:
                errors.append("%s: syntax %s does not fit type %s"
                              % (where, obj["syntax"], obj["type"]))
            if not re.fullmatch(r"[a-z0-9-]+", obj["source"]):
                errors.append("%s: source %r" % (where, obj["source"]))
            obj["map"] = parse_map(obj["values"])
            if obj["values"] and not obj["map"]:
                errors.append("%s: value map %r does not parse" % (where, obj["values"]))
            objs.append(obj)
    return objs


def load_snmprec(path, errors):
    records = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            where = "%s:%d" % (path, n)
            if not line:
                errors.append("%s: empty line" % where)
                continue
            parts = line.split("|", 2)
            if len(parts) != 3:
                errors.append("%s: not OID|type|value" % where)
                continue
            oid, tag, value = parts
            if not OID_RE.match(oid):
                errors.append("%s: bad OID %r" % (where, oid))
                continue
            if tag not in TAGS:
                errors.append("%s: unknown type tag %r" % (where, tag))
                continue
            problem = check_value(tag, value)
            if problem:
                errors.append("%s: %s: value %r %s" % (where, oid, value, problem))
            records.append((where, oid, tag, value))
    return records


def owners(oid, scalars, columns):
    """Catalogue objects a record OID is an instance of."""
    if oid.endswith(".0") and oid[:-2] in scalars:
        return scalars[oid[:-2]]
    parts = oid.split(".")
    # the longest column OID that is a proper prefix of the record OID
    for cut in range(len(parts) - 1, 1, -1):
        prefix = ".".join(parts[:cut])
        if prefix in columns:
            return columns[prefix]
    return []


def check(catalogue, snmprec):
    errors = []
    objs = load_catalogue(catalogue, errors)
    records = load_snmprec(snmprec, errors)

    scalars, columns = {}, {}
    for obj in objs:
        if obj["kind"] == "absent":
            continue
        (scalars if obj["kind"] == "scalar" else columns).setdefault(obj["oid"], []).append(obj)
    for table in (scalars, columns):
        for oid, group in table.items():
            if len({o["type"] for o in group}) > 1:
                errors.append("objects at %s disagree on the type: %s"
                              % (oid, ", ".join(o["name"] for o in group)))

    previous = None
    used = set()
    for where, oid, tag, value in records:
        key = oid_key(oid)
        if previous is not None and key <= previous[1]:
            errors.append("%s: %s does not follow %s in increasing order"
                          % (where, oid, previous[0]))
        previous = (oid, key)
        group = owners(oid, scalars, columns)
        if not group:
            errors.append("%s: %s belongs to no catalogue object" % (where, oid))
            continue
        used.update(o["name"] for o in group)
        if tag != group[0]["type"]:
            errors.append("%s: %s (%s) has type %s, the catalogue says %s"
                          % (where, oid, group[0]["name"], tag, group[0]["type"]))
        maps = [o for o in group if o["map"]]
        if maps and tag == "2" and re.fullmatch(r"-?\d+", value):
            if not any(int(value) in o["map"] for o in maps):
                errors.append("%s: %s (%s) = %s is not in its value map %s"
                              % (where, oid, group[0]["name"], value, maps[0]["values"]))

    for obj in objs:
        if obj["kind"] == "absent":
            if any(r[1] == obj["oid"] or r[1].startswith(obj["oid"] + ".") for r in records):
                errors.append("%s: %s (%s) is absent but has a record"
                              % (obj["where"], obj["name"], obj["oid"]))
            continue
        if obj["name"] not in used:
            errors.append("%s: %s (%s) has no instance in %s"
                          % (obj["where"], obj["name"], obj["oid"], os.path.basename(snmprec)))
    return errors, len(objs), len(records)


DATA_FILES = ["kwr5170.snmprec", "kwr5170-alt.snmprec"]


def main():
    catalogue = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "kwr5170.mib.tsv")
    files = sys.argv[2:] or [os.path.join(HERE, name) for name in DATA_FILES]
    failed = False
    for snmprec in files:
        errors, n_objs, n_recs = check(catalogue, snmprec)
        for e in errors:
            print(e)
        if errors:
            print("%s: %d problem(s) found" % (os.path.basename(snmprec), len(errors)))
            failed = True
        else:
            print("ok: %s: %d catalogue objects, %d records"
                  % (os.path.basename(snmprec), n_objs, n_recs))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
