#!/usr/bin/env python3
"""Check that the simulated device has every object the module's descriptor tables name.

    python3 check_coverage.py [--root DIR] [--dir NAME ...] [--catalogue FILE] [--data FILE]

Scans the module's sources (by default snmp/, config/, plugin/, pages/ and ui/ under the
source tree) for descriptor rows: brace initialisers whose third element is an SNMP_SYNTAX_
code ({oid, name, syntax, access, ...}, the SnmpVarItem rows) and CSnmpVarList::AddItem calls.
The OID is the row's first element: string literals, and macros or string constants (from
#define and const char definitions anywhere in the scanned files) that spell them. Rows whose
OID is computed at run time are left out. An OID ending in "." is a prefix to which the code
appends a row number.

Every OID beginning "1.3.6.1" must be in the catalogue (an object's OID, or an object's OID
followed by an instance) and in the default data (a record, the scalar's record with ".0", or
the prefix of a record), unless the catalogue records that exact OID as absent (kind "absent",
with its reason in the note). Each miss is reported as FILE:LINE: OID and what is missing; the exit
status is 1 when there is any, 0 otherwise.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIRS = ["snmp", "config", "plugin", "pages", "ui"]
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp", ".inc")


def strip_comments(text):
    """The text with comments blanked (newlines kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


TOKEN = re.compile(r'\s*(?:"((?:[^"\\]|\\.)*)"|([A-Za-z_][\w:]*)|(\S))')


def tokens(expr):
    """String literals ('s', text), identifiers ('i', last name part) and other characters."""
    out = []
    pos = 0
    while pos < len(expr):
        m = TOKEN.match(expr, pos)
        if not m or m.end() == pos:
            break
        pos = m.end()
        if m.group(1) is not None:
            out.append(("s", m.group(1).encode().decode("unicode_escape")))
        elif m.group(2):
            out.append(("i", m.group(2).split("::")[-1]))
        elif m.group(3):
            out.append(("c", m.group(3)))
    return out


def evaluate(expr, constants, depth=0):
    """The text a concatenation of literals and constants spells, or None."""
    parts = []
    for kind, value in tokens(expr):
        if kind == "s":
            parts.append(value)
        elif kind == "i" and value in constants and depth < 10:
            text = evaluate(constants[value], constants, depth + 1)
            if text is None:
                return None
            parts.append(text)
        else:
            return None
    return "".join(parts) if parts else None


DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(\w+)[ \t]+(.+)$", re.M)
CONSTANT = re.compile(
    r"(?:static\s+|inline\s+|extern\s+)*(?:constexpr|const)\s+(?:const\s+)?char\s*(?:const\s*)?"
    r"\*?\s*(?:const\s+)?(\w+)\s*(?:\[\s*\])?\s*=\s*([^;]+);")


def collect_constants(texts):
    constants = {}
    for text in texts:
        for m in DEFINE.finditer(text):
            constants.setdefault(m.group(1), m.group(2).strip())
        for m in CONSTANT.finditer(text):
            constants.setdefault(m.group(1), m.group(2).strip())
    return constants


def after_literal(text, i):
    """The index after the string or character literal that starts at i."""
    j = i + 1
    while j < len(text) and text[j] != text[i]:
        j += 2 if text[j] == "\\" else 1
    return j + 1


def split_top(text):
    """Elements of a comma-separated list at nesting depth 0 (strings and brackets respected)."""
    items, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "\"'":
            i = after_literal(text, i)
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            items.append(text[start:i])
            start = i + 1
        i += 1
    items.append(text[start:])
    return items


def closing(text, open_at):
    """Index of the bracket closing the one at open_at, or -1."""
    pairs = {"(": ")", "{": "}"}
    want = [pairs[text[open_at]]]
    i = open_at + 1
    while i < len(text) and want:
        c = text[i]
        if c in "\"'":
            i = after_literal(text, i)
            continue
        if c in pairs:
            want.append(pairs[c])
        elif want and c == want[-1]:
            want.pop()
            if not want:
                return i
        i += 1
    return -1


def descriptor_rows(text):
    """(offset, OID expression) of every descriptor row and AddItem call in the text."""
    rows = []
    for m in re.finditer(r"\{|\bAddItem\s*\(", text):
        open_at = m.end() - 1
        # Only a group whose own elements reach a syntax code soon is worth matching up.
        window = text[open_at + 1:open_at + 600]
        at = window.find("SNMP_SYNTAX_")
        if at < 0 or (text[open_at] == "{" and ("{" in window[:at] or "}" in window[:at])):
            continue
        end = closing(text, open_at)
        if end < 0:
            continue
        items = split_top(text[open_at + 1:end])
        if len(items) >= 3 and items[2].strip().startswith("SNMP_SYNTAX_"):
            first = items[0]
            rows.append((open_at + 1 + len(first) - len(first.lstrip()), first.strip()))
    return rows


def load_catalogue(path):
    """The catalogue's object OIDs, and those it records as absent (named by the module, not
    served by the device, each with its reason)."""
    objects, absent = set(), set()
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        oid_col, kind_col = header.index("oid"), header.index("kind")
        for line in f:
            if line.strip():
                cells = line.rstrip("\n").split("\t")
                (absent if cells[kind_col] == "absent" else objects).add(cells[oid_col])
    return objects, absent


def load_records(path):
    with open(path, encoding="utf-8") as f:
        return sorted(line.split("|", 1)[0] for line in f
                      if line.strip() and not line.startswith("#"))


def in_catalogue(oid, objects):
    parts = oid.split(".")
    return any(".".join(parts[:cut]) in objects for cut in range(len(parts), 1, -1))


def in_data(oid, records, record_set):
    if oid in record_set or oid + ".0" in record_set:
        return True
    # the first record at or after oid + "." in text order starts with it when any does
    import bisect
    at = bisect.bisect_left(records, oid + ".")
    return at < len(records) and records[at].startswith(oid + ".")


def main(argv):
    root_default = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=root_default, help="the source tree")
    parser.add_argument("--dir", action="append", dest="dirs",
                        help="a folder under the root to scan (repeatable)")
    parser.add_argument("--catalogue", default=os.path.join(HERE, "kwr5170.mib.tsv"))
    parser.add_argument("--data", default=os.path.join(HERE, "kwr5170.snmprec"))
    parser.add_argument("--verbose", action="store_true", help="also list rows left out")
    args = parser.parse_args(argv)

    files = []
    for d in args.dirs or DEFAULT_DIRS:
        for base, _, names in sorted(os.walk(os.path.join(args.root, d))):
            files += [os.path.join(base, n) for n in sorted(names) if n.endswith(SOURCE_SUFFIXES)]
    texts = {}
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            texts[path] = strip_comments(f.read())
    constants = collect_constants(texts.values())

    objects, absent = load_catalogue(args.catalogue)
    records = load_records(args.data)
    record_set = set(records)
    data_name = os.path.basename(args.data)
    problems, checked, left_absent = [], 0, 0
    for path, text in texts.items():
        rel = os.path.relpath(path, args.root)
        for offset, expr in descriptor_rows(text):
            line = text.count("\n", 0, offset) + 1
            oid = evaluate(expr, constants)
            if oid is None or not oid.startswith("1.3.6.1"):
                if args.verbose and expr not in ("", "nullptr", "NULL", "0"):
                    print("%s:%d: left out: %s" % (rel, line, expr))
                continue
            oid = oid.rstrip(".")
            checked += 1
            if oid in absent:
                left_absent += 1
                continue
            missing = []
            if not in_catalogue(oid, objects):
                missing.append("not in the catalogue %s" % os.path.basename(args.catalogue))
            if not in_data(oid, records, record_set):
                missing.append("no value in %s" % data_name)
            if missing:
                problems.append("%s:%d: %s: %s" % (rel, line, oid, "; ".join(missing)))
    for p in problems:
        print(p)
    if problems:
        print("%d object(s) of the module's descriptor tables missing from devsim" % len(problems))
        return 1
    print("ok: %d descriptor rows in %d files found in devsim's catalogue and data (%d of them"
          " recorded there as absent)" % (checked, len(files), left_absent))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
